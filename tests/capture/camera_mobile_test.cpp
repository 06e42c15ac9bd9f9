/*
 * Checks how a camera feed is chosen, opened and shown on a raw image. The fixture builds one
 * object with the image, its aspect fitter and the behaviour, and each test sets the device list
 * before the first frame, when start-up picks a camera by its facing. Later frames carry the
 * feed's reported size, mirroring and rotation over to the fitter and the image's transform. Tests
 * change the reported values on the opened feed and read the result one frame later. Missing
 * references are covered too, through the log and through what was left unchanged.
 */
#include "capture/camera_mobile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_fixture.hpp"
#include "engine/core/registry.hpp"

namespace {

class CameraMobileTest : public test::CaptureTest {
 protected:
  // A raw image showing a picture of the scene's own, its fitter and the behaviour.
  fa::camera_mobile& make_view(bool front_facing, bool with_background = true, bool with_fit = true) {
    // The flags leave a reference empty while its component still exists on the object, so the
    // failure tests can go on inspecting the image and the fitter. The fields are filled before
    // any frame runs because start-up reads them in the first one.
    eng::SceneObject& o = tw.make("Vista_camera");
    image = &o.add<eng::RawImage>();
    scene_texture = eng::Asset<eng::Texture>::make(4, 4);
    image->texture = scene_texture;
    fitter = &o.add<eng::AspectRatioFitter>();
    auto& c = o.add<fa::camera_mobile>();
    if (with_background) c.background = image;
    if (with_fit) c.fit = fitter;
    c.frontFacing = front_facing;
    return c;
  }
  eng::CameraService& cameras() { return world().platform().cameras(); }
  eng::Transform& view() { return image->object().transform(); }

  eng::RawImage* image = nullptr;
  eng::AspectRatioFitter* fitter = nullptr;
  eng::Asset<eng::Texture> scene_texture;
};

struct ChoiceCase {
  const char* name;
  std::vector<eng::CameraDevice> devices;
  bool front_facing;
  const char* expected;  // nullptr: no camera is opened
};

class CameraChoice : public CameraMobileTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CameraChoice, OpensTheFirstListedCameraWithTheWantedFacing) {
  const ChoiceCase& c = GetParam();
  cameras().set_devices(c.devices);
  world().platform().screen().set_size(720, 1280);
  fa::camera_mobile& cm = make_view(c.front_facing);
  tw.frames(1);

  // Without a matching camera the image keeps the scene's own texture and the fitter its initial
  // ratio of 1. The early return also keeps the code below from following a feed that does not
  // exist.
  if (!c.expected) {
    EXPECT_FALSE(cm.available());
    EXPECT_TRUE(cameras().opened().empty());
    EXPECT_EQ(image->texture, scene_texture);
    EXPECT_EQ(fitter->aspect_ratio, 1.0f);
    return;
  }
  ASSERT_TRUE(cm.available());
  ASSERT_EQ(cameras().opened().size(), 1u);
  const eng::CameraFeed& feed = *cm.feed();
  EXPECT_EQ(feed.device(), c.expected);
  EXPECT_EQ(feed.requested_width(), 720);  // the screen's size when it starts
  EXPECT_EQ(feed.requested_height(), 1280);
  EXPECT_TRUE(feed.playing());
  EXPECT_EQ(image->texture, feed.texture());
  EXPECT_EQ(eng::Registry::global().dump(cm)["camAvailable"], true);
}

