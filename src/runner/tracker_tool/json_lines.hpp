#pragma once
// The tracker tool's output: one JSON line per frame and a summary.

#include "platform/tracker/page_tracker.hpp"

#include <string>
#include <vector>

namespace fa::tracker {

// {"frame": 12, "ms": 3.1, "targets": [{"name": ..., "status": ..., "corners": [[x, y], ...]}]}
std::string frame_line(int frame, double ms, const FrameResult& result);

// {"summary": {"frames": N, "median_ms": ..., "p95_ms": ...}}
std::string summary_line(std::vector<double> ms);

// The value at fraction q (0..1) of the sorted values, nearest rank; 0 for none.
double percentile(std::vector<double> values, double q);

}  // namespace fa::tracker
