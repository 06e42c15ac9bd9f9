#pragma once
// What the capture tests share: a test world with the PNG codec and a fresh output folder,
// PNG files read back with the independent decoder, and small helpers to put known
// pixels on the screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>
#include "capture/register_capture.hpp"
#include "engine/components/camera.hpp"
#include "engine/components/texture.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "platform/system/png_codec.hpp"
#include "support/scene_builder.hpp"

namespace test {

using Rgba = std::array<uint8_t, 4>;
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};

inline eng::Color color_of(Rgba c) { return eng::Color::from_bytes(c[0], c[1], c[2], c[3]); }

// A PNG read back from disk, addressed like the engine's images: (0, 0) is bottom-left.
struct Picture {
  fa::DecodedPng png;
  int width() const { return png.width; }
  int height() const { return png.height; }
  Rgba at(int x, int y) const {
    size_t i = (static_cast<size_t>(png.height - 1 - y) * png.width + x) * 4;
    return {png.rgba[i], png.rgba[i + 1], png.rgba[i + 2], png.rgba[i + 3]};
  }
};

inline Picture read_picture(const std::string& path) {
  Picture p;
  std::string error;
  EXPECT_TRUE(fa::decode_png_file(path, p.png, error)) << error;
  return p;
}

class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() {
    register_once<fa::register_capture>();
    world().platform().set_codec(std::make_unique<fa::PngCodec>());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("fa_capture_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    world().platform().application().set_data_paths(folder.string(), folder.string());
  }
  ~CaptureTest() override { std::filesystem::remove_all(folder); }

  eng::World& world() { return tw.world; }
  std::string file(const std::string& name) const { return (folder / name).string(); }
  // A main camera whose clear colour fills the screen (or its target) each frame.
  eng::Camera& main_camera(Rgba clear) {
    eng::Camera& cam = tw.make("ARCamera").add<eng::Camera>();
    cam.main = true;
    cam.clear_color = color_of(clear);
    return cam;
  }

  TestWorld tw;
  std::filesystem::path folder;
};

// A one-colour image for drawing known pixels through the GUI pass.
inline eng::Asset<eng::Texture> swatch(Rgba c) {
  auto t = eng::Asset<eng::Texture>::make(1, 1, eng::PixelFormat::rgba32);
  t->fill(c);
  return t;
}

}  // namespace test
