/*
 * Owns the scene objects and keeps the indexes by name and tag, the activity flags and the
 * deferred freeing of destroyed objects. Creation enters an object in the tree and indexes;
 * destruction takes it out at once but parks its memory in a graveyard until flush_destroyed.
 * Activity changes settle the flags of a whole subtree first and run the behaviours' activation
 * hooks afterwards, so hooks see a consistent tree and may change it.
 */
#include "engine/core/world.hpp"

#include <algorithm>

#include "engine/components/camera.hpp"
#include "engine/core/object_path.hpp"

namespace eng {

World::World(WorldOptions options)
    : options_(options), frame_time_(options.frame_time), random_(options.seed), scenes_(*this) {}

World::~World() = default;

double World::time_since_scene_load() const { return time_ - scenes_.active_scene_load_time(); }

// ---- objects ---------------------------------------------------------------------------

SceneObject& World::create_object(std::string name, SceneObject* parent, Scene* scene) {
  // A parent's scene overrides the one passed in. Without either, a scene being built takes
  // precedence over the active one, so objects made by a builder land in the scene under
  // construction.
  if (parent) scene = parent->scene();
  if (!scene) scene = building_ ? building_ : scenes_.active_scene();
  if (!scene) missing("no loaded scene to create '" + name + "' in");
  uint64_t id = next_id_++;
  auto owned = std::make_unique<SceneObject>(*this, name, id);
  SceneObject& o = *owned;
  objects_[id] = std::move(owned);
  by_name_[o.name()].push_back(&o);
  o.scene_ = scene;
  o.parent_ = parent;
  if (parent)
    parent->adopt(o);
  else
    scene->roots.push_back(&o);
  // The flag is set without running hooks, as the object has just its transform so far. Components
  // added later are handled in on_component_attached.
  o.active_in_hierarchy_ = o.active_self_ && (parent ? parent->active() : scene->activated);
  structure_dirty_ = true;
  return o;
}

SceneObject& World::copy(const SceneObject& original) {
  // The copy becomes a root of the active scene, wherever the original sits, which is why the
  // original's world values become the copy's local ones below.
  Scene* scene = scenes_.active_scene();
  if (!scene) missing("no loaded scene to copy '" + original.name() + "' into");
  SceneObject& root = copy_tree(original, nullptr, scene);
  root.transform().set_local_position(original.transform().world_position());
  root.transform().set_local_rotation(original.transform().world_rotation());
  root.transform().set_local_scale(original.transform().lossy_scale());
  // Built inactive so that nothing ran half-made; now it takes the original's flag.
  root.active_self_ = original.active_self();
  // The activation hooks of the copied behaviours run here, once the whole tree and all its
  // components exist.
  on_hierarchy_changed(root);
  return root;
}

SceneObject& World::copy_tree(const SceneObject& original, SceneObject* parent, Scene* scene) {
  SceneObject& o = create_object(original.name(), parent, scene);
  if (!parent)
    o.active_self_ = false, o.active_in_hierarchy_ = false;
  else
    o.active_self_ = original.active_self(), o.active_in_hierarchy_ = false;
  if (!original.tag().empty()) o.set_tag(original.tag());
  o.layer_ = original.layer_;
  Transform& t = o.transform();
  t.set_local_position(original.transform().local_position());
  t.set_local_rotation(original.transform().local_rotation());
  t.set_local_scale(original.transform().local_scale());
  // Component 0 is the transform the constructor already made; its values are copied above. A
  // component whose clone comes back empty is left out of the copy.
  for (size_t i = 1; i < original.components().size(); ++i) {
    const Component& c = *original.components()[i];
    if (auto clone = c.kind().clone(c)) o.attach(std::move(clone), c.kind());
  }
  for (SceneObject* child : original.children()) copy_tree(*child, &o, scene);
  return o;
}

void World::destroy(SceneObject& object) {
  if (!object.alive()) return;
  // The list is gathered before any hook runs, inactive objects included, because a hook may alter
  // the tree. For the same reason each behaviour is checked again just before its own hook.
  std::vector<Behaviour*> behaviours = object.find_in_subtree<Behaviour>(true);
  for (Behaviour* b : behaviours)
    if (b->alive() && (b->kind().hooks & kHookDestroyed)) guarded(b, "destruction hook", [b] { b->destroyed(); });
  // A destruction hook may itself have destroyed this object, and then its links and indexes are
  // already dealt with.
  if (!object.alive()) return;
  if (object.parent_)
    object.parent_->disown(object);
  else
    std::erase(object.scene_->roots, &object);
  object.parent_ = nullptr;
  destroy_tree(object);
  structure_dirty_ = true;
}

void World::destroy_tree(SceneObject& o) {
  // Children go first and are not taken out of children_, so this loop's list stays unchanged.
  // Only the top object is unlinked, by destroy.
  for (SceneObject* c : o.children_) destroy_tree(*c);
  for (auto& c : o.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) sequences_.cancel(*b);
    // Dropping the life tokens makes the object and its components count as dead at once, though
    // their memory remains until the flush.
    c->life_.reset();
  }
  o.active_in_hierarchy_ = false;
  o.life_.reset();
  // This relies on the name and tag still being the ones the object was indexed under.
  unindex(o);
  auto it = objects_.find(o.id());
  if (it != objects_.end()) {
    // The memory is kept because code further up the call stack, such as a hook that destroyed its
    // own object, may still be using it.
    graveyard_.push_back(std::move(it->second));
    objects_.erase(it);
  }
}

void World::unindex(SceneObject& o) {
  auto drop = [&o](Index& index, const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, &o);
    if (it->second.empty()) index.erase(it);
  };
  drop(by_name_, o.name());
  if (!o.tag().empty()) drop(by_tag_, o.tag());
}

