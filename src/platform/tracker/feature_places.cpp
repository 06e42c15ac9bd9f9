#include "platform/tracker/feature_places.hpp"

#include <cmath>
#include <unordered_map>

namespace fa::tracker {
namespace {

int64_t cell_key(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }

}  // namespace

std::vector<uint32_t> group_by_place(const std::vector<cv::Point2f>& points, float radius) {
  std::vector<uint32_t> place(points.size());
  if (radius <= 0) {
    for (size_t i = 0; i < points.size(); ++i) place[i] = uint32_t(i);
    return place;
  }
  // Places are the first keypoints of their neighbourhoods, kept in cells of `radius`:
  // a near place lies in the keypoint's cell or one of the eight around it.
  std::unordered_map<int64_t, std::vector<uint32_t>> cells;
  const float r2 = radius * radius;
  for (size_t i = 0; i < points.size(); ++i) {
    const int cx = int(std::floor(points[i].x / radius)), cy = int(std::floor(points[i].y / radius));
    place[i] = uint32_t(i);
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        const auto cell = cells.find(cell_key(cx + dx, cy + dy));
        if (cell == cells.end()) continue;
        for (uint32_t p : cell->second) {
          const cv::Point2f d = points[p] - points[i];
          if (d.x * d.x + d.y * d.y > r2) continue;
          place[i] = p;
          found = true;
          break;
        }
      }
    if (!found) cells[cell_key(cx, cy)].push_back(uint32_t(i));
  }
  return place;
}

}  // namespace fa::tracker
