/*
 * Gathers the registrations of the display behaviours behind one call. Each function called here
 * adds its own behaviour type, with any fields it exposes, to the registry passed in. A further
 * behaviour joins the group through its include above and its call in the list below.
 */
#include "display/register_display.hpp"

#include "display/AspectRatioFix.hpp"
#include "display/CameraLocationTracker.hpp"
#include "display/FaceCamera.hpp"
#include "display/GetRes.hpp"
#include "display/LightingControl.hpp"
#include "display/MatchOrientation.hpp"
#include "display/MirrorMainCamera.hpp"
#include "display/RandomRotation.hpp"
#include "display/RotationConstraint.hpp"
#include "display/Rotator.hpp"
#include "display/SetChild.hpp"
#include "display/SetRes.hpp"
#include "display/SetSceneBuffer.hpp"
#include "engine/core/registry.hpp"

namespace fa {

void register_display(eng::Registry& r) {
  register_CameraLocationTracker(r);
  register_FaceCamera(r);
  register_MatchOrientation(r);
  register_MirrorMainCamera(r);
  register_AspectRatioFix(r);
  register_SetRes(r);
  register_SetSceneBuffer(r);
  register_SetChild(r);
  register_GetRes(r);
  register_LightingControl(r);
  register_RandomRotation(r);
  register_Rotator(r);
  register_RotationConstraint(r);
}

}  // namespace fa
