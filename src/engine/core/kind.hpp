/*
 * Derives from a component type how to copy it and which hooks it overrides, and holds the answers
 * in a static ComponentKind. World::collect() reads the hook bits to list a behaviour only for
 * passes it takes part in.
 */
#pragma once
// Compile-time facts about a component type: its kind record and the hooks it implements.
#include <type_traits>

#include "engine/core/component.hpp"

namespace eng {

class Behaviour;

template <class T>
std::unique_ptr<Component> clone_component(const Component& c) {
  // Types without a copy constructor still compile here and give null.
  if constexpr (std::is_copy_constructible_v<T>)
    return std::make_unique<T>(static_cast<const T&>(c));
  else
    return nullptr;
}

template <class T>
constexpr unsigned hooks_of() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    using Base = void (Behaviour::*)();
    unsigned m = 0;
    // A pointer to an inherited member has the type of the class declaring it, so this bit stays
    // clear unless T or a class between it and Behaviour redeclares start_up.
    if constexpr (!std::is_same_v<decltype(&T::activated), Base>) m |= kHookActivated;
    if constexpr (!std::is_same_v<decltype(&T::start_up), Base>) m |= kHookStartUp;
    if constexpr (!std::is_same_v<decltype(&T::per_frame), Base>) m |= kHookPerFrame;
    if constexpr (!std::is_same_v<decltype(&T::late_per_frame), Base>) m |= kHookLatePerFrame;
    if constexpr (!std::is_same_v<decltype(&T::after_camera_draw), Base>) m |= kHookAfterCameraDraw;
    if constexpr (!std::is_same_v<decltype(&T::gui_pass), Base>) m |= kHookGuiPass;
    if constexpr (!std::is_same_v<decltype(&T::destroyed), Base>) m |= kHookDestroyed;
    return m;
  }
}

template <class T>
const ComponentKind& kind_of() {
  static const ComponentKind k{T::kind, &clone_component<T>, hooks_of<T>(), std::is_base_of_v<Behaviour, T>,
                               requires {T::simulated;
}
};  // namespace eng
return k;
}

}  // namespace eng
