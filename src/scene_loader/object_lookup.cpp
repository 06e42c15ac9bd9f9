#include "scene_loader/object_lookup.hpp"

#include <charconv>
#include <string>
#include <vector>

namespace fa {

std::optional<long> child_index_segment(std::string_view segment) {
  if (segment.size() < 2 || segment[0] != '#') return std::nullopt;
  long n = 0;
  auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), n);
  if (ec != std::errc() || end != segment.data() + segment.size() || n < 0) return std::nullopt;
  return n;
}

namespace {

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

bool matches(const eng::SceneObject& o, std::string_view segment) { return o.name() == segment; }

// Depth-first through every way the segments from `i` on can be read below `o`; records
// the first match and the first active match.
struct Search {
  const std::vector<std::string_view>& segments;
  bool prefer_active = false;
  eng::SceneObject* first = nullptr;
  eng::SceneObject* first_active = nullptr;

  void from(eng::SceneObject* o, size_t i) {
    if (first_active || (first && !prefer_active)) return;
    if (i == segments.size()) {
      if (!first) first = o;
      if (o->active()) first_active = o;
      return;
    }
    if (auto n = child_index_segment(segments[i])) {
      if (*n < o->child_count()) from(o->children()[static_cast<size_t>(*n)], i + 1);
      return;
    }
    for (eng::SceneObject* c : o->children())
      if (matches(*c, segments[i])) from(c, i + 1);
  }
  void among(const std::vector<eng::SceneObject*>& candidates) {
    if (auto n = child_index_segment(segments[0])) {
      if (*n < static_cast<long>(candidates.size())) from(candidates[static_cast<size_t>(*n)], 1);
      return;
    }
    for (eng::SceneObject* c : candidates)
      if (matches(*c, segments[0])) from(c, 1);
  }
  eng::SceneObject* result() const { return first_active ? first_active : first; }
};

bool well_formed(const std::vector<std::string_view>& segments) {
  for (auto s : segments)
    if (s.empty()) return false;
  return true;
}

}  // namespace

eng::SceneObject* find_in_scene(const eng::Scene& scene, std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto segments = split(path);
  if (!well_formed(segments)) return nullptr;
  // Inside one scene being built the first match in scene order is the one meant.
  Search s{segments};
  s.among(scene.roots);
  return s.first;
}

eng::SceneObject* find_loaded(const eng::World& world, std::string_view path) {
  bool anchored = !path.empty() && path.front() == '/';
  if (anchored) path.remove_prefix(1);
  auto segments = split(path);
  if (!well_formed(segments)) return nullptr;
  Search s{segments, true};
  const auto& loaded = const_cast<eng::World&>(world).scenes().loaded();
  if (anchored || child_index_segment(segments[0])) {
    std::vector<eng::SceneObject*> roots;
    if (anchored)
      for (auto& scene : loaded) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    else if (!loaded.empty())
      roots = loaded.back()->roots;
    s.among(roots);
    return s.result();
  }
  std::vector<eng::SceneObject*> named;
  for (eng::SceneObject* o : world.objects_named(segments[0]))
    for (auto& scene : loaded)
      if (o->scene() == scene.get()) named.push_back(o);
  for (eng::SceneObject* o : named) s.from(o, 1);
  return s.result();
}

}  // namespace fa
