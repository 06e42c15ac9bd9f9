// The rating from what was measured of a target: the views decide, its features and its
// likeness to other targets explain and warn.
#include "platform/tracker/target_rating.hpp"

#include <gtest/gtest.h>

namespace fa::tracker {
namespace {

// Five kinds of view with 3 views each make 15, so `found` and `followed` must not exceed 15. Both
// are dealt out in turn: 12 found gives 3, 3, 2, 2, 2. As the dealing order is the same, no kind
// has more followed than found as long as `followed` is not above `found`. The other values are
// mild enough to raise no warning.
RatingEvidence evidence(int found, int followed, double repeated = 0.2) {
  RatingEvidence e;
  for (const char* kind : {"size", "tilt", "blur", "light", "covered"}) e.kinds.push_back({kind, 3, 0, 0});
  for (int i = 0; i < found; ++i) ++e.kinds[i % 5].found;
  for (int i = 0; i < followed; ++i) ++e.kinds[i % 5].followed;
  e.features = 3000;
  e.spread = 0.7;
  e.repeated = repeated;
  e.alike = {{"PAG-05-06", 0.01}};
  return e;
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(RateEvidence, TheViewsDecideTheStars) {
  struct Case {
    int found, followed, stars;
  } cases[] = {{15, 15, 5}, {14, 13, 5}, {12, 11, 4}, {9, 8, 3}, {6, 5, 2}, {3, 2, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    const EvidenceRating r = rate_evidence(evidence(c.found, c.followed));
    EXPECT_EQ(r.stars, c.stars) << c.found << " found, score " << r.score;
    EXPECT_TRUE(r.warnings.empty());
  }
  EXPECT_TRUE(rate_evidence(evidence(15, 15)).reasons.empty());
  EXPECT_TRUE(mentions(rate_evidence(evidence(0, 0)).reasons, "never found in 15 views"));
  // Following counts only where the page was found: 12 found less 9 followed gives 3 lost of 12,
  // not of 15.
  EXPECT_TRUE(mentions(rate_evidence(evidence(12, 9)).reasons, "lost while followed in 3 of the 12 views"));
}

TEST(RateEvidence, RepeatedPatternsNearCopiesAndMixUpsAreRatedDownWithTheirReason) {
  const EvidenceRating tiled = rate_evidence(evidence(3, 3, 0.95));
  EXPECT_EQ(tiled.stars, 0) << tiled.score;
  EXPECT_TRUE(mentions(tiled.reasons, "repeated pattern: 95 % of its features look like another of its own"));

  RatingEvidence copy = evidence(15, 15);
  // Perfect views alone would earn 5 stars, so the likeness of 0.88 is what holds this at 3 or
  // fewer. The second target's 0.01 must raise no warning, hence exactly one.
  copy.alike = {{"PAG-05-06-copia", 0.88}, {"PAG-07-08", 0.01}};
  const EvidenceRating copied = rate_evidence(copy);
  EXPECT_LE(copied.stars, 3) << copied.score;
  ASSERT_EQ(copied.warnings.size(), 1u);
  EXPECT_EQ(copied.warnings[0],
            "could be confused with PAG-05-06-copia (88 % of its features are that target's, at the same places)");

  RatingEvidence mixed = evidence(15, 15);
  mixed.mistaken_for = {{"PAG-09-10", 3}};
  const EvidenceRating r = rate_evidence(mixed);
  // Compares scores, not stars, so a drop too small to cost a star still counts.
  EXPECT_LT(r.score, rate_evidence(evidence(15, 15)).score);
  EXPECT_TRUE(mentions(r.warnings, "taken for PAG-09-10 in 3 of its views"));

  RatingEvidence bunched = evidence(12, 12);
  bunched.spread = 0.2;
  EXPECT_TRUE(mentions(rate_evidence(bunched).reasons, "its features cover only 20 % of it"));
}

}  // namespace
}  // namespace fa::tracker
