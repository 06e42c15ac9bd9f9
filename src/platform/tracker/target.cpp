#include "platform/tracker/target.hpp"

#include "platform/tracker/feature_extraction.hpp"
#include "platform/tracker/feature_places.hpp"
#include "platform/tracker/local_contrast.hpp"
#include "platform/tracker/own_content.hpp"
#include "platform/tracker/page_geometry.hpp"
#include "platform/tracker/target_rating.hpp"

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

namespace fa::tracker {
namespace {

// Features are taken from the image resized to about the size a page has in a VGA frame:
// the detector's own scale pyramid then covers the page from far away to close up.
constexpr int kFeatureImageWidth = 640;
constexpr int kMaxTargetFeatures = 1000;
// Binary features change with the viewing angle: a page seen steeply is also described
// from copies of it foreshortened in eight directions, as a camera at about 55 degrees sees it.
constexpr double kSimulatedTiltScale = 0.55;
constexpr int kSimulatedDirections = 8;
constexpr int kFeaturesPerSimulatedView = 250;
constexpr double kSoftTemplateSigma = 1.5;  // template pixels
constexpr int kMaxTrackPoints = 80;
constexpr int kTrackPointMargin = 10;

cv::Mat resized_to_width(const cv::Mat& gray, int width, double& scale) {
  scale = double(width) / gray.cols;
  cv::Mat out;
  cv::resize(gray, out, cv::Size(width, std::max(1, int(std::lround(gray.rows * scale)))), 0, 0, cv::INTER_AREA);
  return out;
}

std::vector<cv::Point2f> pick_track_points(const cv::Mat& templ) {
  std::vector<cv::Point2f> corners;
  cv::Mat mask(templ.size(), CV_8U, cv::Scalar(0));
  mask(cv::Rect(kTrackPointMargin, kTrackPointMargin, templ.cols - 2 * kTrackPointMargin,
                templ.rows - 2 * kTrackPointMargin))
      .setTo(255);
  cv::goodFeaturesToTrack(templ, corners, kMaxTrackPoints, 0.005, templ.cols / 28.0, mask, 5);
  return corners;
}

// Features of `image` seen foreshortened by `scale` across direction `angle_deg`, in the
// image's own coordinates. Their orientations and sizes stay those of the foreshortened
// copy: the copy keeps the image's axes and its scale along the direction not shrunk, so
// a camera seeing the page tilted that way sees them as the copy does.
Features tilted_view_features(const cv::Mat& image, double angle_deg, double scale) {
  const double a = angle_deg * CV_PI / 180, c = std::cos(a), s = std::sin(a);
  // Rotate the direction onto x, shrink x, rotate back.
  const cv::Matx22d r(c, s, -s, c), shrink(scale, 0, 0, 1);
  const cv::Matx22d m = r.t() * shrink * r;
  const cv::Point2d corners[4] = {
      {0, 0}, {double(image.cols), 0}, {double(image.cols), double(image.rows)}, {0, double(image.rows)}};
  double min_x = 1e9, min_y = 1e9, max_x = -1e9, max_y = -1e9;
  for (const auto& p : corners) {
    const cv::Vec2d q = m * cv::Vec2d(p.x, p.y);
    min_x = std::min(min_x, q[0]), max_x = std::max(max_x, q[0]);
    min_y = std::min(min_y, q[1]), max_y = std::max(max_y, q[1]);
  }
  const cv::Matx23d affine(m(0, 0), m(0, 1), -min_x, m(1, 0), m(1, 1), -min_y);
  cv::Mat view, shown;
  const cv::Size size(int(std::ceil(max_x - min_x)), int(std::ceil(max_y - min_y)));
  cv::warpAffine(image, view, affine, size, cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(0));
  cv::warpAffine(cv::Mat(image.size(), CV_8U, cv::Scalar(255)), shown, affine, size, cv::INTER_NEAREST);
  cv::erode(shown, shown, cv::Mat(), cv::Point(-1, -1), 8);
  Features f = extract_features(view, kFeaturesPerSimulatedView, 8, shown);
  const cv::Matx22d back = m.inv();
  for (auto& p : f.points) {
    const cv::Vec2d q = back * cv::Vec2d(p.x + min_x, p.y + min_y);
    p = cv::Point2f(float(q[0]), float(q[1]));
  }
  return f;
}

void add_features(Features& to, const Features& more) {
  to.points.insert(to.points.end(), more.points.begin(), more.points.end());
  to.angles.insert(to.angles.end(), more.angles.begin(), more.angles.end());
  to.sizes.insert(to.sizes.end(), more.sizes.begin(), more.sizes.end());
  if (to.descriptors.empty())
    to.descriptors = more.descriptors.clone();
  else if (!more.descriptors.empty())
    cv::vconcat(to.descriptors, more.descriptors, to.descriptors);
}

}  // namespace

Target make_target(std::string name, const cv::Mat& gray) {
  Target target;
  target.name = std::move(name);
  target.image_size = gray.size();

  double feature_scale = 1.0;
  cv::Mat small = resized_to_width(gray, kFeatureImageWidth, feature_scale);
  // Extra levels reach pages seen from far away (a sixth of the feature image's width).
  Features features = extract_features(small, kMaxTargetFeatures, 10);
  for (int d = 0; d < kSimulatedDirections; ++d)
    add_features(features, tilted_view_features(small, 180.0 * d / kSimulatedDirections, kSimulatedTiltScale));
  const float fx = float(gray.cols) / small.cols, fy = float(gray.rows) / small.rows;
  for (auto& p : features.points) p = {(p.x + 0.5f) * fx - 0.5f, (p.y + 0.5f) * fy - 0.5f};
  for (auto& size : features.sizes) size *= fx;
  target.keypoints = std::move(features.points);
  target.keypoint_angles = std::move(features.angles);
  target.keypoint_sizes = std::move(features.sizes);
  target.descriptors = features.descriptors;

  cv::Mat templ = resized_to_width(gray, kTemplateWidth, target.template_scale);
  target.template_gray = equalize_ignoring_black(templ);
  target.track_points = pick_track_points(target.template_gray);
  target.places = group_by_place(target.keypoints, same_place_radius(target));
  target.content = content_of_template(target.template_gray);

  TargetRating rating = rate_target(target.keypoints, target.image_size);
  target.rating = rating.stars;
  target.rating_note = rating.note;
  return target;
}

float same_place_radius(const Target& target) {
  // A corner found again in a foreshortened copy lands within a pixel or two of the
  // feature image.
  return 2.0f * float(target.image_size.width) / kFeatureImageWidth;
}

TemplatePyramids build_template_pyramids(const cv::Mat& template_gray) {
  TemplatePyramids p;
  if (template_gray.empty()) return p;
  const cv::Mat normalized = normalize_local_contrast(template_gray);
  cv::buildOpticalFlowPyramid(normalized, p.sharp, cv::Size(15, 15), 3);
  cv::Mat soft;
  cv::GaussianBlur(normalized, soft, cv::Size(), kSoftTemplateSigma);
  cv::buildOpticalFlowPyramid(soft, p.soft, cv::Size(15, 15), 3, false);
  return p;
}

void prepare_for_tracking(Target& target) {
  target.pyramids = std::make_shared<const TemplatePyramids>(build_template_pyramids(target.template_gray));
}

std::shared_ptr<const TemplatePyramids> template_pyramids(const Target& target) {
  if (target.pyramids) return target.pyramids;
  if (target.pyramid_slot) return target.pyramid_slot->get(target.template_gray);
  return std::make_shared<const TemplatePyramids>(build_template_pyramids(target.template_gray));
}

std::shared_ptr<const TemplatePyramids> PyramidSlot::get(const cv::Mat& template_gray) {
  std::lock_guard lock(mutex_);
  if (auto built = built_.lock()) {
    recent_->keep(built);
    return built;
  }
  auto built = std::make_shared<const TemplatePyramids>(build_template_pyramids(template_gray));
  built_ = built;
  recent_->keep(built);
  return built;
}

void RecentPyramids::keep(std::shared_ptr<const TemplatePyramids> pyramids) {
  std::lock_guard lock(mutex_);
  const auto at = std::find(kept_.begin(), kept_.end(), pyramids);
  if (at != kept_.end()) {
    std::rotate(at, at + 1, kept_.end());  // now the most recent
    return;
  }
  if (kept_.size() >= capacity_ && !kept_.empty()) kept_.erase(kept_.begin());
  kept_.push_back(std::move(pyramids));
}

Target reduced_for_following(const Target& target, double scale) {
  CV_Assert(!target.template_gray.empty());
  Target copy;
  copy.name = target.name;
  copy.image_size = target.image_size;
  const cv::Size full = target.template_gray.size();
  const cv::Size size(std::max(1, int(std::lround(full.width * scale))),
                      std::max(1, int(std::lround(full.height * scale))));
  cv::resize(target.template_gray, copy.template_gray, size, 0, 0, cv::INTER_AREA);
  copy.template_scale = target.template_scale * double(size.width) / full.width;
  const cv::Matx33d to_copy = resize_mapping(full, size);
  for (const auto& p : target.track_points) {
    const cv::Vec3d q = to_copy * cv::Vec3d(p.x, p.y, 1.0);
    copy.track_points.emplace_back(float(q[0]), float(q[1]));
  }
  prepare_for_tracking(copy);
  return copy;
}

}  // namespace fa::tracker
