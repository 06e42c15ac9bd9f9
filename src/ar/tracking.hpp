#pragma once
// The page dispatcher: one on every page target of the main scene. When the tracker
// recognises its page it shows that page's content and overlay group and hides those of
// every other page; losing the page changes nothing.
#include <string>

#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/list.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
}

namespace fa {

class tracking : public eng::Behaviour {
 public:
  static constexpr const char* kind = "tracking";
  // Entry i is the page target of the booklet's page i; child 0 of its object is the page
  // content. The hiding loop covers exactly the booklet's pages.
  eng::List<eng::Ref<eng::ImageTarget>> Target;
  // The overlay: child i is page i's group, child 19 the group every page shares.
  eng::Ref<eng::Canvas> canvas_totale;

  void start_up() override;
  // Called by the tracker on every status change of this page target.
  void status_changed(eng::TrackingStatus previous, eng::TrackingStatus current);

 private:
  friend void register_tracking(eng::Registry& r);
  void OnTrackingFound();
  void track(int pi);

  eng::Ref<eng::ImageTarget> mTrackableBehaviour;
};

// Whether a status means the page is in view: detected, tracked or extended.
bool is_recognised(eng::TrackingStatus status);

void register_tracking(eng::Registry& r);

}  // namespace fa
