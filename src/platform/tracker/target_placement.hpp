#pragma once
// What a tracker service that watches a camera does with each frame's result: it reports
// the status changes as what the camera shows, and of the pages seen, the one recognised
// first is the world's centre (a page lost gives that up to the next): its page target stays
// where the scene puts it and the main camera (with the cameras under it) is moved by the
// inverse of the page's pose. Shared by the desktop's camera and the web page's.
#include <string>
#include <vector>

#include "engine/platform/tracker_service.hpp"
#include "platform/tracker/page_tracker.hpp"

namespace eng {
class World;
}

namespace fa {

class PageReports {
 public:
  void report(eng::World& world, eng::TrackerService& service, const tracker::FrameResult& result);
  // The tracker forgot every page (without reporting it): so does the centre.
  void forget() { recognised_.clear(); }

 private:
  void place_camera(eng::World& world, const tracker::FrameResult& result);
  const tracker::TargetResult* centre(const tracker::FrameResult& result) const;

  // The recognised targets in the order they were recognised: the first one seen (detected
  // or tracked) is the centre.
  std::vector<std::string> recognised_;
};

}  // namespace fa
