#pragma once
// How much a found page shows its own content rather than another page's.

#include "platform/tracker/target.hpp"

#include <opencv2/core.hpp>

#include <vector>

namespace fa::tracker {

// The booklet's pages share their layout (header bar, page numbers, footer, boxes and text
// blocks in the same places), so a page's template also fits another page seen at the same
// place. What tells them apart is where a page differs from the layout they have in common.

// A template's content at the size every target is compared at, centred on zero (signed
// bytes): what Target::content holds. Needs the template alone, so it is made with the
// target and kept in the cache.
cv::Mat content_of_template(const cv::Mat& template_gray);
cv::Size content_size();

// Fills the content of every target that has none (or none of the size compared) and the
// common layout of all. Needs the whole database; run again when targets change.
void prepare_own_content(std::vector<Target>& targets);

// How well the view of `target` through `h` (image pixels to frame pixels) shows the
// target's own content: the correlation, over the part inside the frame, of the view and
// the template once the common layout is taken from both. Near 1 for a clear view of the
// target, near 0 (or below) for another page; 0 when the database gives nothing to compare.
double own_content_score(const cv::Mat& frame_gray, const Target& target, const cv::Matx33d& h);

// The same score for every target's own content, of the view of `targets[target]` through
// `h`, over only the part of the page marked in `where` (non-zero; any size, scaled to the
// page). A half-covered page is judged on the part that shows, and a wrong page aligned
// through the shared layout shows another page's content: that page scores as high or
// higher. Targets of another template size score the lowest double.
std::vector<double> own_content_scores(const cv::Mat& frame_gray, const std::vector<Target>& targets, int target,
                                       const cv::Matx33d& h, const cv::Mat& where);

}  // namespace fa::tracker
