#pragma once
// The water-cycle lesson: a timed sequence plays evaporation, condensation, precipitation
// and infiltration once, 48 seconds in all, each phase with its arrow and particle effects,
// and ends with everything switched off. The phase operations can also be bound to buttons.
#include "engine/components/particle_system.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class ciclo_fasi : public eng::Behaviour {
 public:
  static constexpr const char* kind = "ciclo_fasi";

  eng::Ref<eng::SceneObject> sole;
  eng::Ref<eng::ParticleSystem> vapore;
  // Its own scene object is switched on by precipitation and infiltration, never off.
  eng::Ref<eng::ParticleSystem> pioggia;
  eng::Ref<eng::ParticleSystem> nuvole;
  eng::Ref<eng::SceneObject> raggi;
  // Arrows by phase: 0 evaporation, 1 condensation, 2 precipitation, 3 infiltration.
  eng::List<eng::Ref<eng::SceneObject>> freccia;

  // Starts the cycle; it plays once and is not restarted.
  void start_up() override;

  void evapo();
  void condensazione();
  void precipitazione();
  void infiltrazione();

 private:
  static constexpr int kArrows = 4;
  void spegni_particle();
  void spegni();
  void show_arrow(int phase);
  eng::Sequence Example();
};

void register_ciclo_fasi(eng::Registry& r);

}  // namespace fa
