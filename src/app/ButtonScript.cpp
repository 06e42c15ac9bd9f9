/*
 * Passes a click on to the event's callbacks, handing over the world's log for their errors.
 */
#include "app/ButtonScript.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void ButtonScript::OnClick() { onInteract.invoke(world().log()); }

void register_ButtonScript(eng::Registry& r) {
  r.add<ButtonScript>().field("onInteract", &ButtonScript::onInteract).operation("OnClick", &ButtonScript::OnClick);
}

}  // namespace fa
