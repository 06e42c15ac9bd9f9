#pragma once
// An endless fill animation on an image, used as a busy indicator: the image fills at
// `speed` per second, stays full for one frame, and starts over from empty.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Image;
class RectTransform;
class Registry;
}  // namespace eng

namespace fa {

class loadingbar : public eng::Behaviour {
 public:
  static constexpr const char* kind = "loadingbar";

  // Fill per second; 0 leaves the image empty.
  float speed = 0;

  void start_up() override;
  void per_frame() override;

 private:
  friend void register_loadingbar(eng::Registry& r);
  eng::Ref<eng::RectTransform> rectComponent;
  eng::Ref<eng::Image> imageComp;
};

void register_loadingbar(eng::Registry& r);

}  // namespace fa
