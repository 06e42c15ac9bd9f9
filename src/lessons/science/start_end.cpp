#include "lessons/science/start_end.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void start_end::start_up() {
  // The button may outlive this behaviour; the listener checks that it still exists.
  object().get<eng::Button>().on_click.add_listener(*this, [self = eng::Ref<start_end>(this)] {
    if (self) self->playing_area_perimetro();
  });
}

// The stop is timed on the audio clock; playing again replaces an earlier scheduled stop.
void start_end::playing_area_perimetro() {
  Src->set_time(firstMinTimef);
  Src->play();
  Src->set_scheduled_end(world().platform().audio().clock() + (firstMaxTime - firstMinTimef));
}

void register_start_end(eng::Registry& r) {
  r.add<start_end>()
      .field("Src", &start_end::Src)
      .field("firstMinTimef", &start_end::firstMinTimef)
      .field("firstMaxTime", &start_end::firstMaxTime)
      .operation("playing_area_perimetro", &start_end::playing_area_perimetro);
}

}  // namespace fa
