#pragma once
// From the engine's audio sources to the mixer's voices, for every audio backend: the clips
// under the assets folder, decoded once each, and the voices that should sound after a frame.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.hpp"

namespace eng {
class Log;
class World;
}  // namespace eng

namespace fa {

class ClipShelf {
 public:
  explicit ClipShelf(std::filesystem::path assets) : assets_(std::move(assets)) {}
  // The decoded clip at `path` under the assets folder; null when it cannot be decoded,
  // which is told in the log the first time.
  std::shared_ptr<const PcmClip> clip(const std::string& path, eng::Log& log);

 private:
  std::filesystem::path assets_;
  std::map<std::string, std::shared_ptr<const PcmClip>> clips_;  // null: could not decode
};

// One voice per playing source with a clip file, at the source's position and gain.
std::vector<Voice> wanted_voices(eng::World& world, float master_volume, ClipShelf& clips);

}  // namespace fa
