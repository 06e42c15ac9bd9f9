#pragma once
// What `dump` prints and `expect` checks: an object's state (name, activity, transform and
// one entry per component, keyed by its type name, from the registry) and the app's state
// (scenes, time, what the platform was asked to do, the last GUI pass).
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace fa {

using Dump = nlohmann::ordered_json;

// The object's components after its transform, each with the key dumps and scripts name
// it by: a second component of the same type is keyed "Type#1", a third "Type#2", and so on.
std::vector<std::pair<std::string, eng::Component*>> component_keys(const eng::SceneObject& o);

Dump object_dump(const eng::SceneObject& o);
Dump app_dump(eng::World& world, const std::filesystem::path& out_dir);

// The value at PROPERTY ("active", "Text.text", "Renderer.materials.1"): object keys and
// list indices joined by '.'; nullptr when there is none.
const Dump* dump_value(const Dump& dump, std::string_view property);

// Numbers that were floats read back as the shortest decimal that gives the same float,
// so dumps show 0.3, not 0.30000001192092896.
void tidy_numbers(Dump& d);

}  // namespace fa
