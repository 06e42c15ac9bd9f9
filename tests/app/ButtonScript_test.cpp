/*
 * Clicks a ButtonScript by calling OnClick() directly, and checks which bound callbacks ran and
 * what reached the world's log.
 */
#include "app/ButtonScript.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/scene_builder.hpp"

namespace {

TEST(ButtonScript, WithNoCallbacksAClickDoesNothing) {
  test::TestWorld w;
  auto& b = w.make("Bottone").add<fa::ButtonScript>();
  b.OnClick();
  EXPECT_TRUE(w.world.log().lines().empty());
}

TEST(ButtonScript, CallbacksRunInOrderAndAFailingOneDoesNotStopTheRest) {
  test::TestWorld w;
  auto& b = w.make("Bottone").add<fa::ButtonScript>();
  std::string calls;
  b.onInteract.bind([&] { calls += "1"; }, "first");
  b.onInteract.bind([&] { throw eng::MissingError("child 3 of 'x'"); }, "broken");
  b.onInteract.bind([&] { calls += "2"; }, "second");
  b.OnClick();
  b.OnClick();
  // Two clicks each add "1" and "2": the throwing callback between them neither stops the second
  // nor is unbound.
  EXPECT_EQ(calls, "1212");
  EXPECT_TRUE(w.logged("broken: child 3 of 'x'"));
}

}  // namespace
