#pragma once
// The solar system lesson's behaviours in the type registry.
namespace eng {
class Registry;
}
namespace fa {
// Registers every behaviour of this subsystem with its fields and operations.
void register_solar(eng::Registry& r);
}  // namespace fa
