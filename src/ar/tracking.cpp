#include "ar/tracking.hpp"

#include <array>
#include <string_view>

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {

constexpr std::array<std::string_view, tracking::kPageCount> kPages = {
    "PAG-03-04", "PAG-05-06", "PAG-07-08", "PAG-09-10", "PAG-11-12", "PAG-13-14", "PAG-15-16",
    "PAG-17-18", "PAG-19-20", "PAG-21-22", "PAG-23-24", "PAG-25-26", "PAG-27-28", "PAG-29-30",
    "PAG-31-32", "PAG-33-34", "PAG-35-36", "PAG-37-38", "PAG-39-40"};

// Child 19 of the overlay is shared by all pages; its child 2 is the "point at a page" hint.
constexpr int kSharedGroup = 19;
constexpr int kHint = 2;

}  // namespace

bool is_recognised(eng::TrackingStatus status) {
  return status == eng::TrackingStatus::detected || status == eng::TrackingStatus::tracked ||
         status == eng::TrackingStatus::extended;
}

int tracking::page_index(const std::string& target_name) {
  for (int i = 0; i < kPageCount; ++i)
    if (kPages[i] == target_name) return i;
  return -1;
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
  int i = page_index(mTrackableBehaviour->target_name);
  if (i < 0) return;
  eng::SceneObject& overlay = canvas_totale->object();
  overlay.child(kSharedGroup).child(kHint).set_active(false);
  overlay.child(i).set_active(true);
  Target[i]->object().child(0).set_active(true);
  track(i);
}

// Losing sight of a page keeps what it showed until another page is recognised.
void tracking::OnTrackingLost() {}

void tracking::track(int pi) {
  eng::SceneObject& overlay = canvas_totale->object();
  for (int j = 0; j < kPageCount; ++j) {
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
