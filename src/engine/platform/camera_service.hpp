#pragma once
// The device cameras: a list with their facing, opening one by name, and its live feed.
// The headless service lists simulated devices whose feeds report fixed frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"

namespace eng {

class Texture;
class World;

struct CameraDevice {
  std::string name;
  bool front_facing = false;
  // What a simulated device's feed reports.
  int width = 1280, height = 720;
  int rotation = 0;
  bool mirrored = false;
};

class CameraFeed {
 public:
  virtual ~CameraFeed() = default;
  virtual void play() { playing_ = true; }
  bool playing() const { return playing_; }
  // The current frame's size, whether it is vertically mirrored, and the clockwise angle
  // by which it must turn to appear upright.
  int width() const { return width_; }
  int height() const { return height_; }
  bool vertically_mirrored() const { return mirrored_; }
  int rotation_angle() const { return rotation_; }
  const std::string& device() const { return device_; }
  int requested_width() const { return requested_width_; }
  int requested_height() const { return requested_height_; }
  Asset<Texture> texture() const { return texture_; }
  void set_frame_info(int w, int h, bool mirrored, int rotation) {
    width_ = w, height_ = h, mirrored_ = mirrored, rotation_ = rotation;
  }
  // Called once a frame; a real feed grabs its next picture here.
  virtual void update(World&) {}

 protected:
  friend class CameraService;
  std::string device_;
  int requested_width_ = 0, requested_height_ = 0;
  int width_ = 0, height_ = 0, rotation_ = 0;
  bool mirrored_ = false, playing_ = false;
  Asset<Texture> texture_;
};

class CameraService {
 public:
  virtual ~CameraService() = default;
  virtual std::vector<CameraDevice> devices() const { return devices_; }
  void set_devices(std::vector<CameraDevice> d) { devices_ = std::move(d); }
  // Opens the named device for frames of the requested size; empty when unknown.
  virtual std::shared_ptr<CameraFeed> open(const std::string& name, int width, int height);
  const std::vector<std::shared_ptr<CameraFeed>>& opened() const { return opened_; }
  void update_feeds(World& world);

 protected:
  std::vector<CameraDevice> devices_{{"back", false}, {"front", true}};
  std::vector<std::shared_ptr<CameraFeed>> opened_;
};

}  // namespace eng
