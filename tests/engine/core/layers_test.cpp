// Object layers and camera culling masks: the data the renderer uses to pick what each
// camera draws.
#include <gtest/gtest.h>

#include "engine/components/camera.hpp"
#include "support/scene_builder.hpp"

namespace {

TEST(Layers, NewObjectsAreOnLayerZeroAndCamerasDrawEveryLayer) {
  test::TestWorld t;
  eng::SceneObject& o = t.make("thing");
  EXPECT_EQ(o.layer(), 0);
  const eng::Camera& camera = o.add<eng::Camera>();
  // Both ends of the layer range and one layer between them.
  for (int layer : {0, 8, 31}) EXPECT_TRUE(camera.draws_layer(layer)) << layer;
}

// Layers are bit positions in a 32-bit mask, so 31 is the highest. A refused value must throw
// before anything is stored.
TEST(Layers, ALayerOutsideZeroToThirtyOneIsRefusedAndTheOldOneKept) {
  test::TestWorld t;
  eng::SceneObject& o = t.make("thing");
  o.set_layer(31);
  EXPECT_THROW(o.set_layer(32), eng::MissingError);
  EXPECT_THROW(o.set_layer(-1), eng::MissingError);
  EXPECT_EQ(o.layer(), 31);
}

TEST(Layers, TheMaskPicksLayersBitByBit) {
  test::TestWorld t;
  eng::Camera& camera = t.make("camera").add<eng::Camera>();
  camera.culling_mask = 1u << 8;
  EXPECT_TRUE(camera.draws_layer(8));
  EXPECT_FALSE(camera.draws_layer(0));
  EXPECT_FALSE(camera.draws_layer(9));
  // Every bit except bit 8, the reverse of the mask above.
  camera.culling_mask = ~(1u << 8);
  EXPECT_FALSE(camera.draws_layer(8));
  EXPECT_TRUE(camera.draws_layer(0));
  EXPECT_TRUE(camera.draws_layer(31));
  // Shifting a 32-bit value by 32 is undefined in C++, so the range has to be tested before the
  // mask is.
  EXPECT_FALSE(camera.draws_layer(32)) << "no such layer";
}

TEST(Layers, CopiesKeepTheLayerOfEveryObjectAndTheCameraMask) {
  test::TestWorld t;
  auto& tpl = t.make("view");
  tpl.set_layer(8);
  t.make("inside", &tpl).set_layer(3);
  t.make("plain", &tpl);
  // Bits 4 to 7, a value that differs from the default of every layer, so a mask that was not
  // copied would show.
  tpl.add<eng::Camera>().culling_mask = 0x00F0u;
  eng::SceneObject& copy = t.world.copy(tpl);
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_EQ(copy.child(0).layer(), 3);
  // The parent is on layer 8 and this child still on 0: a layer belongs to one object and is not
  // inherited.
  EXPECT_EQ(copy.child(1).layer(), 0);
  EXPECT_EQ(copy.get<eng::Camera>().culling_mask, 0x00F0u);
}

}  // namespace
