/*
 * Resolves a path to a scene object by depth-first search. The constructor splits off the first
 * segment, from() and among() tie it to starting objects, walk() descends one segment per level,
 * and offer() records what the last segment reaches. Once done() holds, further starting objects
 * are ignored.
 */
#include "engine/core/object_path.hpp"

#include <charconv>
#include <tuple>
#include <utility>

#include "engine/core/scene_object.hpp"

namespace eng {

namespace {

constexpr size_t kNone = std::string_view::npos;

// The segment starting at `pos` and where the next one starts (npos after the last).
std::pair<std::string_view, size_t> segment(std::string_view path, size_t pos) {
  size_t slash = path.find('/', pos);
  if (slash == kNone) return {path.substr(pos), kNone};
  return {path.substr(pos, slash - pos), slash + 1};
}

}  // namespace

std::optional<long> child_index_segment(std::string_view segment) {
  if (segment.size() < 2 || segment[0] != '#') return std::nullopt;
  long n = 0;
  auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), n);
  // "#12" gives 12, while "#1x", "#-1" and a number too large for long count as plain names.
  if (ec != std::errc() || end != segment.data() + segment.size() || n < 0) return std::nullopt;
  return n;
}

PathSearch::PathSearch(std::string_view path, PathRules rules) : rules_(rules) {
  anchored_ = !path.empty() && path.front() == '/';
  if (anchored_) path.remove_prefix(1);
  // This is a view, so the caller's text must outlive the search.
  path_ = path;
  // One leading slash is already gone, so "/a" passes and "//a" does not.
  well_formed_ = !path.empty() && path.back() != '/' && path.front() != '/' && path.find("//") == kNone;
  // For "a/b/c" rest_ is 2; walk() then reads "b" with next at 4, and "c" with next at npos.
  std::tie(first_segment_, rest_) = segment(path, 0);
}

std::optional<long> PathSearch::first_index() const {
  return rules_.child_indices ? child_index_segment(first_segment_) : std::nullopt;
}

bool PathSearch::done() const {
  // An inactive match does not end this search; it stays in first_ as the fallback.
  if (rules_.reach == PathRules::Reach::active_first) return first_active_ != nullptr;
  return first_ != nullptr;
}

bool PathSearch::enters(const SceneObject& o) const { return rules_.reach != PathRules::Reach::active || o.active(); }

void PathSearch::from(SceneObject& o) {
  if (well_formed_ && !done() && enters(o)) walk(o, rest_);
}

void PathSearch::among(const std::vector<SceneObject*>& siblings) {
  if (auto n = first_index()) {
    if (*n < static_cast<long>(siblings.size())) from(*siblings[static_cast<size_t>(*n)]);
    return;
  }
  for (SceneObject* o : siblings)
    if (o->name() == first_segment_) from(*o);
}

void PathSearch::walk(SceneObject& o, size_t pos) {
  if (done()) return;
  if (pos == kNone) return offer(o);
  auto [name, next] = segment(path_, pos);
  if (rules_.child_indices)
    if (auto n = child_index_segment(name)) {
      if (*n < o.child_count() && enters(*o.children()[static_cast<size_t>(*n)]))
        walk(*o.children()[static_cast<size_t>(*n)], next);
      // An index out of range ends this branch rather than falling back to a child literally named
      // "#3".
      return;
    }
  for (SceneObject* c : o.children_named(name)) {
    if (!enters(*c)) continue;
    walk(*c, next);
    if (done()) return;
  }
}

void PathSearch::offer(SceneObject& o) {
  if (!first_) first_ = &o;
  if (rules_.reach == PathRules::Reach::active_first && !first_active_ && o.active()) first_active_ = &o;
}

}  // namespace eng
