#include "ar/tracking.hpp"

#include "app/booklet.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {

// The overlay's child after the pages' groups is shared by all pages; its child 2 is the
// "point at a page" hint.
constexpr int kSharedGroup = booklet::kPageCount;
constexpr int kHint = 2;

}  // namespace

bool is_recognised(eng::TrackingStatus status) {
  return status == eng::TrackingStatus::detected || status == eng::TrackingStatus::tracked ||
         status == eng::TrackingStatus::extended;
}

void tracking::start_up() {
  mTrackableBehaviour = object().find<eng::ImageTarget>();
  if (!mTrackableBehaviour) return;
  // The handler lives as long as the target; it checks that this behaviour still does.
  auto handler = [self = eng::Ref<tracking>(this)](eng::TrackingStatus previous, eng::TrackingStatus current) {
    if (self) self->status_changed(previous, current);
  };
  world().platform().tracker().register_status_handler(*this, *mTrackableBehaviour, handler);
}

void tracking::status_changed(eng::TrackingStatus, eng::TrackingStatus current) {
  if (is_recognised(current)) OnTrackingFound();
}

void tracking::OnTrackingFound() {
  int i = booklet::page_index(mTrackableBehaviour->target_name);
  if (i < 0) return;
  eng::SceneObject& overlay = canvas_totale->object();
  overlay.child(kSharedGroup).child(kHint).set_active(false);
  overlay.child(i).set_active(true);
  Target[i]->object().child(0).set_active(true);
  track(i);
}

void tracking::track(int pi) {
  eng::SceneObject& overlay = canvas_totale->object();
  for (int j = 0; j < booklet::kPageCount; ++j) {
    if (j == pi) continue;
    overlay.child(j).set_active(false);
    Target[j]->object().child(0).set_active(false);
  }
}

void register_tracking(eng::Registry& r) {
  r.add<tracking>()
      .state("mTrackableBehaviour", &tracking::mTrackableBehaviour)
      .field("Target", &tracking::Target)
      .field("canvas_totale", &tracking::canvas_totale);
}

}  // namespace fa
