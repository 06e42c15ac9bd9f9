/*
 * Keeps a scene object's links, child index and component list in step with one another, and tells
 * the World about changes that affect its own look-ups or activity. Tree edits go through adopt
 * and disown, which maintain the ordered child list together with the lists by name. Renaming,
 * retagging, activating, reparenting and attaching finish the local change first and then call the
 * World, whose hooks may run before the call returns.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace eng {

World& Component::world() const { return owner_->world(); }

SceneObject::SceneObject(World& world, std::string name, uint64_t id) : world_(world), id_(id), name_(std::move(name)) {
  // The transform is placed directly rather than through attach, so the World gets no attachment
  // notice for it. It must stay at the front, because transform() casts the first component
  // without checking.
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  t->kind_ = &kind_of<Transform>();
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::set_name(std::string name) {
  // The index is keyed by the child's current name, so the entry has to go before name_ changes;
  // afterwards the look-up would use the new key and leave the old entry behind.
  if (parent_) parent_->unindex_child(*this);
  std::string old = std::move(name_);
  name_ = std::move(name);
  if (parent_) parent_->index_child(*this);
  world_.on_renamed(*this, old);
}

void SceneObject::set_tag(std::string tag) {
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  world_.on_retagged(*this, old);
}

void SceneObject::set_layer(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    missing("layer " + std::to_string(layer) + " of '" + name_ + "' is not one of 0 to " +
            std::to_string(kLayerCount - 1));
  layer_ = layer;
}

void SceneObject::set_active(bool active) {
  if (active_self_ == active || !alive()) return;
  active_self_ = active;
  world_.on_hierarchy_changed(*this);
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_ || !alive()) return;
  // The walk goes up from the new parent and also catches the object itself as parent. It comes
  // before any link is touched, so a refusal leaves the tree as it was.
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) missing("cannot make '" + name_ + "' a child of its own descendant");
  // World values derive from the parent chain, so they are read while the old parent is still
  // linked.
  Vec3 pos = transform().world_position();
  Quat rot = transform().world_rotation();
  Vec3 scale = transform().lossy_scale();

  if (parent_)
    parent_->disown(*this);
  else
    std::erase(scene_->roots, this);
  parent_ = parent;
  if (parent) {
    scene_ = parent->scene_;
    parent->adopt(*this);
  } else {
    scene_->roots.push_back(this);
  }
  if (keep_world) {
    transform().set_world_position(pos);
    transform().set_world_rotation(rot);
    // Dividing by the parent's scale gives the local one: a world scale of 6 under a parent scaled
    // 2 becomes 3. On an axis where the parent's scale is 0 the world value is used as it is,
    // avoiding a division by zero.
    Vec3 ps = parent ? parent->transform().lossy_scale() : Vec3(1);
    transform().set_local_scale(
        {ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y, ps.z ? scale.z / ps.z : scale.z});
  }
  world_.on_hierarchy_changed(*this);
}

SceneObject& SceneObject::child(long index) const {
  if (index < 0 || index >= child_count())
    missing("child " + std::to_string(index) + " of '" + name_ + "' (it has " + std::to_string(child_count()) + ")");
  return *children_[static_cast<size_t>(index)];
}

Ref<SceneObject> SceneObject::child_named(std::string_view name) const {
  auto named = children_named(name);
  if (named.empty()) return nullptr;
  return named.front();
}

// The span views the index's own storage, so adding, removing or renaming a child can invalidate
// it.
std::span<SceneObject* const> SceneObject::children_named(std::string_view name) const {
  auto it = children_by_name_.find(name);
  if (it == children_by_name_.end()) return {};
  return it->second;
}

void SceneObject::adopt(SceneObject& child) {
  // Numbers are not reused, so a child that leaves and comes back sorts last, matching its place
  // in children_.
  child.child_number_ = next_child_number_++;
  children_.push_back(&child);
  index_child(child);
}

void SceneObject::disown(SceneObject& child) {
  std::erase(children_, &child);
  unindex_child(child);
}

void SceneObject::index_child(SceneObject& child) {
  auto& named = children_by_name_[child.name_];
  auto before = [](const SceneObject* a, const SceneObject* b) { return a->child_number_ < b->child_number_; };
  // A renamed child keeps its number and may belong in the middle: number 3 joining a list of 1
  // and 5 lands between them.
  named.insert(std::upper_bound(named.begin(), named.end(), &child, before), &child);
}

void SceneObject::unindex_child(SceneObject& child) {
  auto it = children_by_name_.find(child.name_);
  if (it == children_by_name_.end()) return;
  std::erase(it->second, &child);
  if (it->second.empty()) children_by_name_.erase(it);
}

Component& SceneObject::attach(std::unique_ptr<Component> c, const ComponentKind& kind) {
  Component& ref = *c;
  // Owner and kind are set before the World is told, since it may run the activation hook at once.
  c->owner_ = this;
  c->kind_ = &kind;
  components_.push_back(std::move(c));
  world_.on_component_attached(*this, ref);
  return ref;
}

Component* SceneObject::find_by_type_name(std::string_view type) const {
  for (auto& c : components_)
    if (type == c->type_name()) return c.get();
  return nullptr;
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void SceneObject::missing_component(const char* type) const {
  missing(std::string("no ") + type + " on '" + name_ + "'");
}

void show_only_children_named(SceneObject& parent, std::string_view name) {
  // Switching a child can run hooks that add or remove children, so the count is read again on
  // each pass.
  for (long i = 0; i < parent.child_count(); ++i) {
    SceneObject& child = parent.child(i);
    child.set_active(child.name() == name);
  }
}

}  // namespace eng
