/*
 * Passes one registry to the register function of each geometry behaviour in turn; a behaviour
 * added to this group needs its own call here.
 */
#include "lessons/geometry/register_geometry.hpp"

#include "engine/core/registry.hpp"
#include "lessons/geometry/angle.hpp"
#include "lessons/geometry/change_mat_geo.hpp"
#include "lessons/geometry/geometria_4a.hpp"
#include "lessons/geometry/line.hpp"
#include "lessons/geometry/linea.hpp"

namespace fa {

void register_geometry(eng::Registry& r) {
  register_angle(r);
  register_line(r);
  register_linea(r);
  register_geometria_4a(r);
  register_change_mat_geo(r);
}

}  // namespace fa
