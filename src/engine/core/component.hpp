#pragma once
// Components: the parts attached to a scene object (transform, widgets, renderers,
// behaviours). The engine owns them through their object; code holds Ref<> to them.
#include <memory>
#include <string>

#include "engine/core/ref.hpp"

namespace eng {

class Component;
class SceneObject;
class World;

// Which hooks a behaviour type implements; the frame loop calls only those.
enum Hook : unsigned {
  kHookActivated = 1u << 0,
  kHookStartUp = 1u << 1,
  kHookPerFrame = 1u << 2,
  kHookLatePerFrame = 1u << 3,
  kHookAfterCameraDraw = 1u << 4,
  kHookGuiPass = 1u << 5,
  kHookDestroyed = 1u << 6,
};

// What the engine knows about a component type without the registry: its name, how to
// copy one (for copies of templates), and its hooks.
struct ComponentKind {
  const char* name;
  std::unique_ptr<Component> (*clone)(const Component&);
  unsigned hooks;
  bool is_behaviour;
  bool simulated;  // advanced by the frame loop (particles, animation, audio)
};

class Component {
 public:
  Component() = default;
  // A copy belongs to no object yet and has a liveness of its own.
  Component(const Component&) : life_(std::make_shared<const int>(0)) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *owner_; }
  World& world() const;
  const ComponentKind& kind() const { return *kind_; }
  const char* type_name() const { return kind_->name; }
  LifeWatch life() const { return life_; }
  bool alive() const { return life_ != nullptr; }

  // For the engine's own component kinds: the object became active in the hierarchy, and
  // one frame's worth of simulation (only for kinds marked `simulated`).
  virtual void became_active() {}
  virtual void advance(double /*seconds*/) {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  const ComponentKind* kind_ = nullptr;
  LifeToken life_ = std::make_shared<const int>(0);
};

}  // namespace eng
