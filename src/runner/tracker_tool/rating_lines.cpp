/*
 * Turns the evidence and rating of one target into a single line of text, and holds the legend
 * that explains its numbers. rating_line puts together the name, stars, view tallies, features and
 * nearest look-alike, then the reasons and warnings where there are some. The legend describes
 * this layout in words, so a change to the line's order or units belongs in both.
 */
#include "runner/tracker_tool/rating_lines.hpp"

#include <cmath>

namespace fa::tracker {

const char* const kRatingLegend =
    "# NAME STARS: how well the tracker recognises the picture, from 0 (never) to 5 (found and followed in\n"
    "#   every view), measured on views made of it as a camera sees a page: over a busy background, with noise,\n"
    "#   compression and some blur or a hand over it, each view of one hard kind:\n"
    "#   size: the page on 15-30 % of the frame; tilt: seen at 45-60 degrees; blur: 5-10 pixels of motion;\n"
    "#   light: dim or washed out; covered: 25-50 % of it hidden.\n"
    "# found F/N: views in which it was recognised at its place at once; followed K/N: of those, views in which\n"
    "#   it was then kept through 6 frames of camera motion; (size f/n, ...): found, by kind of view.\n"
    "# FEATURES features over P % of it: the distinctive points the tracker knows it by, and the share of the\n"
    "#   picture's cells they cover (features bunched in one part lose the page when that part is hidden).\n"
    "# most alike: the other target that repeats most of its features at the same places (a near copy: 20 % and\n"
    "#   more, warned of; pages sharing only a layout: a few %).\n"
    "# poor target: why it is rated low; warning: pictures it could be confused with.\n";

namespace {

// Rounds to the nearest whole: a share of 0.256 gives "26 %".
std::string percent(double share) { return std::to_string(int(std::lround(100 * share))) + " %"; }

// Adds up the kinds for the totals and lists them in their given order. Both totals are set over
// the number of views shown, so followed is not divided by found: with 15 views, 12 found and 10
// followed, it reads "found 12/15, followed 10/15 (size 3/3, ...)".
std::string tallies(const RatingEvidence& e) {
  int views = 0, found = 0, followed = 0;
  std::string kinds;
  for (const auto& k : e.kinds) {
    views += k.views, found += k.found, followed += k.followed;
    kinds += (kinds.empty() ? "" : ", ") + k.kind + " " + std::to_string(k.found) + "/" + std::to_string(k.views);
  }
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on a literal + a number's text.
  const std::string n = std::string(1, '/').append(std::to_string(views));
  std::string text = "found ";
  text.append(std::to_string(found)).append(n).append(", followed ").append(std::to_string(followed)).append(n);
  return text.append(" (").append(kinds).append(")");
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& p : parts) text += (text.empty() ? "" : "; ") + p;
  return text;
}

}  // namespace

std::string rating_line(const std::string& name, const RatingEvidence& e, const EvidenceRating& r) {
  std::string line = name + " " + std::to_string(r.stars) + "  " + tallies(e) + "; " + std::to_string(e.features) +
                     " features over " + percent(e.spread) + " of it; most alike: ";
  // Takes the first entry as the closest, so the evidence must list its look-alikes strongest
  // first.
  line += e.alike.empty() ? "none" : e.alike.front().name + ", " + percent(e.alike.front().share);
  // Reasons are printed at any rating, but are introduced as "poor target" only up to kPoorRating
  // stars.
  if (r.stars <= kPoorRating && !r.reasons.empty())
    line += "; poor target: " + joined(r.reasons);
  else if (!r.reasons.empty())
    line += "; " + joined(r.reasons);
  for (const auto& w : r.warnings) line += "; warning: " + w;
  return line;
}

}  // namespace fa::tracker
