#pragma once
// Finding objects by the paths that scene files and session scripts write, with the
// engine's path search. Unlike the engine's look-ups these also find inactive objects, and
// a segment "#N" means child N of the object before it ("canvas_totale/#19/#2").
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace fa {

// The object at `path` from a root of `scene` (a leading "/" is allowed; a first segment
// "#N" is root N); nullptr when none. Inside a scene being built the first match in scene
// order is the one meant.
eng::SceneObject* find_in_scene(const eng::Scene& scene, std::string_view path);

// A name or path among the loaded scenes, as the engine's look-ups read it (the first
// segment names any object, a leading "/" anchors it at a root), inactive objects too; a
// first segment "#N" is root N of the scene loaded last (of every loaded scene's roots in
// turn, when anchored). When several objects match, an active one wins, then the first
// created.
eng::SceneObject* find_loaded(const eng::World& world, std::string_view path);

}  // namespace fa
