/*
 * Hands one registry to the register functions of sixteen science behaviours, so that a single
 * call makes them all available.
 */
#include "lessons/science/register_science.hpp"

#include "engine/core/registry.hpp"
#include "lessons/science/JustRotate.hpp"
#include "lessons/science/LightBeamsControlScript.hpp"
#include "lessons/science/LookAtBehaviour.hpp"
#include "lessons/science/LookAtCameraBehaviour.hpp"
#include "lessons/science/Radici.hpp"
#include "lessons/science/RayBehavior.hpp"
#include "lessons/science/RotateBehaviour.hpp"
#include "lessons/science/ScrollBehaviour.hpp"
#include "lessons/science/cartello.hpp"
#include "lessons/science/ciclo_fasi.hpp"
#include "lessons/science/fotosintesi.hpp"
#include "lessons/science/line_anatomy.hpp"
#include "lessons/science/mondo_color.hpp"
#include "lessons/science/regioni_ita.hpp"
#include "lessons/science/st_materia.hpp"
#include "lessons/science/start_end.hpp"

namespace fa {

// Nothing is passed from one call to the next; they share just `r`. To add a behaviour to this
// group, include its header above and call its register function here, since including the header
// alone registers nothing.
void register_science(eng::Registry& r) {
  register_st_materia(r);
  register_ciclo_fasi(r);
  register_fotosintesi(r);
  register_Radici(r);
  register_regioni_ita(r);
  register_mondo_color(r);
  register_line_anatomy(r);
  register_cartello(r);
  register_start_end(r);
  register_LightBeamsControlScript(r);
  register_RayBehavior(r);
  register_LookAtBehaviour(r);
  register_LookAtCameraBehaviour(r);
  register_RotateBehaviour(r);
  register_JustRotate(r);
  register_ScrollBehaviour(r);
}

}  // namespace fa
