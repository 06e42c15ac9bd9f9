/*
 * Checks a behaviour that adds rate times frame time to a running offset and writes it to one
 * texture of one of the renderer's materials. The offset is kept in the behaviour, and the
 * material only receives it while the renderer is enabled. Surface uses 0.25 s frames, so the
 * expected offsets are exact fractions.
 */
#include "lessons/science/ScrollBehaviour.hpp"

#include <gtest/gtest.h>

#include "engine/components/renderer.hpp"
#include "science_world.hpp"

namespace {

using Mat = eng::Asset<eng::Material>;

// A surface with two shared materials (scene assets other renderers may use too).
struct Surface {
  Surface() : t(eng::WorldOptions{.frame_time = 0.25}) {
    eng::SceneObject& o = t.make("nastro");
    renderer = &o.add<eng::Renderer>();
    renderer->set_materials({shared, second});
    scroll = &o.add<fa::ScrollBehaviour>();
  }
  eng::Vec2 offset(long slot, const char* texture = eng::kMainTexture) {
    // Reads whatever the slot holds now: the original material at first, the renderer's own copy
    // once the behaviour has scrolled it.
    return renderer->shared_materials()[slot]->texture_offset(texture);
  }
  test::ScienceWorld t;
  Mat shared = Mat::make("scorri_comune"), second = Mat::make("scorri_secondo");
  eng::Renderer* renderer;
  fa::ScrollBehaviour* scroll;
};

// Reads the private running offset from the state dump, since the material does not show it while
// the renderer is off.
eng::Vec2 uv_offset(const fa::ScrollBehaviour& s) {
  auto v = test::ScienceWorld::state(s, "uvOffset");
  return {v[0].get<float>(), v[1].get<float>()};
}

TEST(ScrollBehaviour, TheDefaultsMoveTheMainTextureOneWidthPerSecondOnOwnCopies) {
  Surface s;
  s.t.frames(4);
  EXPECT_EQ(s.offset(0), (eng::Vec2{1, 0}));
  EXPECT_EQ(s.shared->texture_offset(eng::kMainTexture), (eng::Vec2{0, 0}));  // the shared asset is untouched
  EXPECT_NE(s.renderer->shared_materials()[0], s.shared);
  s.t.frames(4);
  EXPECT_EQ(s.offset(0), (eng::Vec2{2, 0}));  // not wrapped
}

TEST(ScrollBehaviour, ItScrollsTheChosenMaterialAndTexture) {
  Surface s;
  s.scroll->materialIndex = 1;
  s.scroll->textureName = "_DetailTex";
  s.scroll->uvAnimationRate = {0, -2};
  s.t.frames(2);
  // Two frames of 0.25 s at a rate of -2 give -1.
  EXPECT_EQ(s.offset(1, "_DetailTex"), (eng::Vec2{0, -1}));
  EXPECT_EQ(s.offset(1), (eng::Vec2{0, 0}));
}

TEST(ScrollBehaviour, TheOffsetGrowsWhileTheRendererIsOffAndJumpsWhenItIsBack) {
  Surface s;
  s.t.frames(2);
  s.renderer->enabled = false;
  s.t.frames(4);
  // The material keeps the 0.5 of the first two frames while four more bring the running offset to
  // 1.5; the next enabled frame writes 1.75.
  EXPECT_EQ(s.offset(0), (eng::Vec2{0.5f, 0}));
  EXPECT_EQ(uv_offset(*s.scroll), (eng::Vec2{1.5f, 0}));
  s.renderer->enabled = true;
  s.t.frames(1);
  EXPECT_EQ(s.offset(0), (eng::Vec2{1.75f, 0}));
}

TEST(ScrollBehaviour, ASlotOutsideTheListStopsTheStepAfterTheOffset) {
  Surface s;
  s.scroll->materialIndex = 5;
  s.t.frames(2);
  // Two frames' worth of offset shows that the failed lookup in the first frame did not keep the
  // second from running.
  EXPECT_EQ(uv_offset(*s.scroll), (eng::Vec2{0.5f, 0}));
  EXPECT_TRUE(s.t.logged("element 5"));
}

}  // namespace
