/*
 * Start-up moves the widget's text into a member and empties the widget, then a sequence spread
 * over many frames puts the text back unit by unit.
 */
#include "app/text_anima.hpp"

#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void text_anima::start_up() {
  textComp = &object().get<eng::Text>();
  // Must come before the widget is cleared, or there would be nothing left to type.
  message = textComp->units();
  textComp->set_units(u"");
  start_sequence(TypeText());
}

eng::Sequence text_anima::TypeText() {
  // The loop walks a local copy, so setting the message property while the sequence is suspended
  // cannot invalidate the iteration.
  const std::u16string letters = message;
  for (char16_t letter : letters) {
    // Read back each time: text another behaviour writes meanwhile stays in front.
    textComp->set_units(textComp->units() + letter);
    co_await eng::next_frame();
    co_await eng::wait_seconds(letterPaused);
  }
}

void register_text_anima(eng::Registry& r) {
  r.add<text_anima>()
      .field("letterPaused", &text_anima::letterPaused)
      .property(
          "message", [](const text_anima& t) { return eng::units_to_utf8(t.message); },
          [](text_anima& t, const std::string& utf8) { t.message = eng::utf8_to_units(utf8); })
      .field("textComp", &text_anima::textComp);
}

}  // namespace fa
