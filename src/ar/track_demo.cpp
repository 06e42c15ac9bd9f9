/*
 * Turns recognition of one image target into fixed edits of the overlay. start_up registers a
 * handler that passes status changes to status_changed, which calls OnTrackingFound for recognised
 * ones. Overlay parts are reached by child position, so their order matters.
 */
#include "ar/track_demo.hpp"

#include "ar/tracking.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {
// The subject's colour on the header bar: (31, 152, 255, 255) in 8-bit channels.
const eng::Color kGeografia{31 / 255.0f, 152 / 255.0f, 1.0f, 1.0f};
}  // namespace

void track_demo::start_up() {
  mTrackableBehaviour = object().find<eng::ImageTarget>();
  // Without a target no handler is registered, so the tracker never reaches the dereference in
  // OnTrackingFound.
  if (!mTrackableBehaviour) return;
  // The handler lives as long as the target; it checks that this behaviour still does.
  auto handler = [self = eng::Ref<track_demo>(this)](eng::TrackingStatus previous, eng::TrackingStatus current) {
    if (self) self->status_changed(previous, current);
  };
  world().platform().tracker().register_status_handler(*this, *mTrackableBehaviour, handler);
}

void track_demo::status_changed(eng::TrackingStatus, eng::TrackingStatus current) {
  // Going from detected to tracked runs this again, which just writes the same values; an
  // unrecognised status does nothing.
  if (is_recognised(current)) OnTrackingFound();
}

void track_demo::OnTrackingFound() {
  if (mTrackableBehaviour->target_name != "PAG-29-30") return;
  eng::SceneObject& overlay = canvas_totale->object();
  eng::SceneObject& header = overlay.child(1);
  header.child(3).set_active(false);
  header.child(0).child(0).set_active(true);
  header.child(0).set_active(true);
  header.child(0).child(0).get<eng::Text>().set_text("GEOGRAFIA");
  header.child(0).get<eng::Image>().color = kGeografia;
  overlay.child(0).set_active(true);
}

void register_track_demo(eng::Registry& r) {
  r.add<track_demo>()
      .state("mTrackableBehaviour", &track_demo::mTrackableBehaviour)
      .field("canvas_totale", &track_demo::canvas_totale);
}

}  // namespace fa