// The facing decides first and the list order second: with a rear camera wanted, "selfie" is
// passed over although it is listed first, and of "wide" and "tele" the earlier one wins. There is
// no fallback to the other facing.
INSTANTIATE_TEST_SUITE_P(
    Devices, CameraChoice,
    ::testing::Values(ChoiceCase{"BackWantedFrontListedFirst", {{"selfie", true}, {"rear", false}}, false, "rear"},
                      ChoiceCase{"TwoBackCamerasTakeTheFirst", {{"wide", false}, {"tele", false}}, false, "wide"},
                      ChoiceCase{"FrontWanted", {{"rear", false}, {"selfie", true}}, true, "selfie"},
                      ChoiceCase{"NoCameraWithTheFacing", {{"rear", false}}, true, nullptr},
                      ChoiceCase{"NoCameraAtAll", {}, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMobileTest, FitsTheReportedRatioNotTheRequestedSize) {
  cameras().set_devices({{"rear", false, 1280, 720}});
  make_view(false);
  tw.frames(2);
  // 1280 / 720 is 1.7777778. After the change to 640 x 480 the ratio has to become 1.3333, so it
  // is worked out again from the feed and not kept from start-up.
  EXPECT_FLOAT_EQ(fitter->aspect_ratio, 1.7777778f);
  cameras().opened().front()->set_frame_info(640, 480, false, 0);
  tw.frames(1);
  EXPECT_FLOAT_EQ(fitter->aspect_ratio, 640.0f / 480.0f);
}

TEST_F(CameraMobileTest, FollowsMirroringAndRotationEveryFrame) {
  cameras().set_devices({{"rear", false, 1280, 720, 90, true}});
  make_view(false);
  tw.frames(2);
  // A reported rotation of 90 becomes -90 degrees about z, and mirroring becomes a scale of -1 on
  // y.
  eng::Quat turned = eng::from_euler({0, 0, -90});
  EXPECT_LT(eng::angle_between(view().local_rotation(), turned), 1e-3f);
  EXPECT_EQ(view().local_scale(), (eng::Vec3{1, -1, 1}));
  // Turned clockwise on screen: the image's right (+x) now points down.
  eng::Vec3 right = view().local_rotation() * eng::kRight;
  EXPECT_NEAR(right.y, -1.0f, 1e-5f);

  // Mind the order: mirrored comes before the rotation here, while the device list above gives the
  // rotation first. Both values must return to neutral, which shows that they are set anew each
  // frame and do not add up.
  cameras().opened().front()->set_frame_info(1280, 720, false, 0);
  tw.frames(1);
  EXPECT_LT(eng::angle_between(view().local_rotation(), eng::kIdentity), 1e-3f);
  EXPECT_EQ(view().local_scale(), (eng::Vec3{1, 1, 1}));
}

// A reported size of 0 x 0 would make the ratio 0 / 0, so the fitter has to stay at its initial 1.
TEST_F(CameraMobileTest, AFeedWithoutAFrameYetKeepsTheLastRatio) {
  cameras().set_devices({{"rear", false, 0, 0}});
  make_view(false);
  tw.frames(2);
  EXPECT_EQ(fitter->aspect_ratio, 1.0f);
}

// The device list is left at its default, which does offer a back camera, so the empty background
// alone is what prevents the opening.
TEST_F(CameraMobileTest, WithoutABackgroundNoCameraIsOpened) {
  make_view(false, /*with_background=*/false);
  tw.frames(2);
  EXPECT_TRUE(tw.logged("camera_mobile on 'Vista_camera', start-up hook"));
  EXPECT_TRUE(cameras().opened().empty());
}

TEST_F(CameraMobileTest, WithoutAFitterEveryFrameStopsAtItsFirstStep) {
  // The device is turned and mirrored on purpose: had the later steps run, the scale on y would be
  // -1 instead of 1.
  cameras().set_devices({{"rear", false, 1280, 720, 90, true}});
  fa::camera_mobile& cm = make_view(false, true, /*with_fit=*/false);
  tw.frames(3);
  EXPECT_TRUE(cm.available());
  std::vector<std::string> errors;
  // Keeps only lines that begin with this prefix, so that other messages in the log do not disturb
  // the exact comparison.
  for (auto& line : world().log().lines())
    if (line.text.find("camera_mobile on 'Vista_camera', per-frame hook") == 0) errors.push_back(line.text);
  // The hook stops there every frame; the log says so once, naming the field.
  EXPECT_EQ(errors, (std::vector<std::string>{"camera_mobile on 'Vista_camera', per-frame hook: empty reference in "
                                              "field 'fit': expected an AspectRatioFitter, none is set"}));
  EXPECT_EQ(view().local_scale(), (eng::Vec3{1, 1, 1}));  // later steps did not run
}

TEST_F(CameraMobileTest, DumpsTheOpenedFeed) {
  fa::camera_mobile& cm = make_view(false);
  // Dumped before any frame, when start-up has not run: the feed is null until a camera is opened.
  eng::Json before = eng::Registry::global().dump(cm);
  EXPECT_TRUE(before["cameraTexture"].is_null());
  EXPECT_EQ(before["camAvailable"], false);
  tw.frames(1);
  eng::Json after = eng::Registry::global().dump(cm);
  EXPECT_EQ(after["cameraTexture"]["device"], "back");  // the headless default list
  EXPECT_EQ(after["cameraTexture"]["width"], 1280);
}

}  // namespace
