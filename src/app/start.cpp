/*
 * Switches on two menu objects at start-up, and turns a fixed page path into a full address that
 * reaches the platform only after a scheme check.
 */
#include "app/start.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/web_address.hpp"

namespace fa {

void start::start_up() {
  pannello = &object();
  // Both objects are found by position, so reordering the panel's children in the scene changes
  // which ones are shown.
  pannello->child(0).child(1).set_active(true);
  pannello->child(0).child(2).set_active(true);
}

void start::OpenUrl() { open_page("/v3/prodotti/view/1"); }

void start::FaqUrl() { open_page("/v3/FAQ#quorvin"); }

std::string start::page_url(const std::string& path) const {
  const std::string& override_site = world().class_fields<Shared>().site_override;
  std::string host = override_site.empty() ? site : override_site;
  if (host.find("://") == std::string::npos) host = "https://" + host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + path;
}

void start::open_page(const std::string& path) {
  std::string url = page_url(path);
  if (!eng::is_web_url(url)) {
    log().error("start: not opening '" + url + "': only http and https web addresses are opened");
    return;
  }
  world().platform().application().open_url(url);
}

void register_start(eng::Registry& r) {
  r.add<start>()
      .field("site", &start::site)
      .state("pannello", &start::pannello)
      .operation("OpenUrl", &start::OpenUrl)
      .operation("FaqUrl", &start::FaqUrl);
}

}  // namespace fa
