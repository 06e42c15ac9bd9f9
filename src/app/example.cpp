#include "app/example.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void example::start_up() { imageComp = &Loading_bar->child(0).get<eng::Image>(); }

void example::ButtonPLay() {
  // Once the load is under way, further presses would only queue more loads of the same
  // scene and more refresh sequences; the first load carries on by itself.
  if (async) {
    log().info("example: Play pressed again while 'fascicolo4a' loads; ignored");
    return;
  }
  start_sequence(LoadALevel());
  start_sequence(progressive());
}

void example::LoadByIndex(int sceneIndex) { world().scenes().load(sceneIndex); }

eng::Sequence example::LoadALevel() {
  // Refused while the start scene is the only one loaded, so the start screen stays up.
  world().scenes().unload("splash_screen_4a");
  async = world().scenes().load_async("fascicolo4a");
  co_await eng::until_done(async);
}

eng::Sequence example::progressive() {
  Loading_bar->set_active(true);
  while (true) {
    co_await eng::wait_seconds(UpdateDelay);
    imageComp->set_fill_amount(load_operation().progress());
  }
}

const eng::AsyncOperation& example::load_operation() const {
  if (!async) eng::missing("no load operation for 'fascicolo4a' (the scene is not in the build)");
  return *async;
}

void register_example(eng::Registry& r) {
  r.add<example>()
      .field("Loading_bar", &example::Loading_bar)
      .field("UpdateDelay", &example::UpdateDelay)
      .state("imageComp", &example::imageComp)
      .readonly("async", [](const example& e) { return e.async ? eng::Json(e.async->progress()) : eng::Json(); })
      .operation("ButtonPLay", &example::ButtonPLay)
      .operation("LoadByIndex", &example::LoadByIndex);
}

}  // namespace fa
