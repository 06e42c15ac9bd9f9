#pragma once
// The desktop's application services: like the headless ones, every URL request is
// recorded; when enabled, web addresses (http and https only) also go to the system's
// opener, so the browser shows them. Headless sessions leave it disabled and launch nothing.
#include <string>

#include "engine/platform/application.hpp"

namespace fa {

class UrlOpener : public eng::Application {
 public:
  explicit UrlOpener(bool enabled = false) : enabled_(enabled) {}

  void open_url(const std::string& url) override;
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }

 protected:
  // Starts `xdg-open URL` without a shell and without waiting for it.
  virtual void launch(const std::string& url);

 private:
  bool enabled_;
};

}  // namespace fa
