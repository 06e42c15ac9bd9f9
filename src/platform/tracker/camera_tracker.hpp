#pragma once
// The tracker service of a real camera: every frame it reads the next camera picture,
// recognises and follows the booklet's pages in it, and reports the status changes to the
// app's handlers. Of the pages seen, the one recognised first is the world's centre (a page
// lost gives that up to the next): its page target stays where the scene puts it and the
// main camera (with the cameras under it) is moved by the inverse of the page's pose, so
// what the lessons place and measure in the world stays on the page while the camera or the
// booklet moves.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/tracker_service.hpp"
#include "platform/camera/frame_source.hpp"
#include "platform/tracker/page_tracker.hpp"
#include "platform/tracker/target_database.hpp"
#include "platform/tracker/target_placement.hpp"

namespace fa {

class CameraTracker : public eng::TrackerService {
 public:
  CameraTracker(std::unique_ptr<camera::FrameSource> source, tracker::TargetDatabase database,
                tracker::TrackerOptions options = {});
  ~CameraTracker() override;

  void begin_frame(eng::World& world) override;
  // Applied to the camera device; an input that cannot focus says so once in the log.
  bool set_focus_mode(eng::FocusMode mode) override;
  // The camera input has no more frames (a file or folder played to its end).
  bool finished() const { return finished_; }
  const cv::Mat& last_color_frame() const { return frame_.color; }

 private:
  bool read_frame(eng::World& world);

  std::unique_ptr<camera::FrameSource> source_;
  tracker::TargetDatabase database_;
  tracker::PageTracker tracker_;
  camera::Frame frame_;
  bool finished_ = false;
  bool paused_ = false;  // a device that stopped delivering pictures
  long frames_read_ = 0;
  eng::Log* log_ = nullptr;
  bool focus_refusal_logged_ = false;
  PageReports reports_;
};

// Opens the camera input (a device, a video file, an image or a folder of images) and
// builds the target database from the images in `targets` (kept between starts in the
// user's cache directory, see cache_location.hpp). A device's searches run in the
// background. Throws std::runtime_error with a clear message when either fails.
std::unique_ptr<CameraTracker> make_camera_tracker(const std::string& camera, const std::string& targets);

}  // namespace fa
