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
  // The book has nineteen double pages; the hiding loop covers exactly these.
  static constexpr int kPageCount = 19;

  // Entry i is the page target of page index i; child 0 of its object is the page content.
  eng::List<eng::Ref<eng::ImageTarget>> Target;
  // The overlay: child i is page i's group, child 19 the group every page shares.
  eng::Ref<eng::Canvas> canvas_totale;

  void start_up() override;
  // Called by the tracker on every status change of this page target.
  void status_changed(eng::TrackingStatus previous, eng::TrackingStatus current);

  // The page index of a target name, or -1 when the name is not one of the book's pages.
  static int page_index(const std::string& target_name);

 private:
  friend void register_tracking(eng::Registry& r);
  void OnTrackingFound();
  void OnTrackingLost();
  void track(int pi);

  eng::Ref<eng::ImageTarget> mTrackableBehaviour;
};

// Whether a status means the page is in view: detected, tracked or extended.
bool is_recognised(eng::TrackingStatus status);

void register_tracking(eng::Registry& r);

}  // namespace fa