void World::destroy_scene_objects(Scene& scene) {
  // A copy is walked, since destroy erases each root from the scene's own list.
  auto roots = scene.roots;
  for (SceneObject* r : roots) destroy(*r);
}

void World::flush_destroyed() {
  // Slots hold raw pointers to their owning behaviours, so the ended ones are dropped before the
  // graveyard frees those owners.
  sequences_.compact();
  graveyard_.clear();
  scenes_.flush();
}

void World::on_renamed(SceneObject& o, const std::string& old_name) {
  // The object already carries its new name here, so the old entry can be found only through
  // old_name. It joins the end of the new name's list, behind objects that had the name earlier,
  // and look-ups try those first.
  auto it = by_name_.find(old_name);
  if (it != by_name_.end()) {
    std::erase(it->second, &o);
    if (it->second.empty()) by_name_.erase(it);
  }
  by_name_[o.name()].push_back(&o);
}

void World::on_retagged(SceneObject& o, const std::string& old_tag) {
  // Untagged objects are not indexed, so an empty tag on either side means there is nothing to
  // remove or add.
  if (!old_tag.empty()) {
    auto it = by_tag_.find(old_tag);
    if (it != by_tag_.end()) {
      std::erase(it->second, &o);
      if (it->second.empty()) by_tag_.erase(it);
    }
  }
  if (!o.tag().empty()) by_tag_[o.tag()].push_back(&o);
}

// ---- activity --------------------------------------------------------------------------

void World::update_hierarchy(SceneObject& o, bool parent_active, std::vector<Behaviour*>& newly_active) {
  // An object whose own flag is set under an inactive parent comes out false. Hooks are queued
  // only when this result differs from the stored one, so switching a flag below an inactive
  // ancestor runs none.
  bool now = o.active_self_ && parent_active && o.alive();
  if (now != o.active_in_hierarchy_) {
    o.active_in_hierarchy_ = now;
    for (auto& c : o.components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!now) {
        if (b) sequences_.cancel(*b);
      } else if (b) {
        // Behaviours are only collected here: running a hook now could change the children_ list
        // being walked. Other components are told on the spot.
        if (b->kind().hooks & kHookActivated) newly_active.push_back(b);
      } else {
        c->became_active();
      }
    }
  }
  // Parents are visited before their children, so their hooks also come first in the queue.
  for (SceneObject* child : o.children_) update_hierarchy(*child, now, newly_active);
}

void World::on_hierarchy_changed(SceneObject& root) {
  bool parent_active = root.parent_ ? root.parent_->active() : (root.scene_ && root.scene_->activated);
  std::vector<Behaviour*> newly;
  update_hierarchy(root, parent_active, newly);
  structure_dirty_ = true;
  for (Behaviour* b : newly)
    if (b->alive() && b->object().active()) guarded(b, "activation hook", [b] { b->activated(); });
}

void World::activate_scene(Scene& scene) {
  // The flag is set before any hook runs, because a root that a hook creates in this scene takes
  // its activity from it.
  scene.activated = true;
  std::vector<Behaviour*> newly;
  for (SceneObject* r : scene.roots) update_hierarchy(*r, true, newly);
  structure_dirty_ = true;
  for (Behaviour* b : newly)
    if (b->alive() && b->object().active()) guarded(b, "activation hook", [b] { b->activated(); });
}

void World::on_component_attached(SceneObject& o, Component& c) {
  structure_dirty_ = true;
  // On an inactive object nothing runs yet; update_hierarchy gives the component its activation
  // when the object becomes active.
  if (!o.active()) return;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->kind().hooks & kHookActivated) guarded(b, "activation hook", [b] { b->activated(); });
  } else {
    c.became_active();
  }
}

// ---- look-ups --------------------------------------------------------------------------

const std::vector<SceneObject*>& World::objects_named(std::string_view name) const {
  static const std::vector<SceneObject*> none;
  auto it = by_name_.find(name);
  return it == by_name_.end() ? none : it->second;
}

Ref<SceneObject> World::find(std::string_view name_or_path) const {
  return Ref<SceneObject>::at_path(find_object(name_or_path), name_or_path);
}

SceneObject* World::find_object(std::string_view name_or_path) const {
  // A plain name, the common look-up, needs no walk.
  if (name_or_path.find('/') == std::string_view::npos) {
    // Objects stand in the order they took the name, so among several active ones the earliest is
    // returned, and inactive ones are passed over.
    for (SceneObject* o : objects_named(name_or_path))
      if (o->active()) return o;
    return nullptr;
  }
  PathSearch search(name_or_path, {});
  if (!search.well_formed()) return nullptr;
  for (SceneObject* o : objects_named(search.first_segment())) {
    // An anchored path may start only at a root, so objects that have a parent are skipped as
    // starting points.
    if (search.anchored() && o->parent()) continue;
    search.from(*o);
    if (search.done()) break;
  }
  return search.result();
}

Ref<SceneObject> World::find_tagged(std::string_view tag) const {
  SceneObject* found = nullptr;
  // As with names, the active object that received the tag earliest wins.
  if (auto it = by_tag_.find(tag); it != by_tag_.end())
    for (SceneObject* o : it->second)
      if (!found && o->active()) found = o;
  return Ref<SceneObject>::tagged(found, tag);
}

Camera* World::main_camera() const {
  // Scenes are searched in loading order and inactive subtrees are skipped. The first enabled
  // camera marked main wins; the result is null when there is none.
  for (auto& scene : scenes_.loaded())
    for (SceneObject* r : scene->roots)
      for (Camera* c : r->find_in_subtree<Camera>(false))
        if (c->main && c->enabled) return c;
  return nullptr;
}

}  // namespace eng
