#pragma once
// Streams of frames as a pupil's camera gives them: cuts from one page to another at
// another place, a page turned to the next one in the same place, and a fast swing (a few
// frames of strong motion blur) from one page to another. Each frame knows the page in view.
#include "tracker/bench_scenes.hpp"

#include "platform/tracker/page_geometry.hpp"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::bench {

struct StreamFrame {
  cv::Mat gray;
  int page = -1;             // the page in view, -1 for none
  tracker::Corners truth{};  // where its corners are
};

struct Stream {
  const char* name;
  std::vector<StreamFrame> frames;
  // The frame from which each page is to be recognised: where it comes into view (for a
  // swing, the first frame after the blur), and the page.
  std::vector<int> arrivals;
};

// `segments` pages in each stream, each held for `hold` frames; fixed by `seed`.
Stream cut_stream(const std::vector<cv::Mat>& pages_bgr, int segments, int hold, int seed);
Stream page_turn_stream(const std::vector<cv::Mat>& pages_bgr, int segments, int hold, int seed);
Stream swing_stream(const std::vector<cv::Mat>& pages_bgr, int segments, int hold, int seed);

}  // namespace fa::bench
