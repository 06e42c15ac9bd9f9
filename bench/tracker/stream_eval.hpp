#pragma once
// Plays the stream sets through the page tracker and prints, for each: the frames that
// report a page not in view as detected or tracked, the delay from a page coming into view
// to its recognition, and the share of first frames recognised.
#include "tracker/stream_sets.hpp"

#include "platform/tracker/target_database.hpp"

namespace fa::bench {

void run_streams(const tracker::TargetDatabase& db, const std::vector<cv::Mat>& pages_bgr, int segments, int seed);

}  // namespace fa::bench
