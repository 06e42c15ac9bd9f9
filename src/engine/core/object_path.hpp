#pragma once
// Reading a path of scene objects ("Canvas_Pianeti/MainMenu": the last segment names the
// object, each earlier one its parent in turn; a leading "/" anchors the first segment at a
// scene root). The engine's look-ups read paths among active objects; the scene loader and
// session scripts read them with more reach: inactive objects, and "#N" for child N.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

struct PathRules {
  enum class Reach {
    active,        // only objects active in the hierarchy (the engine's look-ups)
    active_first,  // any object; an active match wins over an earlier inactive one
    any,           // any object; the first match wins
  };
  Reach reach = Reach::active;
  bool child_indices = false;  // a segment "#N" is child N of the object before it
};

// N for a segment "#N"; nothing for a plain name.
std::optional<long> child_index_segment(std::string_view segment);

// One search for the object a path names. The caller offers the objects the first segment
// may name (`from`, `among`); the search walks the rest of the path below them, trying
// every same-named child in turn, in scene order.
class PathSearch {
 public:
  PathSearch(std::string_view path, PathRules rules);

  // False for an empty path or segment ("", "a/", "a//b").
  bool well_formed() const { return well_formed_; }
  bool anchored() const { return anchored_; }
  std::string_view first_segment() const { return first_segment_; }
  // N when the first segment is "#N" and child indices are read.
  std::optional<long> first_index() const;

  // `o` stands for the first segment (its name was matched by the caller).
  void from(SceneObject& o);
  // The first segment read among these siblings, by name or as "#N".
  void among(const std::vector<SceneObject*>& siblings);
  // Nothing later can change the result.
  bool done() const;
  SceneObject* result() const { return first_active_ ? first_active_ : first_; }

 private:
  bool enters(const SceneObject& o) const;
  void walk(SceneObject& o, size_t pos);
  void offer(SceneObject& o);

  std::string_view path_;
  PathRules rules_;
  bool anchored_ = false;
  bool well_formed_ = false;
  std::string_view first_segment_;
  size_t rest_ = 0;  // where the second segment starts; npos when there is none
  SceneObject* first_ = nullptr;
  SceneObject* first_active_ = nullptr;
};

}  // namespace eng
