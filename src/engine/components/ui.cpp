/*
 * Implements the behaviour behind the interface widgets: value setters that clamp or notify, and
 * the conversion between UTF-8 and the 16-bit units a Text stores. Changes to a Dropdown's
 * entries, value or caption end in show_choice, which copies the chosen label into the caption.
 * Events run after the new value is stored, so listeners that read the widget see it.
 */
#include "engine/components/ui.hpp"

#include <algorithm>

#include "engine/components/ui_layout.hpp"
#include "engine/core/world.hpp"

namespace eng {

Vec3 RectTransform::local_position() const { return object().transform().local_position(); }
void RectTransform::set_local_position(Vec3 p) { object().transform().set_local_position(p); }

// Empty, not a zero rectangle, when the object has no place on a canvas.
std::vector<float> RectTransform::screen_rect() const {
  Screen& screen = world().platform().screen();
  auto r = eng::screen_rect(object(), screen.width(), screen.height());
  if (!r) return {};
  return {r->x, r->y, r->width, r->height};
}

std::string Text::text() const { return units_to_utf8(units_); }
void Text::set_text(const std::string& utf8) { units_ = utf8_to_units(utf8); }

void Image::set_fill_amount(float f) { fill_amount_ = std::clamp(f, 0.0f, 1.0f); }

void ScrollView::set_scroll(float s) { scroll_ = std::clamp(s, 0.0f, 1.0f); }

void Button::click() {
  if (interactable) on_click.invoke(world().log());
}

void Toggle::set_is_on(bool on) {
  if (on == is_on_) return;
  is_on_ = on;
  on_value_changed.invoke(world().log(), on);
}

void Dropdown::clear_options() {
  options_.clear();
  show_choice();
}

void Dropdown::add_options(const std::vector<std::string>& labels) {
  options_.insert(options_.end(), labels.begin(), labels.end());
  show_choice();
}

void Dropdown::set_options(std::vector<std::string> labels) {
  options_ = List<std::string>(std::move(labels));
  show_choice();
}

// The index is kept as given, even out of range; chosen_label then yields "" until entries exist
// that cover it.
void Dropdown::set_value_silently(int index) {
  value_ = index;
  show_choice();
}

void Dropdown::set_caption(Ref<Text> t) {
  caption_ = std::move(t);
  show_choice();
}

// A caption destroyed meanwhile has nothing left to show.
void Dropdown::show_choice() {
  if (Text* t = caption_.get()) t->set_text(chosen_label());
}

void Dropdown::set_value(int index) {
  // Clamping comes before the comparison: with three entries and value 2, asking for 9 gives 2
  // again and runs no event.
  int v = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (v == value_) return;
  value_ = v;
  show_choice();
  on_value_changed.invoke(world().log(), v);
}

std::string Dropdown::chosen_label() const {
  if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return "";
  return options_[long(value_)];
}

std::u16string utf8_to_units(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    char32_t cp;
    int n;
    if (c < 0x80)
      cp = c, n = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1f, n = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0f, n = 3;
    else if ((c >> 3) == 30)
      cp = c & 0x07, n = 4;
    else {
      // An invalid lead byte costs one replacement unit and one byte, so decoding resumes at the
      // next byte.
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the string becomes one replacement unit; without this check
    // the loop below would read past the end.
    if (i + n > s.size()) {
      out.push_back(0xfffd);
      break;
    }
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    i += n;
    if (cp >= 0x10000) {
      // Code points above 16 bits become a surrogate pair: U+1F600 leaves 0xf600, giving 0xd83d
      // and 0xde00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string units_to_utf8(const std::u16string& u) {
  std::string out;
  auto put = [&out](char32_t cp) {
    if (cp < 0x80)
      out += char(cp);
    else if (cp < 0x800)
      out += char(0xc0 | (cp >> 6)), out += char(0x80 | (cp & 0x3f));
    else if (cp < 0x10000)
      out += char(0xe0 | (cp >> 12)), out += char(0x80 | ((cp >> 6) & 0x3f)), out += char(0x80 | (cp & 0x3f));
    else
      out += char(0xf0 | (cp >> 18)), out += char(0x80 | ((cp >> 12) & 0x3f)), out += char(0x80 | ((cp >> 6) & 0x3f)),
          out += char(0x80 | (cp & 0x3f));
  };
  for (size_t i = 0; i < u.size(); ++i) {
    char16_t c = u[i];
    bool high = c >= 0xd800 && c < 0xdc00, low = c >= 0xdc00 && c < 0xe000;
    // A high unit followed by a low one is joined into one code point, and the extra increment
    // skips the low half. Either half alone becomes U+FFFD.
    if (high && i + 1 < u.size() && u[i + 1] >= 0xdc00 && u[i + 1] < 0xe000) {
      put(0x10000 + ((char32_t(c) - 0xd800) << 10) + (char32_t(u[i + 1]) - 0xdc00));
      ++i;
    } else if (high || low) {
      put(0xfffd);
    } else {
      put(c);
    }
  }
  return out;
}

}  // namespace eng
