/*
 * Hands one registry to each behaviour's own register function in turn, so a single call covers
 * the whole group.
 */
#include "app/register_app.hpp"

#include "app/ApplicationManager.hpp"
#include "app/ButtonScript.hpp"
#include "app/PanelAnimator.hpp"
#include "app/audio_on_off.hpp"
#include "app/change_scena.hpp"
#include "app/close.hpp"
#include "app/example.hpp"
#include "app/fade.hpp"
#include "app/loadingbar.hpp"
#include "app/start.hpp"
#include "app/text_anima.hpp"
#include "engine/core/registry.hpp"

namespace fa {

// A behaviour added to this group needs its include above and a call here; nothing in this
// function discovers it.
void register_app(eng::Registry& r) {
  register_start(r);
  register_example(r);
  register_loadingbar(r);
  register_close(r);
  register_change_scena(r);
  register_ApplicationManager(r);
  register_PanelAnimator(r);
  register_text_anima(r);
  register_fade(r);
  register_ButtonScript(r);
  register_audio_on_off(r);
}

}  // namespace fa
