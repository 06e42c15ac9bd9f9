#include "platform/render/camera_picture.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace fa {

eng::Vec2 picture_span(int view_width, int view_height, int picture_width, int picture_height) {
  const float view = float(std::max(view_width, 1)) / float(std::max(view_height, 1));
  const float picture = float(std::max(picture_width, 1)) / float(std::max(picture_height, 1));
  const bool fit = view_width > view_height;
  // Wider than the view: the picture's height is matched when filling, its width when fitting.
  const bool match_height = (picture > view) != fit;
  return match_height ? eng::Vec2{picture / view, 1} : eng::Vec2{1, view / picture};
}

eng::Mat4 picture_projection(eng::Vec2 span, int picture_width, int picture_height, float hfov_deg, float near,
                             float far) {
  near = std::max(near, 1e-4f), far = std::max(far, near * 1.001f);
  const float tan_half = std::tan(glm::radians(std::clamp(hfov_deg, 1.0f, 179.0f)) * 0.5f);
  const float picture = float(std::max(picture_width, 1)) / float(std::max(picture_height, 1));
  // The depth terms of any perspective; only the two scales differ from a symmetric one.
  eng::Mat4 p = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, near, far);
  p[0][0] = span.x / tan_half;
  p[1][1] = span.y * picture / tan_half;
  return p;
}

}  // namespace fa
