/*
 * Highlights part of the map by first resetting all of it. Both operations go through allreg,
 * which puts every piece back in place with the normal material, and only then give the chosen
 * pieces the highlight. They share the list `mats`, whose element 1 is swapped between the two
 * materials, so it has to be set before the set_materials calls that depend on it.
 */
#include "lessons/science/regioni_ita.hpp"

#include <array>
#include <span>
#include <string_view>

#include "engine/components/renderer.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {

constexpr const char* kMap = "italia/Regioni";

// The keys must match the piece names in the scene. The three areas hold 8 + 6 + 6 keys, which
// makes the twenty of kRegions, with no region in two areas.
constexpr std::array<std::string_view, 8> kNord = {"lombardia", "veneto", "piemonte", "liguria",
                                                   "aosta",     "friuli", "trentino", "emilia"};
constexpr std::array<std::string_view, 6> kCentro = {"toscana", "umbria", "marche", "abruzzo", "molise", "lazio"};
constexpr std::array<std::string_view, 6> kSud = {"campania", "puglia",  "basilicata",
                                                  "calabria", "sicilia", "sardegna"};

// Exact, case-sensitive: everything but "Nord" and "Centro" is the South and the islands.
std::span<const std::string_view> area(const std::string& name) {
  if (name == "Nord") return kNord;
  if (name == "Centro") return kCentro;
  return kSud;
}

std::string region_path(std::string_view key) { return std::string(kMap) + "/" + std::string(key); }

}  // namespace

// Always twenty pieces; the markers switched on by earlier picks stay on.
void regioni_ita::allreg() {
  for (int index = 0; index < kRegions; ++index) {
    regio = world().find(kMap);
    // Both operations leave `fisica` in this element, so the normal material must go back in
    // before the pieces are reset. The list needs at least two elements.
    mats[1] = fisica2;
    eng::SceneObject& piece = regio->child(index);
    piece.transform().set_local_position({0, 0, 0});
    piece.get<eng::Renderer>().set_materials(mats);
  }
}

// Only recolours: the area's regions stay in place and no marker goes on.
void regioni_ita::suddivisioni(std::string suddivisione) {
  // Clears the earlier choice first: after "Nord", eight pieces are highlighted and twelve are
  // normal.
  allreg();
  mats[1] = fisica;
  for (std::string_view key : area(suddivisione)) {
    limite_regione = world().find(region_path(key));
    limite_regione->get<eng::Renderer>().set_materials(mats);
  }
}

void regioni_ita::regioni(std::string reg) {
  std::string path = region_path(reg);
  allreg();
  mats[1] = fisica;
  // Looked up only after allreg, which leaves the whole map in `regio`. The key "lazio" gives
  // "italia/Regioni/lazio".
  regio = world().find(path);
  regio->child(0).set_active(true);
  regio->get<eng::Renderer>().set_materials(mats);
  regio->transform().set_local_position(targetPosition);
}

void register_regioni_ita(eng::Registry& r) {
  r.add<regioni_ita>()
      .state("regio", &regioni_ita::regio)
      .state("limite_regione", &regioni_ita::limite_regione)
      .field("fisica", &regioni_ita::fisica)
      .field("fisica2", &regioni_ita::fisica2)
      .field("mats", &regioni_ita::mats)
      .field("targetPosition", &regioni_ita::targetPosition)
      .operation("suddivisioni", &regioni_ita::suddivisioni)
      .operation("regioni", &regioni_ita::regioni);
}

}  // namespace fa
