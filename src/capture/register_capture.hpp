#pragma once
// The capture behaviours in the type registry.
namespace eng {
class Registry;
}
namespace fa {
// Registers every behaviour of this subsystem with its fields and operations.
void register_capture(eng::Registry& r);
}  // namespace fa
