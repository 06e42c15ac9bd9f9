#pragma once
// The engine's own component kinds in the type registry.
namespace eng {
class Registry;
// The engine's own component kinds with their scene fields.
void register_engine_components(Registry& r);
}  // namespace eng
