#pragma once
// Helpers of the renderer tests: a test world drawn by the GL renderer, and comparison of
// a frame against a golden PNG.
#include <memory>
#include <string>

#include "engine/components/texture.hpp"
#include "platform/render/gl_renderer.hpp"
#include "support/scene_builder.hpp"

namespace test {

// A small screen keeps the software rasteriser fast.
inline constexpr int kScreenWidth = 120, kScreenHeight = 160;

// Installs the GL renderer in `w`; null (with the reason in `why`) when there is no EGL.
fa::GlRenderer* install_gl_renderer(TestWorld& w, std::string& why);

struct GoldenResult {
  bool ok = true;
  std::string message;
};
// Compares with golden/<name>.png: most pixels within a small difference, a few may differ
// more (rasterisers round edges differently). Writes <name>.actual.png into the working
// folder on a mismatch; FA_UPDATE_GOLDEN=1 rewrites the golden image instead.
GoldenResult compare_golden(const eng::Texture& image, const std::string& name);

// Reads a PNG back as an image with the bottom row first.
eng::Texture read_png(const std::string& path);

}  // namespace test
