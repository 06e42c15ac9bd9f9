/*
 * Walks through five groups as a ring, where a swap touches just two of them: the one ending and
 * the one beginning. Groups not yet reached on the first pass keep the state they had at start-up,
 * so they must start hidden for one stage to show at a time.
 */
#include "lessons/science/fotosintesi.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void fotosintesi::start_up() { start_sequence(fotosintesicloro()); }

void fotosintesi::swap_groups(const Group& hide, const Group& show) {
  for (long i = 0; i < hide.count(); ++i) hide[i]->set_active(false);
  for (long i = 0; i < show.count(); ++i) show[i]->set_active(true);
}

// One pass takes 57 s: the stages begin at 0, 10, 25, 35 and 45 s.
eng::Sequence fotosintesi::fotosintesicloro() {
  while (true) {
    // Closes the ring: from the second pass on, this ends the last stage of the pass before.
    swap_groups(linfa2, nutrienti);
    co_await eng::wait_seconds(10);
    swap_groups(nutrienti, linfa1);
    co_await eng::wait_seconds(15);
    swap_groups(linfa1, raggi);
    co_await eng::wait_seconds(10);
    swap_groups(raggi, ossigeno);
    co_await eng::wait_seconds(10);
    swap_groups(ossigeno, linfa2);
    co_await eng::wait_seconds(12);
  }
}

void register_fotosintesi(eng::Registry& r) {
  r.add<fotosintesi>()
      .field("nutrienti", &fotosintesi::nutrienti)
      .field("linfa1", &fotosintesi::linfa1)
      .field("raggi", &fotosintesi::raggi)
      .field("ossigeno", &fotosintesi::ossigeno)
      .field("linfa2", &fotosintesi::linfa2);
}

}  // namespace fa
