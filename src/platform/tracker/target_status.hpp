#pragma once
// A target's tracking status and its name.

#include <string_view>

#include "engine/platform/tracker_service.hpp"

namespace fa::tracker {

// Tracking status of one target, one for each of the app's tracker service.
enum class TargetStatus { NoPose, Limited, Detected, Tracked, Extended };

// The tracker service's status for it.
eng::TrackingStatus to_engine(TargetStatus status);
// The service's name of it: "no-pose", "limited", "detected", "tracked" or "extended".
std::string_view status_name(TargetStatus status);

}  // namespace fa::tracker
