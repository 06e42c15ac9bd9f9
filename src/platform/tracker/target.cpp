#include "tracker/target.h"

#include "tracker/feature_extraction.h"
#include "tracker/target_rating.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

namespace fa::tracker {
namespace {

// Features are taken from the image resized to about the size a page has in a VGA frame:
// the detector's own scale pyramid then covers the page from far away to close up.
constexpr int kFeatureImageWidth = 640;
constexpr int kMaxTargetFeatures = 1000;
constexpr int kTemplateWidth = 400;
constexpr int kMaxTrackPoints = 120;
constexpr int kTrackPointMargin = 10;

cv::Mat resized_to_width(const cv::Mat& gray, int width, double& scale) {
    scale = double(width) / gray.cols;
    cv::Mat out;
    cv::resize(gray, out, cv::Size(width, std::max(1, int(std::lround(gray.rows * scale)))), 0, 0,
               cv::INTER_AREA);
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

}  // namespace

Target make_target(std::string name, const cv::Mat& gray) {
    Target target;
    target.name = std::move(name);
    target.image_size = gray.size();

    double feature_scale = 1.0;
    cv::Mat small = resized_to_width(gray, kFeatureImageWidth, feature_scale);
    // Extra levels reach pages seen from far away (a sixth of the feature image's width).
    Features features = extract_features(small, kMaxTargetFeatures, 10);
    const float fx = float(gray.cols) / small.cols, fy = float(gray.rows) / small.rows;
    for (auto& p : features.points) p = {(p.x + 0.5f) * fx - 0.5f, (p.y + 0.5f) * fy - 0.5f};
    target.keypoints = std::move(features.points);
    target.descriptors = features.descriptors;

    cv::Mat templ = resized_to_width(gray, kTemplateWidth, target.template_scale);
    target.template_gray = equalize_ignoring_black(templ);
    target.track_points = pick_track_points(target.template_gray);

    TargetRating rating = rate_target(target.keypoints, target.image_size);
    target.rating = rating.stars;
    target.rating_note = rating.note;
    prepare_for_tracking(target);
    return target;
}

void prepare_for_tracking(Target& target) {
    target.template_pyramid.clear();
    if (target.template_gray.empty()) return;
    cv::buildOpticalFlowPyramid(target.template_gray, target.template_pyramid, cv::Size(21, 21), 3);
}

}  // namespace fa::tracker
