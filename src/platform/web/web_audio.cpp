#include "platform/web/web_audio.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace fa::web {

namespace {
// As on the desktop: the mixer keeps its own pace between frames unless the engine's
// position jumps further than this.
constexpr double kDriftSeconds = 0.15;
constexpr int kMaxFrames = 16384;
WebAudio* g_audio = nullptr;
}  // namespace

WebAudio::WebAudio(std::filesystem::path assets) : clips_(std::move(assets)) { g_audio = this; }

WebAudio::~WebAudio() {
  if (g_audio == this) g_audio = nullptr;
}

void WebAudio::end_frame(eng::World& world) {
  voices_ = follow_sources(voices_, wanted_voices(world, master_volume(), clips_), kDriftSeconds);
}

const float* WebAudio::mix(int frames, int rate) {
  frames = std::clamp(frames, 0, kMaxFrames);
  out_.assign(size_t(frames) * 2, 0.0f);
  if (rate > 0) mix_voices(voices_, out_.data(), frames, rate);
  return out_.data();
}

}  // namespace fa::web

extern "C" EMSCRIPTEN_KEEPALIVE const float* fa_audio_mix(int frames, int rate) {
  return fa::web::g_audio ? fa::web::g_audio->mix(frames, rate) : nullptr;
}
