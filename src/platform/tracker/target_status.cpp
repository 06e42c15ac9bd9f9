/*
 * Translates the tracker's status into the engine's, one for one, and borrows the engine's text
 * for its name.
 */
#include "platform/tracker/target_status.hpp"

namespace fa::tracker {

eng::TrackingStatus to_engine(TargetStatus status) {
  switch (status) {
    case TargetStatus::NoPose: return eng::TrackingStatus::no_pose;
    case TargetStatus::Limited: return eng::TrackingStatus::limited;
    case TargetStatus::Detected: return eng::TrackingStatus::detected;
    case TargetStatus::Tracked: return eng::TrackingStatus::tracked;
    case TargetStatus::Extended: return eng::TrackingStatus::extended;
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn of an
  // unhandled status.
  return eng::TrackingStatus::no_pose;
}

std::string_view status_name(TargetStatus status) { return eng::to_text(to_engine(status)); }

}  // namespace fa::tracker
