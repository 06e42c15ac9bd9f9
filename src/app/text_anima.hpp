#pragma once
// Types out a text widget's text, one 16-bit text unit at a time.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sequence.hpp"

namespace eng {
class Registry;
class Text;
}  // namespace eng

namespace fa {

class text_anima : public eng::Behaviour {
 public:
  static constexpr const char* kind = "text_anima";

  // Seconds of pause after each character (on top of one frame).
  float letterPaused = 0.01f;
  // The text to type and its widget, both taken from the own object at start-up.
  std::u16string message;
  eng::Ref<eng::Text> textComp;

  void start_up() override;

 private:
  eng::Sequence TypeText();
};

void register_text_anima(eng::Registry& r);

}  // namespace fa
