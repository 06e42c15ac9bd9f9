#include "platform/tracker/homography_consensus.hpp"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>

#include <string>

namespace fa::tracker {
namespace {

// Pairs of which a share follow one homography (with a little noise) and the rest land
// anywhere, as the followed points of a template do on a right view, a rival page's view
// or a view of no page.
struct PointPairs {
  std::vector<cv::Point2f> from, to;
};

PointPairs pairs(int count, double agreeing_share, uint64_t seed) {
  cv::RNG rng(seed);
  const cv::Matx33d h(1.02, 0.03, 4.0, -0.02, 0.98, -3.0, 2e-5, -1e-5, 1.0);
  PointPairs p;
  for (int i = 0; i < count; ++i) {
    const cv::Point2f a(rng.uniform(0.f, 400.f), rng.uniform(0.f, 300.f));
    cv::Point2f b(rng.uniform(0.f, 400.f), rng.uniform(0.f, 300.f));
    if (rng.uniform(0.0, 1.0) < agreeing_share) {
      const cv::Vec3d q = h * cv::Vec3d(a.x, a.y, 1);
      b = cv::Point2f(float(q[0] / q[2] + rng.gaussian(0.6)), float(q[1] / q[2] + rng.gaussian(0.6)));
    }
    p.from.push_back(a);
    p.to.push_back(b);
  }
  return p;
}

// Same samples, same counts, same final fit: the pairs found agreeing and the homography
// are those of OpenCV's RANSAC, from views whose pairs nearly all agree to views where
// hardly any do, and where the fit gives up.
TEST(HomographyConsensus, AgreesWithOpenCvsRansac) {
  struct Case {
    int count;
    double agreeing_share;
  };
  const Case cases[] = {{8, 1.0}, {12, 0.6}, {40, 0.9}, {60, 0.3}, {150, 0.15}, {250, 0.5}, {300, 0.05}, {6, 0.0}};
  int fitted = 0;
  for (const Case& c : cases)
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      const PointPairs p = pairs(c.count, c.agreeing_share, seed * 7919 + uint64_t(c.count));
      const std::string where = std::to_string(c.count) + " pairs, share " + std::to_string(c.agreeing_share) +
                                ", seed " + std::to_string(seed);
      std::vector<uchar> theirs, ours;
      const cv::Mat expected = cv::findHomography(p.from, p.to, cv::RANSAC, 2.0, theirs, 500, 0.995);
      const cv::Mat got = fit_homography_by_consensus(p.from, p.to, 2.0, 500, 0.995, ours);
      ASSERT_EQ(expected.empty(), got.empty()) << where;
      if (expected.empty()) continue;
      ++fitted;
      EXPECT_EQ(std::vector<uchar>(theirs.begin(), theirs.end()), ours) << where;
      EXPECT_LT(cv::norm(expected, got, cv::NORM_INF), 1e-6 * cv::norm(expected, cv::NORM_INF)) << where;
    }
  EXPECT_GT(fitted, 60);  // the cases are not mostly ones where both give up
}

TEST(HomographyConsensus, FewerThanFourPairsFitNothing) {
  const PointPairs p = pairs(3, 1.0, 5);
  std::vector<uchar> agreeing;
  EXPECT_TRUE(fit_homography_by_consensus(p.from, p.to, 2.0, 500, 0.995, agreeing).empty());
  EXPECT_EQ(agreeing, std::vector<uchar>(3, 0));
}

}  // namespace
}  // namespace fa::tracker
