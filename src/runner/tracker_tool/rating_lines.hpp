#pragma once
// The lines of `fascicolo-ar tracker --rate`: a legend, then one line a target.

#include "platform/tracker/target_rating.hpp"

#include <string>

namespace fa::tracker {

// What the numbers of the rating lines mean, printed before them ("# " lines).
extern const char* const kRatingLegend;

// "NAME STARS  found F/N, followed K/N (size f/n, ...); FEATURES features over P % of it;
// most alike: OTHER, S %", then "; poor target: ..." and "; warning: ..." where they apply.
std::string rating_line(const std::string& name, const RatingEvidence& e, const EvidenceRating& r);

}  // namespace fa::tracker
