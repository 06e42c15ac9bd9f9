#include "tracker/page_tracker.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace fa::tracker {
namespace {

cv::Matx33d normalized(const cv::Matx33d& h) { return h * (1.0 / h(2, 2)); }

cv::Matx33d from_corners(const Corners& c, cv::Size size) {
    const cv::Point2f src[4] = {{0, 0}, {float(size.width), 0}, {float(size.width), float(size.height)},
                                {0, float(size.height)}};
    return cv::Matx33d(cv::getPerspectiveTransform(src, c.data()));
}

}  // namespace

PageTracker::PageTracker(const TargetDatabase& db, TrackerOptions options)
    : db_(db), options_(std::move(options)), states_(db.targets().size()) {}

void PageTracker::reset() {
    states_.assign(db_.targets().size(), State{});
    frames_since_recognition_ = 0;
}

bool PageTracker::followed(const State& s) const {
    return s.status == TargetStatus::Detected || s.status == TargetStatus::Tracked || s.status == TargetStatus::Limited;
}

FrameResult PageTracker::process(const cv::Mat& gray, double timestamp_s) {
    CV_Assert(!gray.empty() && gray.type() == CV_8UC1);
    std::vector<TargetStatus> before;
    std::vector<int> to_follow;
    for (int t = 0; t < int(states_.size()); ++t) {
        before.push_back(states_[t].status);
        if (followed(states_[t])) to_follow.push_back(t);
        if (states_[t].status == TargetStatus::Extended && timestamp_s - states_[t].lost_at > options_.extended_s)
            states_[t] = State{};
    }
    cv::parallel_for_(cv::Range(0, int(to_follow.size())), [&](const cv::Range& r) {
        for (int i = r.start; i < r.end; ++i) follow(gray, to_follow[i], timestamp_s);
    });

    const bool any_followed = std::any_of(states_.begin(), states_.end(), [&](const State& s) { return followed(s); });
    ++frames_since_recognition_;
    const bool recognise = !any_followed || frames_since_recognition_ >= options_.recognition_interval;
    if (recognise) {
        run_recognition(gray);
        frames_since_recognition_ = 0;
    }
    return report(gray.size(), before, recognise);
}

void PageTracker::follow(const cv::Mat& gray, int t, double now) {
    State& s = states_[t];
    // Constant-velocity guess: the last frame-to-frame motion applied once more.
    cv::Matx33d guess = s.has_previous ? normalized(s.h * s.previous_h.inv() * s.h) : s.h;
    Alignment a = align_to_template(gray, db_.targets()[t], guess);
    if (!a.ok && s.has_previous) a = align_to_template(gray, db_.targets()[t], s.h);
    const bool kept = a.ok && a.inliers >= options_.min_track_points &&
                      a.inliers >= options_.min_track_share * a.visible &&
                      plausible_view(a.homography, db_.targets()[t].image_size, gray.size());
    if (!kept) {
        s.status = TargetStatus::Extended;
        s.lost_at = now;
        s.has_previous = false;
        return;
    }
    accept_alignment(t, a);
    const bool poor = a.inliers < options_.limited_points || a.rms_px > options_.limited_rms_px;
    s.status = poor ? TargetStatus::Limited : TargetStatus::Tracked;
}

void PageTracker::accept_alignment(int t, const Alignment& a) {
    State& s = states_[t];
    const cv::Size size = db_.targets()[t].image_size;
    cv::Matx33d h = a.homography;
    if (followed(s)) {
        // Small motions are mostly measurement noise: blend them in partly, so a still page
        // stands still, while real motion (larger shifts) passes through at once.
        const Corners old_c = project_corners(s.h, size), new_c = project_corners(h, size);
        const double shift = max_corner_shift(old_c, new_c);
        if (shift < options_.smooth_px) {
            const float alpha = float(std::max(0.2, shift / options_.smooth_px));
            Corners blended;
            for (int i = 0; i < 4; ++i) blended[i] = old_c[i] + alpha * (new_c[i] - old_c[i]);
            h = from_corners(blended, size);
        }
        s.previous_h = s.h;
        s.has_previous = true;
    } else {
        s.has_previous = false;
    }
    s.h = normalized(h);
    s.inliers = a.inliers;
    s.rms_px = a.rms_px;
}

cv::Mat PageTracker::search_mask(cv::Size frame) const {
    cv::Mat mask;
    for (int t = 0; t < int(states_.size()); ++t) {
        if (!followed(states_[t])) continue;
        if (mask.empty()) mask = cv::Mat(frame, CV_8U, cv::Scalar(255));
        const Corners c = project_corners(states_[t].h, db_.targets()[t].image_size);
        const std::vector<cv::Point> quad(c.begin(), c.end());
        cv::fillConvexPoly(mask, quad, cv::Scalar(0));
    }
    return mask;
}

void PageTracker::run_recognition(const cv::Mat& gray) {
    std::vector<bool> skip(states_.size());
    for (size_t t = 0; t < states_.size(); ++t) skip[t] = followed(states_[t]);
    for (const Recognition& r : recognize(gray, db_, skip, search_mask(gray.size()), options_.recognition)) {
        // Accepted while still unfollowed, so the pose starts fresh instead of blending
        // with a stale one.
        accept_alignment(r.target, r.alignment);
        states_[r.target].status = TargetStatus::Detected;
    }
}

FrameResult PageTracker::report(cv::Size frame, const std::vector<TargetStatus>& before, bool recognition_ran) const {
    FrameResult out;
    out.recognition_ran = recognition_ran;
    for (int t = 0; t < int(states_.size()); ++t) {
        const State& s = states_[t];
        const Target& target = db_.targets()[t];
        if (s.status != before[t]) out.changes.push_back({target.name, before[t], s.status});
        if (s.status == TargetStatus::NoPose) continue;
        TargetResult r;
        r.name = target.name;
        r.status = s.status;
        r.homography = s.h;
        r.corners = project_corners(s.h, target.image_size);
        r.pose = estimate_pose(r.corners, target.image_size, frame, options_.hfov_deg, options_.target_width_m);
        r.inliers = s.inliers;
        r.rms_px = s.rms_px;
        out.targets.push_back(r);
    }
    return out;
}

}  // namespace fa::tracker
