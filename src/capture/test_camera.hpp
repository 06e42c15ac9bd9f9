#pragma once
// Keeps a 3D text turned the same way as a camera, so the camera sees it face-on.
#include "engine/components/camera.hpp"
#include "engine/components/text3d.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
}

namespace fa {

class test_camera : public eng::Behaviour {
 public:
  static constexpr const char* kind = "test_camera";

  eng::Ref<eng::Text3D> text_pro;
  eng::Ref<eng::Camera> cam;

  // Points the text's forward axis along the camera's, with the world's up as the hint.
  void per_frame() override;
};

void register_test_camera(eng::Registry& r);

}  // namespace fa
