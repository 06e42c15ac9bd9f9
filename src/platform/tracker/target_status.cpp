#include "platform/tracker/target_status.hpp"

namespace fa::tracker {

std::string_view status_name(TargetStatus status) {
  switch (status) {
    case TargetStatus::NoPose: return "no-pose";
    case TargetStatus::Limited: return "limited";
    case TargetStatus::Detected: return "detected";
    case TargetStatus::Tracked: return "tracked";
    case TargetStatus::Extended: return "extended";
  }
  return "no-pose";
}

}  // namespace fa::tracker
