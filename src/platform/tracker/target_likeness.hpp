#pragma once
// How much of a target other targets repeat, and how much it repeats itself, from its features.

#include "platform/tracker/target_database.hpp"

#include <vector>

namespace fa::tracker {

// How much of a target another target repeats: the share of the target's features that
// the other shows too, at places one perspective maps onto each other. Near 1 for two
// prints of one picture, a few hundredths for two pages that only share a layout.
struct Likeness {
  int other = -1;
  double share = 0;
};

// Every other target of `db` that repeats some of target `t`'s features, most alike first.
std::vector<Likeness> likeness_to_others(const TargetDatabase& db, int t);

// The share of target `t`'s features that look like another of its own features at another
// place: near 1 for a checkerboard or a tiled pattern, whose views cannot be placed.
double repeated_share(const TargetDatabase& db, int t);

}  // namespace fa::tracker
