#pragma once
// The application service: data folders, the browser, quitting, the device kind.
#include <string>
#include <vector>

namespace eng {

// Application-wide services: folders, frame rate, quitting, URLs, the kind of device.
class Application {
 public:
  virtual ~Application() = default;

  const std::string& data_path() const { return data_path_; }
  const std::string& persistent_data_path() const { return persistent_data_path_; }
  void set_data_paths(std::string data, std::string persistent) {
    data_path_ = std::move(data), persistent_data_path_ = std::move(persistent);
  }
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
  bool mobile() const { return mobile_; }
  void set_mobile(bool m) { mobile_ = m; }

  // Records the request; a desktop backend also hands the URL to the system's browser.
  virtual void open_url(const std::string& url) { urls_.push_back(url); }
  const std::vector<std::string>& opened_urls() const { return urls_; }
  virtual void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  std::string data_path_ = "out";
  std::string persistent_data_path_ = "out";
  int target_frame_rate_ = -1;
  bool mobile_ = false;
  bool quit_requested_ = false;
  std::vector<std::string> urls_;
};

}  // namespace eng
