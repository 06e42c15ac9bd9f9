/*
 * Runs regioni_ita over a map of twenty named pieces and checks which take the highlight material,
 * which one is raised and whose marker is on. suddivisioni highlights a whole area and regioni a
 * single piece, and both put the map back in its base state before highlighting. The fixture
 * starts with pieces displaced and in scene materials, so expect_map also proves that the pieces
 * not chosen were reset. Markers are outside that reset: once on, they stay on through later
 * calls.
 */
#include "lessons/science/regioni_ita.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/components/renderer.hpp"
#include "science_world.hpp"

namespace {

using fa::regioni_ita;
using Mat = eng::Asset<eng::Material>;

const std::vector<std::string> kNord = {"lombardia", "veneto", "piemonte", "liguria",
                                        "aosta",     "friuli", "trentino", "emilia"};
const std::vector<std::string> kCentro = {"toscana", "umbria", "marche", "abruzzo", "molise", "lazio"};
const std::vector<std::string> kSud = {"campania", "puglia", "basilicata", "calabria", "sicilia", "sardegna"};

Mat material(const char* name) { return Mat::make(name); }

// The map: twenty pieces out of place, each with two material slots and a hidden marker;
// `mats` has a third slot so that every slot but element 1 can be seen handed over as is.
struct Map {
  explicit Map(int pieces = 20) {
    eng::SceneObject& regions = t.path("italia/Regioni");
    std::vector<std::string> keys = kSud;
    // Each insert goes to the front, so the final order is Nord (0 to 7), Centro (8 to 13), Sud
    // (14 to 19). A map of 19 pieces therefore lacks only sardegna.
    keys.insert(keys.begin(), kCentro.begin(), kCentro.end());
    keys.insert(keys.begin(), kNord.begin(), kNord.end());
    for (int i = 0; i < pieces; ++i) {
      eng::SceneObject& piece = t.make(keys[i], &regions);
      piece.transform().set_local_position({1, 2, 3});
      piece.add<eng::Renderer>().set_materials({scene_mat, scene_mat});
      t.make("marker", &piece, false);
    }
    map = &t.make("lesson").add<regioni_ita>();
    map->fisica = highlight;
    map->fisica2 = normal;
    map->mats = {edge, scene_mat, extra};
    t.frames(1);
  }
  eng::SceneObject& piece(const std::string& key) { return *t.world.find("italia/Regioni/" + key); }
  const eng::List<Mat>& slots(const std::string& key) { return piece(key).get<eng::Renderer>().shared_materials(); }
  // The marker is the only child the fixture gives a piece, hence index 0.
  bool marker(const std::string& key) { return piece(key).child(0).active_self(); }
  // Every piece back in the map; the highlighted ones take `highlight` in slot 1.
  void expect_map(const std::set<std::string>& highlighted, const std::string& raised = "") {
    for (const auto* area : {&kNord, &kCentro, &kSud})
      for (const std::string& key : *area) {
        SCOPED_TRACE(key);
        Mat want = highlighted.count(key) ? highlight : normal;
        EXPECT_EQ(slots(key), (eng::List<Mat>{edge, want, extra}));
        // A picked region ends at height 15 and all the others at the origin, so the starting
        // offset {1, 2, 3} must be gone everywhere.
        eng::Vec3 at = key == raised ? eng::Vec3{0, 15, 0} : eng::Vec3{0, 0, 0};
        EXPECT_EQ(piece(key).transform().local_position(), at);
      }
  }

  test::ScienceWorld t;
  Mat highlight = material("regioni_evidenza"), normal = material("regioni_normale");
  Mat edge = material("regioni_bordo"), extra = material("regioni_extra"), scene_mat = material("regioni_scena");
  regioni_ita* map;
};

std::set<std::string> set_of(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

TEST(RegioniIta, AnAreaHighlightsItsRegionsOnly) {
  struct Case {
    const char* argument;
    const std::vector<std::string>* area;
  };
  // Matching is exact and case-sensitive, and Sud is the fallback: "nord" and "Isole" both
  // highlight the southern regions.
  const Case cases[] = {{"Nord", &kNord}, {"Centro", &kCentro}, {"Sud", &kSud},
                        {"nord", &kSud},  {"", &kSud},          {"Isole", &kSud}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("area '") + c.argument + "'");
    // A new map for each case, so no highlight or marker carries over from the one before.
    Map m;
    m.map->suddivisioni(c.argument);
    m.expect_map(set_of(*c.area));
    for (const std::string& key : kNord) EXPECT_FALSE(m.marker(key));
  }
}

TEST(RegioniIta, PickingARegionThenAnotherKeepsBothMarkersOn) {
  Map m;
  m.map->regioni("lombardia");
  m.expect_map({"lombardia"}, "lombardia");
  m.map->regioni("sicilia");
  // Also shows that lombardia was lowered and lost its highlight, as only sicilia may differ from
  // the base state.
  m.expect_map({"sicilia"}, "sicilia");
  EXPECT_TRUE(m.marker("lombardia"));
  EXPECT_TRUE(m.marker("sicilia"));
  EXPECT_FALSE(m.marker("veneto"));
}

TEST(RegioniIta, AnAreaAfterARegionDropsItBackAndKeepsItsMarker) {
  Map m;
  m.map->regioni("sicilia");
  m.map->suddivisioni("Centro");
  m.expect_map(set_of(kCentro));
  EXPECT_TRUE(m.marker("sicilia"));
}

TEST(RegioniIta, ACapitalisedKeyOnlyResetsTheMap) {
  Map m;
  m.map->suddivisioni("Nord");
  // The reset comes before the key lookup fails, so the call throws and still clears the Nord
  // highlight set just before.
  EXPECT_THROW(m.map->regioni("Lombardia"), eng::MissingError);
  m.expect_map({});
  EXPECT_FALSE(m.marker("lombardia"));
}

TEST(RegioniIta, ElementOneIsTheOnlySlotTheCodeWrites) {
  Map m;
  m.map->regioni("umbria");
  // The highlight is written into the shared list itself, so element 1 keeps the last material
  // handed out.
  EXPECT_EQ(m.map->mats, (eng::List<Mat>{m.edge, m.highlight, m.extra}));
  m.map->mats[0] = m.scene_mat;  // a renderer keeps what the list held when handed over
  EXPECT_EQ(m.slots("umbria")[0], m.edge);
}

TEST(RegioniIta, FewerThanTwentyPiecesStopTheResetAndTheOperation) {
  Map m(19);
  EXPECT_THROW(m.map->regioni("lombardia"), eng::MissingError);
  EXPECT_FALSE(m.marker("lombardia"));
  // sicilia is piece 18 counting from 0, the last one present, so it was moved back before the
  // missing twentieth piece ended the call.
  EXPECT_EQ(m.piece("sicilia").transform().local_position(), (eng::Vec3{0, 0, 0}));  // reset up to piece 19
}

}  // namespace
