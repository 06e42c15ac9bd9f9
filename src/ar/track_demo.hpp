#pragma once
// A one-page variant of the dispatcher: it reacts only to "PAG-29-30", dresses the
// overlay's header with the subject title and colour, and shows the page's group. It
// hides no other page, and losing sight of the page keeps the header as it is.
#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
}

namespace fa {

class track_demo : public eng::Behaviour {
 public:
  static constexpr const char* kind = "track_demo";

  // The overlay: child 0 the page's group; child 1 a header whose child 0 is a coloured bar
  // holding the title text, and whose child 3 is hidden on recognition.
  eng::Ref<eng::Canvas> canvas_totale;

  void start_up() override;
  // Called by the tracker on every status change of this page target.
  void status_changed(eng::TrackingStatus previous, eng::TrackingStatus current);

 private:
  friend void register_track_demo(eng::Registry& r);
  void OnTrackingFound();

  eng::Ref<eng::ImageTarget> mTrackableBehaviour;
};

void register_track_demo(eng::Registry& r);

}  // namespace fa
