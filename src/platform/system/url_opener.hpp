#pragma once
// The desktop's application services: like the headless ones, every URL request is
// recorded; when enabled, web addresses (http and https only) also go to the system's
// opener, so the browser shows them. Headless sessions leave it disabled and launch nothing.
#include <functional>
#include <string>

#include "engine/platform/application.hpp"

namespace fa {

class UrlOpener : public eng::Application {
 public:
  explicit UrlOpener(bool enabled = false) : enabled_(enabled) {}

  // A web address is recorded as opened only once the opener runs; one that cannot be
  // handed to it (too long for a command line, no opener installed) is reported instead.
  void open_url(const std::string& url) override;
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // Where a URL that was not opened is reported (the engine log); none: not reported.
  void set_report(std::function<void(const std::string&)> report) { report_ = std::move(report); }

 protected:
  // Starts `xdg-open URL` without a shell and without waiting for it; false, saying why,
  // when it could not be started.
  virtual bool launch(const std::string& url, std::string& why);

 private:
  bool enabled_;
  std::function<void(const std::string&)> report_;
};

}  // namespace fa
