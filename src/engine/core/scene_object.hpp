#pragma once
// A scene object: name, optional tag, own active flag, a place in the object tree, and an
// ordered list of components whose first is its transform. Objects are created and
// destroyed through the World, which owns them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/error.hpp"
#include "engine/core/kind.hpp"
#include "engine/core/transform.hpp"

namespace eng {

struct Scene;

class SceneObject {
 public:
  // How messages name what a reference to an object expects.
  static constexpr const char* referent_name = "scene object";
  SceneObject(World& world, std::string name, uint64_t id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);

  // Which cameras draw the object's own renderers: a camera draws it when the layer's bit
  // is set in its culling mask. Layers are numbered 0 to 31; new objects are on layer 0.
  static constexpr int kLayerCount = 32;
  int layer() const { return layer_; }
  // Raises MissingError for a layer outside 0 to 31.
  void set_layer(int layer);

  bool active_self() const { return active_self_; }
  // Own flag set and every ancestor active, in a loaded, activated scene.
  bool active() const { return active_in_hierarchy_; }
  void set_active(bool active);

  SceneObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: a root of its scene), at the end of the
  // children; keeps its world position, rotation and scale when asked.
  void set_parent(SceneObject* parent, bool keep_world = true);
  long child_count() const { return static_cast<long>(children_.size()); }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Child by index; raises MissingError naming the object when there is none.
  SceneObject& child(long index) const;
  // Direct child by exact name, active or not (the first in child order when names
  // repeat); empty when there is none.
  Ref<SceneObject> child_named(std::string_view name) const;
  // Every direct child named exactly `name`, active or not, in child order.
  std::span<SceneObject* const> children_named(std::string_view name) const;
  long sibling_index() const;

  Transform& transform() const { return static_cast<Transform&>(*components_.front()); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... A>
  T& add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c), kind_of<T>());
    return ref;
  }
  // Attaches a component made elsewhere (by the registry's factory or a copy).
  Component& attach(std::unique_ptr<Component> c, const ComponentKind& kind);

  template <class T>
  T* find() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T; raises MissingError when there is none.
  template <class T>
  T& get() const {
    if (T* t = find<T>()) return *t;
    missing_component(T::kind);
  }
  template <class T>
  std::vector<T*> find_all() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Components of type T on this object and its descendants, in scene order.
  template <class T>
  std::vector<T*> find_in_subtree(bool include_inactive) const {
    std::vector<T*> out;
    collect<T>(out, include_inactive);
    return out;
  }
  Component* find_by_type_name(std::string_view type) const;

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }
  // "root/child/name", from the scene root down.
  std::string path() const;
  LifeWatch life() const { return life_; }
  bool alive() const { return life_ != nullptr; }

 private:
  friend class World;
  [[noreturn]] void missing_component(const char* type) const;
  // Children enter at the end and leave from anywhere; the index by name follows both.
  void adopt(SceneObject& child);
  void disown(SceneObject& child);
  void index_child(SceneObject& child);
  void unindex_child(SceneObject& child);
  template <class T>
  void collect(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active()) return;
    for (T* t : find_all<T>()) out.push_back(t);
    for (SceneObject* c : children_) c->collect<T>(out, include_inactive);
  }

  World& world_;
  uint64_t id_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<SceneObject*> children_;
  // The children by name, each list in child order: a look-up by name costs the same
  // however many siblings there are. Children are only ever appended, so the number an
  // object gets when it joins orders each list without a walk of the children.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> children_by_name_;
  uint64_t next_child_number_ = 0;
  uint64_t child_number_ = 0;  // place among the parent's children, growing in child order
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_ = std::make_shared<const int>(0);
};

// Activates every direct child of `parent` named exactly `name` and deactivates every
// other one, walking by index while the index is below the current number of children.
void show_only_children_named(SceneObject& parent, std::string_view name);

}  // namespace eng
