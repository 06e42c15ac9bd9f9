/*
 * Builds JSON snapshots of an object or of the whole app and looks values up in them by dotted
 * path. Both snapshots end with tidy_numbers, so the numbers a script compares are the short
 * decimals a reader sees. component_keys fixes the names under which components appear in an
 * object's snapshot, and dump_value walks those names. Key order is kept as inserted, since Dump
 * is an ordered JSON type.
 */
#include "runner/dump.hpp"

#include <charconv>
#include <map>

#include "engine/components/texture.hpp"
#include "engine/core/registry.hpp"

namespace fa {

namespace {

Dump vec(eng::Vec3 v) { return Dump::array({v.x, v.y, v.z}); }

// nullptr means an ordinary number of seconds, which app_dump then writes as a number.
const char* sleep_text(int seconds) {
  if (seconds == eng::Screen::kSleepNever) return "never";
  if (seconds == eng::Screen::kSleepSystem) return "system";
  return nullptr;
}

// With `dir` at /out, /out/shots/a.png becomes shots/a.png; a path outside `dir` would start with
// ".." and is returned unchanged instead.
std::string relative_to(const std::string& path, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path), ec);
  fs::path d = fs::weakly_canonical(fs::absolute(dir), ec);
  fs::path rel = p.lexically_relative(d);
  if (ec || rel.empty() || *rel.begin() == "..") return path;
  return rel.generic_string();
}

Dump gui_items(const std::vector<eng::GuiItem>& items) {
  Dump out = Dump::array();
  for (auto& item : items) {
    Dump d;
    d["kind"] = item.kind == eng::GuiItem::Kind::label ? "label" : "texture";
    d["rect"] = Dump::array({item.rect.x, item.rect.y, item.rect.width, item.rect.height});
    if (item.kind == eng::GuiItem::Kind::label)
      d["text"] = item.text;
    else
      d["texture"] = item.texture ? Dump(item.texture->name()) : Dump();
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

// A float 0.3 arrives as 0.30000001192092896; to_chars on the float gives "0.3", which is read
// back as the double 0.3. Lists and objects are tidied in place, element by element.
void tidy_numbers(Dump& d) {
  if (d.is_number_float()) {
    double v = d.get<double>();
    // True for negative zero as well.
    if (v == 0) {
      d = 0.0;  // no "-0" in dumps
      return;
    }
    float f = static_cast<float>(v);
    // A value that no float holds exactly was a real double, so it keeps its full precision. NaN
    // also leaves here, being unequal to itself.
    if (static_cast<double>(f) != v) return;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return;
    double shortest = 0;
    std::from_chars(buf, end, shortest);
    d = shortest;
  } else if (d.is_structured()) {
    for (auto& e : d) tidy_numbers(e);
  }
}

std::vector<std::pair<std::string, eng::Component*>> component_keys(const eng::SceneObject& o) {
  std::vector<std::pair<std::string, eng::Component*>> keys;
  std::map<std::string, int> seen;
  const auto& components = o.components();
  // Starts at 1 because the transform sits at index 0.
  for (size_t i = 1; i < components.size(); ++i) {
    std::string key = components[i]->type_name();
    // The count is read before it is raised: the first of a type sees 0 and gets the bare name,
    // the second sees 1 and becomes "Type#1".
    if (int n = seen[key]++; n > 0) key.append("#").append(std::to_string(n));
    keys.emplace_back(std::move(key), components[i].get());
  }
  return keys;
}

Dump object_dump(const eng::SceneObject& o) {
  const eng::Transform& t = o.transform();
  Dump d;
  d["name"] = o.name();
  d["path"] = o.path();
  d["tag"] = o.tag();
  d["layer"] = o.layer();
  d["active_self"] = o.active_self();
  d["active"] = o.active();
  d["local_position"] = vec(t.local_position());
  d["local_euler"] = vec(t.local_euler());
  d["local_scale"] = vec(t.local_scale());
  d["world_position"] = vec(t.world_position());
  d["world_euler"] = vec(t.world_euler());
  d["child_count"] = o.child_count();
  // Component entries share the object with the fixed fields above, so a path such as "Text.text"
  // starts at the component's key.
  for (const auto& [key, c] : component_keys(o)) d[key] = Dump(eng::Registry::global().dump(*c));
  tidy_numbers(d);
  return d;
}

Dump app_dump(eng::World& world, const std::filesystem::path& out_dir) {
  auto& platform = world.platform();
  auto& screen = platform.screen();
  auto& app = platform.application();
  Dump d;
  auto* active = world.scenes().active_scene();
  d["scene"] = active ? Dump(active->name) : Dump();
  d["scenes"] = Dump::array();
  for (auto& s : world.scenes().loaded()) d["scenes"].push_back(s->name);
  d["time"] = world.time();
  d["frame"] = world.frame();
  d["quit"] = app.quit_requested();
  d["urls"] = app.opened_urls();
  d["master_volume"] = platform.audio().master_volume();
  // What the app asked for, null until it asks; "screen" below holds the size in effect.
  auto& requested = screen.requested_resolution();
  d["resolution"] = requested ? Dump::array({requested->width, requested->height}) : Dump();
  d["fullscreen"] = requested ? Dump(requested->fullscreen) : Dump();
  d["screen"] = Dump::array({screen.width(), screen.height()});
  d["orientation"] = eng::to_text(screen.orientation());
  d["mobile"] = app.mobile();
  d["target_frame_rate"] = app.target_frame_rate();
  // This field is text for the two special settings and a number otherwise.
  if (const char* text = sleep_text(screen.sleep_timeout()))
    d["sleep_timeout"] = text;
  else
    d["sleep_timeout"] = screen.sleep_timeout();
  auto focus = platform.tracker().focus_mode();
  d["focus_mode"] = focus ? eng::to_text(*focus) : "default";
  d["files"] = Dump::array();
  for (auto& f : platform.files().written()) d["files"].push_back(relative_to(f, out_dir));
  d["shadow_cascades"] = platform.quality().shadow_cascades;
  d["shadow_distance"] = platform.quality().shadow_distance;
  d["gui"] = gui_items(world.gui().items());
  tidy_numbers(d);
  return d;
}

// "Renderer.materials.1" steps into the object Renderer, its list materials, then index 1. The
// result points into `dump`, so it is valid while that lives unchanged.
const Dump* dump_value(const Dump& dump, std::string_view property) {
  const Dump* at = &dump;
  size_t start = 0;
  while (true) {
    size_t dot = property.find('.', start);
    std::string key(property.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (at->is_object()) {
      auto it = at->find(key);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      size_t index = 0;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
      // The whole key must be a number inside the list: "1x", "-1" and an empty key all find
      // nothing.
      if (key.empty() || ec != std::errc() || end != key.data() + key.size() || index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) return at;
    start = dot + 1;
  }
}

}  // namespace fa
