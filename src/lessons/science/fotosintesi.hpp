#pragma once
// The photosynthesis lesson: an endless loop of five stages over a plant model. Each stage
// hides the group of scene objects of the stage before and shows its own.
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class fotosintesi : public eng::Behaviour {
 public:
  static constexpr const char* kind = "fotosintesi";
  using Group = eng::List<eng::Ref<eng::SceneObject>>;

  Group nutrienti;
  Group linfa1;
  Group raggi;
  Group ossigeno;
  Group linfa2;

  // Starts the loop; hiding the lesson ends it for good.
  void start_up() override;

 private:
  // Hides first, so an object in both groups ends up shown.
  static void swap_groups(const Group& hide, const Group& show);
  eng::Sequence fotosintesicloro();
};

void register_fotosintesi(eng::Registry& r);

}  // namespace fa
