#pragma once
// A target's tracking status and its name.

#include <string_view>

namespace fa::tracker {

// Tracking status of one target, in the order the app's tracker service knows them.
enum class TargetStatus { NoPose, Limited, Detected, Tracked, Extended };

// "no-pose", "limited", "detected", "tracked" or "extended".
std::string_view status_name(TargetStatus status);

}  // namespace fa::tracker
