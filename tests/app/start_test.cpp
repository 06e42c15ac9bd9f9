/*
 * Checks the start panel: the menu groups it reveals on its first frame, and the web addresses it
 * opens or refuses. Nothing reaches a browser here; tests call the panel's operations and read the
 * list of opened addresses kept by the platform's application object. The site cases set the
 * panel's own site and the shared override before pressing, then expect either one exact address
 * or a log entry.
 */
#include <gtest/gtest.h>

#include "start_screen.hpp"

namespace {

struct StartPanel : testing::Test {
  test::StartScreen screen;
  // Looked up on each call, so it works only after the start scene has been loaded.
  fa::start& panel() { return screen.world.find("Panel")->get<fa::start>(); }
  const std::vector<std::string>& urls() { return screen.world.platform().application().opened_urls(); }
};

TEST_F(StartPanel, StartUpShowsTheTitleAndButtonGroups) {
  screen.world.scenes().load("splash_screen_4a");
  // The title exists already, but it was built inactive and find() passes over inactive objects.
  // That is why this test loads the scene itself: open() would also run the first frame.
  EXPECT_FALSE(screen.world.find("Panel/Groups/Title"));
  screen.world.step();
  EXPECT_TRUE(screen.world.find("Panel/Groups/Title"));
  EXPECT_TRUE(screen.world.find("Panel/Groups/Buttons"));
  EXPECT_TRUE(screen.world.find("Panel/Groups/Background"));
}

TEST_F(StartPanel, OpensTheProductAndFaqPagesOfTheDefaultSite) {
  screen.open();
  panel().OpenUrl();
  panel().FaqUrl();
  EXPECT_EQ(urls(), (std::vector<std::string>{"https://www.fascicolo4a.it/v3/prodotti/view/1",
                                              "https://www.fascicolo4a.it/v3/FAQ#quorvin"}));
}

struct SiteCase {
  const char* name;
  std::string scene_site;
  std::string override_site;
  std::string expected;  // empty: nothing opened
};

void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }

class SiteSetting : public StartPanel, public testing::WithParamInterface<SiteCase> {};

TEST_P(SiteSetting, GivesTheAddressOrRefusesIt) {
  const SiteCase& c = GetParam();
  screen.open();
  panel().site = c.scene_site;
  // The override is held by the World, not by the panel, and wins over the panel's site when set.
  screen.world.class_fields<fa::start::Shared>().site_override = c.override_site;
  panel().OpenUrl();
  if (c.expected.empty()) {
    EXPECT_TRUE(urls().empty());
    EXPECT_TRUE(screen.world.log().contains("only http and https web addresses are opened"));
  } else {
    EXPECT_EQ(urls(), std::vector<std::string>{c.expected});
  }
}

// A bare host gets https in front. A trailing slash is dropped before the path is added, so the
// result has no double slash.
INSTANTIATE_TEST_SUITE_P(
    Sites, SiteSetting,
    testing::Values(
        SiteCase{"SceneSite", "https://libri.example.it", "", "https://libri.example.it/v3/prodotti/view/1"},
        SiteCase{"OverrideWins", "https://libri.example.it", "http://localhost:8080",
                 "http://localhost:8080/v3/prodotti/view/1"},
        SiteCase{"BareHostIsSecure", "www.example.it", "", "https://www.example.it/v3/prodotti/view/1"},
        SiteCase{"TrailingSlashDropped", "https://www.example.it/", "", "https://www.example.it/v3/prodotti/view/1"},
        SiteCase{"OtherSchemeRefused", "file:///etc", "", ""},
        SiteCase{"ScriptRefused", "javascript://alert(1)", "", ""},
        SiteCase{"SpacesRefused", "https://www.example.it/a b", "", ""}, SiteCase{"EmptySiteRefused", "", "", ""}),
    [](const testing::TestParamInfo<SiteCase>& i) { return std::string(i.param.name); });

// Builds its own scene because StartScreen gives the panel its groups in every case.
TEST(StartPanelFailures, APanelWithoutMenuGroupsLogsAndShowsNothing) {
  eng::World world;
  world.scenes().add_scene("s", [](eng::World& w, eng::Scene&) { w.create_object("Panel").add<fa::start>(); });
  world.scenes().load("s");
  world.step();
  EXPECT_TRUE(world.log().contains("child 0 of 'Panel'"));
}

}  // namespace
