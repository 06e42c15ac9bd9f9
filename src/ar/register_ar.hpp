#pragma once
// The page recognition behaviours in the type registry.
namespace eng {
class Registry;
}
namespace fa {
// Registers every behaviour of this subsystem with its fields and operations.
void register_ar(eng::Registry& r);
}  // namespace fa
