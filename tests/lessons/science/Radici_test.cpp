#include "lessons/science/Radici.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "science_world.hpp"

namespace {

// Signs "A", "B", "A" under the behaviour's object; "B" holds a grandchild named "A".
struct Signs {
  Signs() {
    eng::SceneObject& board = t.make("cartelli");
    roots = &board.add<fa::Radici>();
    for (const char* n : {"A", "B", "A"}) sign.push_back(&t.make(n, &board));
    grandchild = &t.make("A", sign[1], false);
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (eng::SceneObject* s : sign) out.push_back(s->active_self());
    return out;
  }

  test::ScienceWorld t;
  fa::Radici* roots;
  std::vector<eng::SceneObject*> sign;
  eng::SceneObject* grandchild;
};

TEST(Radici, ShowsTheDirectChildrenOfThatNameOnly) {
  struct Case {
    const char* name;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"A", {1, 0, 1}},                    // several children share the name
      {"B", {0, 1, 0}}, {"Z", {0, 0, 0}},  // no child has it
      {"a", {0, 0, 0}},                    // exact case
      {"", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("name '") + c.name + "'");
    Signs s;
    s.t.frames(1);
    s.roots->accendicartello(c.name);
    EXPECT_EQ(s.shown(), c.shown);
    EXPECT_FALSE(s.grandchild->active_self());  // grandchildren are never looked at
  }
}

TEST(Radici, BeforeStartUpACallChangesNothing) {
  Signs s;
  EXPECT_THROW(s.roots->accendicartello("B"), eng::MissingError);
  EXPECT_EQ(s.shown(), (std::vector<bool>{1, 1, 1}));
}

}  // namespace
