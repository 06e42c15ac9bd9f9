#pragma once
// One image target: its template, features and the content that tells it from the others.

#include <opencv2/core.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fa::tracker {

inline constexpr int kTemplateWidth = 400;  // pixels of a target's template

// The image pyramids of a target's template that aligning a view reads: the sharp one with
// its derivatives, and a softened copy that aligns views smeared by motion (kept without
// derivatives: it is used only when the sharp one fails). About a megabyte a target.
struct TemplatePyramids {
  std::vector<cv::Mat> sharp, soft;
};

class RecentPyramids;

// Where a target of a large database finds its pyramids: built when a view of it is first
// aligned, and kept while it is among the targets aligned most recently (see RecentPyramids).
class PyramidSlot {
 public:
  explicit PyramidSlot(std::shared_ptr<RecentPyramids> recent) : recent_(std::move(recent)) {}
  std::shared_ptr<const TemplatePyramids> get(const cv::Mat& template_gray);

 private:
  std::shared_ptr<RecentPyramids> recent_;
  std::mutex mutex_;
  std::weak_ptr<const TemplatePyramids> built_;
};

// The pyramids of the `capacity` targets aligned last, shared by a database's slots; older
// ones are freed once no alignment still holds them.
class RecentPyramids {
 public:
  explicit RecentPyramids(size_t capacity) : capacity_(capacity) {}
  void keep(std::shared_ptr<const TemplatePyramids> pyramids);

 private:
  size_t capacity_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<const TemplatePyramids>> kept_;  // least recently used first
};

// Everything the tracker knows about one image target. Keypoints are in the coordinates of
// the original image (origin top-left, pixels); the template is a smaller, equalised copy
// used to align and verify a view of the target frame after frame.
struct Target {
  std::string name;
  cv::Size image_size;
  std::vector<cv::Point2f> keypoints;
  // Per keypoint: its orientation (degrees) and patch size (image pixels), so a frame's
  // matches can be checked for one common rotation and scale.
  std::vector<float> keypoint_angles, keypoint_sizes;
  cv::Mat descriptors;  // one 32-byte binary descriptor per keypoint (CV_8U)
  // Per keypoint, the number of the first keypoint of its place (see feature_places.hpp).
  // Made with the target and kept in the cache; the database's index takes them, and a
  // database's targets hold none once it is built.
  std::vector<uint32_t> places;
  cv::Mat template_gray;
  double template_scale = 1.0;            // template pixels per image pixel
  std::vector<cv::Point2f> track_points;  // in template pixels
  int rating = 0;                         // 0 (untrackable) .. 5 (excellent)
  std::string rating_note;

  // Built from template_gray, not stored in the cache: for every target of a small database
  // and for a followed copy at once (`pyramids`), for a large database's targets on demand
  // (`pyramid_slot`). Read them through template_pyramids().
  std::shared_ptr<const TemplatePyramids> pyramids;
  std::shared_ptr<PyramidSlot> pyramid_slot;
  // See own_content.hpp. The template's content at the size every target is compared at
  // (signed bytes), made with the target and kept in the cache; and the layout common to the
  // database's targets (floats, one matrix shared by all), made on load from all of them.
  cv::Mat content, common_layout;
};

// Fills keypoints, descriptors, places, template, content, track points and rating from a
// grayscale image.
Target make_target(std::string name, const cv::Mat& gray);

// How far apart, in image pixels, the target's views describe one and the same point.
float same_place_radius(const Target& target);

// Builds the template's pyramids now (see Target::pyramids).
void prepare_for_tracking(Target& target);
TemplatePyramids build_template_pyramids(const cv::Mat& template_gray);

// The target's template pyramids: those built with it, else those of its slot (built now if
// need be), else built for this call alone. Empty without a template.
std::shared_ptr<const TemplatePyramids> template_pyramids(const Target& target);

// What following a target needs (its template, track points and pyramids), at `scale`
// times the size of its template (which it must have). Keypoints and descriptors are left out.
Target reduced_for_following(const Target& target, double scale);

}  // namespace fa::tracker
