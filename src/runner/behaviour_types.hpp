#pragma once
// Every subsystem's behaviours in the type registry, as the scene files name them.

namespace fa {

// Registers the engine's components and every subsystem's behaviours (idempotent).
void register_all_types();

}  // namespace fa
