/*
 * Checks that the sign's method writes its index to the log as a single info line.
 */
#include "lessons/science/cartello.hpp"

#include <gtest/gtest.h>

#include "science_world.hpp"

namespace {

TEST(Cartello, WritesTheIndexToTheLogAndNothingElse) {
  test::ScienceWorld t;
  auto& sign = t.make("cartello").add<fa::cartello>();
  t.frames(1);
  // Counted after the first frame, so lines logged during start-up are left out.
  size_t before = t.world.log().lines().size();
  sign.cartello_stradale(7);
  ASSERT_EQ(t.world.log().lines().size(), before + 1);
  EXPECT_EQ(t.world.log().lines().back().text, "7");
  EXPECT_EQ(t.world.log().lines().back().level, eng::LogLevel::info);
}

}  // namespace
