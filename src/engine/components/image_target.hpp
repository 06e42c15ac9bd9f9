#pragma once
// The tracker's image target on a page target object: its target name, the last status
// reported for it, and the pose the tracker found.
#include <string>

#include "engine/core/component.hpp"
#include "engine/platform/tracker_service.hpp"

namespace eng {

class ImageTarget : public Component {
 public:
  static constexpr const char* kind = "ImageTarget";
  std::string target_name;
  TrackingStatus status = TrackingStatus::no_pose;
};

}  // namespace eng
