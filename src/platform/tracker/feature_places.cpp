#include "platform/tracker/feature_places.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace fa::tracker {
namespace {

int64_t cell_key(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }

// Places are the first keypoints of their neighbourhoods, kept in cells of `radius`: a near
// place lies in the keypoint's cell or one of the eight around it. Cells are looked up in a
// hash map here, for points spread far apart...
void group_in_map(const std::vector<cv::Point2f>& points, float radius, std::vector<uint32_t>& place) {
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
}

// ... and in a grid over the points' extent for the usual case, a target's keypoints, where
// it is several times faster. Each cell lists its places in the order they were found, as
// the map does, so both give the same places.
bool group_in_grid(const std::vector<cv::Point2f>& points, float radius, std::vector<uint32_t>& place) {
  const size_t n = points.size();
  std::vector<int> cx(n), cy(n);
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  for (size_t i = 0; i < n; ++i) {
    const float fx = std::floor(points[i].x / radius), fy = std::floor(points[i].y / radius);
    if (!(std::abs(fx) < 1e6f && std::abs(fy) < 1e6f)) return false;
    cx[i] = int(fx), cy[i] = int(fy);
    if (i == 0) min_x = max_x = cx[i], min_y = max_y = cy[i];
    min_x = std::min(min_x, cx[i]), max_x = std::max(max_x, cx[i]);
    min_y = std::min(min_y, cy[i]), max_y = std::max(max_y, cy[i]);
  }
  // One cell of margin all round, so the neighbours of every point's cell are in the grid.
  const int64_t width = int64_t(max_x) - min_x + 3, height = int64_t(max_y) - min_y + 3;
  if (width * height > 64 * int64_t(n) + 4096) return false;
  std::vector<int32_t> head(size_t(width * height), -1), tail(size_t(width * height), -1), next(n, -1);
  const float r2 = radius * radius;
  for (size_t i = 0; i < n; ++i) {
    place[i] = uint32_t(i);
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        const size_t cell = size_t((cy[i] + dy - min_y + 1) * width + (cx[i] + dx - min_x + 1));
        for (int32_t p = head[cell]; p >= 0; p = next[p]) {
          const cv::Point2f d = points[p] - points[i];
          if (d.x * d.x + d.y * d.y > r2) continue;
          place[i] = uint32_t(p);
          found = true;
          break;
        }
      }
    if (found) continue;
    const size_t cell = size_t((cy[i] - min_y + 1) * width + (cx[i] - min_x + 1));
    if (tail[cell] < 0)
      head[cell] = int32_t(i);
    else
      next[tail[cell]] = int32_t(i);
    tail[cell] = int32_t(i);
  }
  return true;
}

}  // namespace

std::vector<uint32_t> group_by_place(const std::vector<cv::Point2f>& points, float radius) {
  std::vector<uint32_t> place(points.size());
  if (radius <= 0) {
    for (size_t i = 0; i < points.size(); ++i) place[i] = uint32_t(i);
    return place;
  }
  if (!group_in_grid(points, radius, place)) group_in_map(points, radius, place);
  return place;
}

}  // namespace fa::tracker
