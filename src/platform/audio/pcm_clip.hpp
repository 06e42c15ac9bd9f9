#pragma once
// A sound clip decoded to samples: interleaved floats in -1..1 at the clip's own rate.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fa {

struct PcmClip {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

// Decodes an Ogg Vorbis file. Empty, with the reason in `error`, when the file cannot be
// read, is not Ogg Vorbis, or is too long to keep in memory.
std::shared_ptr<const PcmClip> decode_ogg_file(const std::filesystem::path& file, std::string& error);

}  // namespace fa
