#include "platform/audio/pcm_clip.hpp"
#include "engine/platform/file_checks.hpp"

#include <vorbis/vorbisfile.h>

namespace fa {

namespace {

// Clips are short narrations and excerpts; anything longer is refused rather than
// filling memory.
constexpr double kMaxSeconds = 20 * 60;

struct OpenFile {
  OggVorbis_File vf{};
  bool open = false;
  ~OpenFile() {
    if (open) ov_clear(&vf);
  }
};

bool read_all(OggVorbis_File& vf, PcmClip& clip, std::string& error) {
  const size_t limit = static_cast<size_t>(kMaxSeconds * clip.rate) * clip.channels;
  int link = 0;
  while (true) {
    float** channels = nullptr;
    long got = ov_read_float(&vf, &channels, 4096, &link);
    if (got == 0) return true;
    if (got == OV_HOLE) continue;  // a gap in the stream: the samples after it still play
    if (got < 0) return error = "damaged Ogg Vorbis data", false;
    // A chained stream whose later part changes the format ends where the change starts.
    vorbis_info* info = ov_info(&vf, link);
    if (!info || info->channels != clip.channels || info->rate != clip.rate) return true;
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < clip.channels; ++c) clip.samples.push_back(channels[c][i]);
    if (clip.samples.size() > limit) return error = "longer than 20 minutes", false;
  }
}

}  // namespace

std::shared_ptr<const PcmClip> decode_ogg_file(const std::filesystem::path& file, std::string& error) {
  OpenFile f;
  int rc = ov_fopen(file.c_str(), &f.vf);
  if (rc != 0) {
    error = eng::is_file(file) ? "not an Ogg Vorbis file" : "no such file";
    return nullptr;
  }
  f.open = true;
  vorbis_info* info = ov_info(&f.vf, -1);
  if (!info || info->channels < 1 || info->rate < 1) {
    error = "no audio in the file";
    return nullptr;
  }
  auto clip = std::make_shared<PcmClip>();
  clip->rate = static_cast<int>(info->rate);
  clip->channels = info->channels;
  if (!read_all(f.vf, *clip, error)) return nullptr;
  return clip;
}

}  // namespace fa
