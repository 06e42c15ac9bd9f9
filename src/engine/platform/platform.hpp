#pragma once
// The platform services the app reaches through the engine. Each is a class whose default
// implementation is the headless one: it records what was asked of it, so tests and the
// session runner can check it. Real backends derive from a service and replace it.
#include <memory>

#include "engine/platform/application.hpp"
#include "engine/platform/audio_service.hpp"
#include "engine/platform/camera_service.hpp"
#include "engine/platform/file_store.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/platform/render_backend.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/tracker_service.hpp"

namespace eng {

class Platform {
 public:
  Platform();
  ~Platform();

  Screen& screen() { return *screen_; }
  Application& application() { return *application_; }
  Quality& quality() { return quality_; }
  FileStore& files() { return *files_; }
  ImageCodec& codec() { return *codec_; }
  TrackerService& tracker() { return *tracker_; }
  CameraService& cameras() { return *cameras_; }
  AudioService& audio() { return *audio_; }
  RenderBackend& renderer() { return *renderer_; }

  void set_screen(std::unique_ptr<Screen> s) { screen_ = std::move(s); }
  void set_application(std::unique_ptr<Application> a) { application_ = std::move(a); }
  void set_files(std::unique_ptr<FileStore> f) { files_ = std::move(f); }
  void set_codec(std::unique_ptr<ImageCodec> c) { codec_ = std::move(c); }
  void set_tracker(std::unique_ptr<TrackerService> t) { tracker_ = std::move(t); }
  void set_cameras(std::unique_ptr<CameraService> c) { cameras_ = std::move(c); }
  void set_audio(std::unique_ptr<AudioService> a) { audio_ = std::move(a); }
  void set_renderer(std::unique_ptr<RenderBackend> r) { renderer_ = std::move(r); }

 private:
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Application> application_;
  Quality quality_;
  std::unique_ptr<FileStore> files_;
  std::unique_ptr<ImageCodec> codec_;
  std::unique_ptr<TrackerService> tracker_;
  std::unique_ptr<CameraService> cameras_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<RenderBackend> renderer_;
};

}  // namespace eng
