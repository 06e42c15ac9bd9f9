/*
 * Turns the engine's audio sources into mixer voices once per call. wanted_voices walks the loaded
 * scenes, skips sources that cannot sound, and asks the ClipShelf for each remaining clip's
 * samples. The shelf decodes a path on first use and then answers from its map, so later frames do
 * no file work for it. Voices share ownership of the samples with the shelf.
 */
#include "platform/audio/source_voices.hpp"

#include "engine/components/audio_source.hpp"
#include "engine/core/world.hpp"

namespace fa {

std::shared_ptr<const PcmClip> ClipShelf::clip(const std::string& path, eng::Log& log) {
  auto known = clips_.find(path);
  // The entry found may be null, which means an earlier attempt failed; returning it avoids a new
  // decode and a repeated warning.
  if (known != clips_.end()) return known->second;
  std::string error;
  auto decoded = decode_ogg_file(assets_ / path, error);
  if (!decoded) log.warning("audio: cannot play 'assets/" + path + "': " + error);
  // Failures are stored too. Entries are not dropped while the shelf lives, so a file that changes
  // or appears later is not picked up.
  return clips_[path] = decoded;
}

std::vector<Voice> wanted_voices(eng::World& world, float master_volume, ClipShelf& clips) {
  std::vector<Voice> wanted;
  for (auto& scene : world.scenes().loaded())
    for (eng::SceneObject* root : scene->roots)
      for (eng::AudioSource* s : root->find_in_subtree<eng::AudioSource>(false)) {
        // The order matters: the clip pointer is tested before its path is read. An empty path
        // means there is no file to decode.
        if (!s->playing() || !s->clip || s->clip->path.empty()) continue;
        auto pcm = clips.clip(s->clip->path, world.log());
        if (!pcm) continue;
        // The source's address serves as the voice's identity, by which follow_sources matches it
        // in the next frame. A muted source still gets a voice, with gain 0, so its position keeps
        // moving and it resumes in step. Volume 0.5 under master volume 0.8 gives gain 0.4.
        wanted.push_back(Voice{s, pcm, s->time(), source_gain(s->mute, s->volume, master_volume), s->loop});
      }
  return wanted;
}

}  // namespace fa
