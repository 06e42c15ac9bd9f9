#include "app/loadingbar.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void loadingbar::start_up() {
  rectComponent = &object().get<eng::RectTransform>();
  imageComp = &rectComponent->object().get<eng::Image>();
  imageComp->set_fill_amount(0);
}

void loadingbar::per_frame() {
  // The image clamps at 1, so the frame that would pass it leaves exactly 1.0: that frame
  // shows the image full, and the next one starts again from empty.
  if (imageComp->fill_amount() == 1.0f)
    imageComp->set_fill_amount(0);
  else
    imageComp->set_fill_amount(imageComp->fill_amount() + delta_time() * speed);
}

void register_loadingbar(eng::Registry& r) {
  r.add<loadingbar>()
      .field("speed", &loadingbar::speed)
      .state("rectComponent", &loadingbar::rectComponent)
      .state("imageComp", &loadingbar::imageComp);
}

}  // namespace fa
