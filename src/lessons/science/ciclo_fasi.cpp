/*
 * Runs the four phases on a timer through the same methods that buttons can call. A phase first
 * clears what the others left, then starts its own effects and arrow, so the phases can follow in
 * any order. The sequence keeps its own time: a phase chosen by button at 25 s lasts until the
 * timer brings precipitation at 31 s.
 */
#include "lessons/science/ciclo_fasi.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void ciclo_fasi::start_up() { start_sequence(Example()); }

// Stopping ends the emission only: the particles already out fade over their lifetime.
void ciclo_fasi::spegni_particle() {
  pioggia->stop();
  vapore->stop();
  nuvole->stop();
  // The loop runs over 0 to 3 whatever the list's length, so `freccia` needs at least four
  // entries.
  for (int i = 0; i < kArrows; ++i) freccia[i]->set_active(false);
}

void ciclo_fasi::spegni() {
  for (int i = 0; i < kArrows; ++i) freccia[i]->set_active(false);
  sole->set_active(false);
  raggi->set_active(false);
}

void ciclo_fasi::show_arrow(int phase) { freccia[phase]->set_active(true); }

// The only phase that leaves the sun and its rays on.
void ciclo_fasi::evapo() {
  spegni_particle();
  sole->set_active(true);
  raggi->set_active(true);
  vapore->play();
  show_arrow(0);
  pioggia->stop();
}

void ciclo_fasi::condensazione() {
  spegni_particle();
  spegni();
  show_arrow(1);
  nuvole->play();
}

void ciclo_fasi::precipitazione() {
  spegni_particle();
  spegni();
  pioggia->object().set_active(true);
  show_arrow(2);
  nuvole->play();
  pioggia->play();
}

void ciclo_fasi::infiltrazione() {
  spegni_particle();
  spegni();
  pioggia->object().set_active(true);
  show_arrow(3);
  pioggia->play();
  nuvole->play();
}

eng::Sequence ciclo_fasi::Example() {
  vapore->play();
  // The vapour plays for 8 s before any phase method is called; the phases then begin at 8, 21, 31
  // and 41 s, and the last wait ends at 48 s.
  co_await eng::wait_seconds(8);
  evapo();
  log().info("evaporazione");
  co_await eng::wait_seconds(13);
  spegni();
  condensazione();
  log().info("condensazione");
  co_await eng::wait_seconds(10);
  pioggia->object().set_active(true);
  precipitazione();
  log().info("pioggia");
  co_await eng::wait_seconds(10);
  infiltrazione();
  co_await eng::wait_seconds(7);
  spegni();
  spegni_particle();
}

void register_ciclo_fasi(eng::Registry& r) {
  r.add<ciclo_fasi>()
      .field("sole", &ciclo_fasi::sole)
      .field("vapore", &ciclo_fasi::vapore)
      .field("pioggia", &ciclo_fasi::pioggia)
      .field("nuvole", &ciclo_fasi::nuvole)
      .field("raggi", &ciclo_fasi::raggi)
      .field("freccia", &ciclo_fasi::freccia)
      .operation("evapo", &ciclo_fasi::evapo)
      .operation("condensazione", &ciclo_fasi::condensazione)
      .operation("precipitazione", &ciclo_fasi::precipitazione)
      .operation("infiltrazione", &ciclo_fasi::infiltrazione);
}

}  // namespace fa
