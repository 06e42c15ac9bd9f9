#pragma once
// Play, the main-scene loader and its progress bar on the start screen.
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace eng {
class Image;
class Registry;
class SceneObject;
struct AsyncOperation;
}  // namespace eng

namespace fa {

class example : public eng::Behaviour {
 public:
  static constexpr const char* kind = "example";

  // The progress-bar group, inactive until Play; its child 0 carries the fill image.
  eng::Ref<eng::SceneObject> Loading_bar;
  // Seconds between two refreshes of the bar.
  float UpdateDelay = 2.0f;

  void start_up() override;
  void ButtonPLay();
  void LoadByIndex(int sceneIndex);

 private:
  friend void register_example(eng::Registry& r);
  eng::Sequence LoadALevel();
  eng::Sequence progressive();
  const eng::AsyncOperation& load_operation() const;

  eng::Ref<eng::Image> imageComp;
  std::shared_ptr<eng::AsyncOperation> async;
};

void register_example(eng::Registry& r);

}  // namespace fa
