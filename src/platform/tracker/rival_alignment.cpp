/*
 * Tries the rivals in the order given, all from the same starting pose, and carries one running
 * maximum that decides both whether a second alignment is tried and when to stop.
 */
#include "platform/tracker/rival_alignment.hpp"

#include "platform/tracker/template_aligner.hpp"

#include <algorithm>
#include <optional>

namespace fa::tracker {

int best_rival_inliers(const cv::Mat& frame_gray, const std::vector<Target>& targets, int target,
                       const std::vector<int>& rivals, const cv::Matx33d& h, int enough, SecondChance second_chance,
                       int realignments) {
  const cv::Size template_size = targets[target].template_gray.size();
  // Rivals whose images have one size see the frame through one and the same view.
  std::optional<GuessedView> view;
  int best = 0;
  for (int t : rivals) {
    if (t == target || targets[t].template_gray.size() != template_size) continue;
    // Built on first need, so a list with no eligible rival costs no view.
    if (!view || !view->fits(targets[t])) view.emplace(frame_gray, targets[t], h, Fit::screened);
    const Alignment a = align_to_template(*view, targets[t]);
    if (a.ok) best = std::max(best, a.inliers);
    // Tests the running best: with enough 20, a rival at 12 gets its second try even after
    // another's 15.
    if (second_chance != SecondChance::none && best < enough) {
      const Alignment again = align_on_second_chance(*view, targets[t], second_chance, realignments);
      if (again.ok) best = std::max(best, again.inliers);
    }
    if (best >= enough) break;
  }
  // Stays 0 when no rival is eligible or none aligns.
  return best;
}

}  // namespace fa::tracker
