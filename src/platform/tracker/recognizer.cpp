#include "tracker/recognizer.h"

#include "tracker/feature_extraction.h"
#include "tracker/page_geometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace fa::tracker {
namespace {

struct Votes {
    std::vector<cv::Point2f> target_points;
    std::vector<cv::Point2f> frame_points;
};

std::vector<Votes> vote(const Features& frame, const TargetDatabase& db, const std::vector<bool>& skip,
                        const RecognizerOptions& options) {
    std::vector<Votes> votes(db.targets().size());
    // A match beyond the ratio test's reach as a second nearest cannot change a vote.
    const int useful_distance =
        options.ratio > 0 ? std::min(256, int(std::ceil(options.max_match_distance / options.ratio))) : 256;
    const auto all_found = db.index().nearest_all(frame.descriptors, useful_distance);
    for (int q = 0; q < frame.descriptors.rows; ++q) {
        const auto& found = all_found[q];
        int closest = 256;
        for (int k = 0; k < found.count; ++k) closest = std::min(closest, found.best[k].distance);
        for (int k = 0; k < found.count; ++k) {
            const auto& m = found.best[k];
            if (m.distance > options.max_match_distance || m.distance > closest + options.shared_margin) continue;
            // The ratio test works within one target: repeated texture there is ambiguous.
            if (m.distance >= options.ratio * m.second_distance) continue;
            if (skip[m.target]) continue;
            votes[m.target].target_points.push_back(db.targets()[m.target].keypoints[m.feature]);
            votes[m.target].frame_points.push_back(frame.points[q]);
        }
    }
    return votes;
}

std::vector<int> candidates(const std::vector<Votes>& votes, const RecognizerOptions& options) {
    std::vector<int> order;
    for (int t = 0; t < int(votes.size()); ++t)
        if (int(votes[t].frame_points.size()) >= options.min_votes) order.push_back(t);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return votes[a].frame_points.size() > votes[b].frame_points.size();
    });
    if (int(order.size()) > options.max_candidates) order.resize(options.max_candidates);
    return order;
}

bool confirmed(const Alignment& a, int feature_inliers, const Target& target, cv::Size frame,
               const RecognizerOptions& options) {
    if (!a.ok || !plausible_view(a.homography, target.image_size, frame)) return false;
    // Few feature matches (a steep, blurred or half-covered view) are enough only when the
    // template confirms the view all the more clearly.
    const bool strong_features = feature_inliers >= options.min_feature_inliers;
    const int points = strong_features ? options.min_aligned_points : options.min_confirming_points;
    const double share = strong_features ? options.min_aligned_share : options.min_confirming_share;
    return a.inliers >= points && a.inliers >= share * a.visible;
}

bool verify(const cv::Mat& gray, const Target& target, const Votes& v, const RecognizerOptions& options,
            Recognition& out) {
    std::vector<uchar> inliers;
    cv::Mat h = cv::findHomography(v.target_points, v.frame_points, cv::RANSAC, options.ransac_px, inliers,
                                   options.ransac_iterations, 0.995);
    if (h.empty()) return false;
    out.feature_inliers = cv::countNonZero(inliers);
    if (out.feature_inliers < options.min_weak_feature_inliers) return false;
    if (!plausible_view(cv::Matx33d(h), target.image_size, gray.size())) return false;
    out.alignment = align_to_template(gray, target, cv::Matx33d(h));
    // A rough feature fit brings the template only part of the way: aligning once more from
    // the refined pose pulls in the points that were still too far off.
    if (out.alignment.ok) {
        Alignment again = align_to_template(gray, target, out.alignment.homography);
        if (again.ok && again.inliers >= out.alignment.inliers) out.alignment = again;
    }
    return confirmed(out.alignment, out.feature_inliers, target, gray.size(), options);
}

// Two recognised targets whose views overlap cannot both be right: the one the template
// confirms less is dropped.
void drop_overlapping(std::vector<Recognition>& found, const TargetDatabase& db) {
    auto corners = [&](const Recognition& r) {
        return project_corners(r.alignment.homography, db.targets()[r.target].image_size);
    };
    std::sort(found.begin(), found.end(),
              [](const Recognition& a, const Recognition& b) { return a.alignment.inliers > b.alignment.inliers; });
    std::vector<Recognition> kept;
    for (const Recognition& r : found) {
        bool overlaps = false;
        for (const Recognition& k : kept) overlaps = overlaps || views_overlap(corners(r), corners(k));
        if (!overlaps) kept.push_back(r);
    }
    found = std::move(kept);
}

}  // namespace

std::vector<Recognition> recognize(const cv::Mat& gray, const TargetDatabase& db, const std::vector<bool>& skip,
                                   const cv::Mat& mask, const RecognizerOptions& options) {
    const Features frame = extract_features(gray, options.frame_features, 8, mask);
    std::vector<Recognition> found;
    if (frame.descriptors.empty()) return found;
    const auto votes = vote(frame, db, skip, options);
    // Candidates are verified independently, so they share the threads OpenCV may use;
    // they are kept in vote order, so the outcome does not depend on the thread count.
    const std::vector<int> order = candidates(votes, options);
    std::vector<Recognition> checked(order.size());
    std::vector<char> ok(order.size(), 0);
    cv::parallel_for_(cv::Range(0, int(order.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            checked[i].target = order[i];
            ok[i] = verify(gray, db.targets()[order[i]], votes[order[i]], options, checked[i]);
        }
    });
    for (size_t i = 0; i < order.size(); ++i)
        if (ok[i]) found.push_back(checked[i]);
    if (found.size() > 1) drop_overlapping(found, db);
    return found;
}

}  // namespace fa::tracker
