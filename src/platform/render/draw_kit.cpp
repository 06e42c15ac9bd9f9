#include "platform/render/draw_kit.hpp"

#include <GLES3/gl3.h>

namespace fa {

void set_flat_depth_state(bool masked) {
  if (masked) {
    // Every fragment stands at depth one half, so the test is against the mask alone.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthRangef(0.5f, 0.5f);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
}

}  // namespace fa
