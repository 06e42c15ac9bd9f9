#pragma once
// The display rig's behaviours in the type registry.
namespace eng {
class Registry;
}
namespace fa {
// Registers every behaviour of this subsystem with its fields and operations.
void register_display(eng::Registry& r);
}  // namespace fa
