#pragma once
// Takes a picture of what the main camera sees, without the menu canvas "Canvas_menu":
// renders the main camera once into an off-screen target of the screen's size and saves
// it as "PictureShare.png" in the persistent data folder. Also quits the app.
#include <string>

#include "engine/components/camera.hpp"
#include "engine/components/texture.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Text;
class Registry;
}  // namespace eng

namespace fa {

class SnapshotShare : public eng::Behaviour {
 public:
  static constexpr const char* kind = "SnapshotShare";

  // Measures the screen the first time the object is active, which for a scene object
  // is when its scene loads; the stored size serves every later capture.
  void activated() override;
  // Starts a capture run of its own.
  void Snapshot();
  eng::Sequence CaptureScreen();
  // Forms the saved picture's full path; no share service is called.
  void ShareImage();
  void close();

  std::string picture_path() const;
  const eng::Asset<eng::Texture>& picture() const { return screenshot; }

  // The label that tells the pupil, for `noticeSeconds`, that a picture was saved or is
  // ready to share (scene-configured; without one nothing is shown).
  eng::Ref<eng::Text> notice;
  float noticeSeconds = 2;
  static constexpr const char* kSavedNotice = "Foto salvata";
  static constexpr const char* kReadyNotice = "Foto pronta da condividere";
  static constexpr const char* kNoPictureNotice = "Scatta prima una foto";

 private:
  friend void register_snapshot_share(eng::Registry& r);
  void take_picture();
  void capture(int w, int h);
  bool write_picture();
  void set_menu_shown(bool shown);
  void show_menu_after_failure();
  void show_notice(const char* text);
  eng::Sequence HideNotice(int shown);
  int notices_ = 0;  // notices shown so far: only the last one's end hides the label
  bool saved_ = false;

  eng::Ref<eng::Camera> mainCamera;
  eng::Asset<eng::RenderTarget> renderTex;
  eng::Asset<eng::Texture> screenshot;
  int width = 0;
  int height = 0;
  std::string screenShotName = "PictureShare.png";
  bool measured_ = false;
};

void register_snapshot_share(eng::Registry& r);

}  // namespace fa
