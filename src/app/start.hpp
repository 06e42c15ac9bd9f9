#pragma once
// The start screen's panel: shows the menu at start-up and opens the publisher's product
// and FAQ pages in the system browser.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Registry;
class SceneObject;
}  // namespace eng

namespace fa {

class start : public eng::Behaviour {
 public:
  static constexpr const char* kind = "start";

  // Settings for every start screen of the app run; the program sets `site_override` from
  // its command line, and it wins over the scene's `site` when not empty.
  struct Shared {
    std::string site_override;
  };

  // The publisher's site: "https://host" (a bare host means https). Scene-configured.
  std::string site = "https://www.fascicolo4a.it";

  void start_up() override;
  void OpenUrl();
  void FaqUrl();

  // The address of a page of the site in effect (override, else `site`).
  std::string page_url(const std::string& path) const;

 private:
  friend void register_start(eng::Registry& r);
  void open_page(const std::string& path);

  eng::Ref<eng::SceneObject> pannello;
};

void register_start(eng::Registry& r);

}  // namespace fa
