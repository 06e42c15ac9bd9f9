#pragma once
// What a tracker service does with one frame's result: reports each status change to the
// app's handlers and places each followed page's target objects at their pose relative to
// the main camera. Shared by every camera the tracker is fed from.
#include "platform/tracker/page_tracker.hpp"

namespace eng {
class TrackerService;
class World;
}  // namespace eng

namespace fa {

void apply_frame_result(eng::World& world, eng::TrackerService& service, const tracker::FrameResult& result);

}  // namespace fa
