/*
 * Hands the one global registry to each subsystem's register function in turn; object_dump later
 * reads component fields through that same registry, so this has to run before it.
 */
#include "runner/behaviour_types.hpp"

#include "app/register_app.hpp"
#include "ar/register_ar.hpp"
#include "capture/register_capture.hpp"
#include "display/register_display.hpp"
#include "engine/core/registry.hpp"
#include "lessons/geometry/register_geometry.hpp"
#include "lessons/science/register_science.hpp"
#include "lessons/solar/register_solar.hpp"

namespace fa {

void register_all_types() {
  eng::Registry& r = eng::Registry::global();
  register_app(r);
  register_ar(r);
  register_solar(r);
  register_science(r);
  register_geometry(r);
  register_capture(r);
  register_display(r);
}

}  // namespace fa
