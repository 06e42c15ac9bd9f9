/*
 * Binds the engine's component classes to named entries in a Registry, so that their values can be
 * set and read by name. The public function runs the interface group, then the rendering group,
 * then adds audio sources and image targets, all into the Registry it is given. A value is bound
 * as a plain field, through a getter and setter where setting it must also convert, clamp or
 * refresh something, or as read-only where it is worked out or belongs to the running component.
 * Animation clips need more: a Codec parses one clip, and small adapter functions move whole lists
 * in and out of the component.
 */
#include "engine/components/register_components.hpp"

#include "engine/components/animation.hpp"
#include "engine/components/audio_source.hpp"
#include "engine/components/camera.hpp"
#include "engine/components/image_target.hpp"
#include "engine/components/light.hpp"
#include "engine/components/line_renderer.hpp"
#include "engine/components/particle_system.hpp"
#include "engine/components/renderer.hpp"
#include "engine/components/text3d.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"

namespace eng {

// Animation clips in scene data: {"name", "length", "loop", "target", "curve"}.
template <>
struct Codec<AnimationClip> : CodecBase<AnimationClip> {
  // Only "name" is required; each other key that is absent leaves the clip's default in place. For
  // example, {"name": "spin", "loop": true} sets two members and does not touch length, target or
  // curve. Anything but an object with a name goes to wrong_value with the expected shape.
  static AnimationClip read(const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("name")) wrong_value("a clip {\"name\", \"length\", \"curve\", ...}", j);
    AnimationClip c;
    c.name = Codec<std::string>::read(j["name"], ctx);
    if (j.contains("length")) c.length = Codec<float>::read(j["length"], ctx);
    if (j.contains("loop")) c.loop = Codec<bool>::read(j["loop"], ctx);
    if (j.contains("target")) c.target = Codec<std::string>::read(j["target"], ctx);
    if (j.contains("curve")) c.curve = Codec<Curve>::read(j["curve"], ctx);
    return c;
  }
  // A clip is written as its bare name, not as the object that read expects, so the written form
  // does not carry the length, target or curve.
  static Json write(const AnimationClip& c) { return c.name; }
};

namespace {

// Rebuilds the list by copying the clip out of each state, since the clips are reached through the
// states. The order is that of states(), which need not be the order in which the clips were
// added.
std::vector<AnimationClip> clips_of(const Animation& a) {
  std::vector<AnimationClip> out;
  for (auto& [name, s] : a.states()) out.push_back(s.clip);
  return out;
}
// Hands the clips to add_clip one by one and removes nothing itself. The list is taken by value so
// that each clip can be moved out of it.
void set_clips(Animation& a, std::vector<AnimationClip> clips) {
  for (auto& c : clips) a.add_clip(std::move(c));
}
// A snapshot keyed by state name, such as {"walk": {"speed": 1, "time": 0.5, "playing": true}}.
// Starting from Json::object() makes an animation without states give an empty object and not
// null.
Json speeds_of(const Animation& a) {
  Json out = Json::object();
  for (auto& [name, s] : a.states()) out[name] = {{"speed", s.speed}, {"time", s.time}, {"playing", s.playing}};
  return out;
}

void register_ui(Registry& r) {
  r.add<Canvas>()
      .field("enabled", &Canvas::enabled)
      .field("sort_order", &Canvas::sort_order)
      .field("reference_size", &Canvas::reference_size)
      .field("match", &Canvas::match);
  // The rectangle on screen is read-only because it is computed from the anchors, the parents and
  // the current screen size on each call. The anchored position is not listed here, as it is the
  // object's own local position.
  r.add<RectTransform>()
      .field("anchor_min", &RectTransform::anchor_min)
      .field("anchor_max", &RectTransform::anchor_max)
      .field("pivot", &RectTransform::pivot)
      .field("size", &RectTransform::size)
      .readonly("screen_rect", &RectTransform::screen_rect);
  // The text passes through its accessors because scene data holds UTF-8 while the component keeps
  // 16-bit units.
  r.add<Text>()
      .property("text", &Text::text, &Text::set_text)
      .field("font_size", &Text::font_size)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment);
  // The fill amount goes through its setter so that scene data is clamped too: 1.5 is stored as 1.
  r.add<Image>()
      .property("fill_amount", &Image::fill_amount, &Image::set_fill_amount)
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("filled", &Image::filled)
      .field("fill_method", &Image::fill_method);
  r.add<RawImage>().field("texture", &RawImage::texture).field("color", &RawImage::color);
  r.add<AspectRatioFitter>()
      .field("aspect_ratio", &AspectRatioFitter::aspect_ratio)
      .field("mode", &AspectRatioFitter::mode);
  r.add<Button>().field("interactable", &Button::interactable).field("on_click", &Button::on_click);
  // The silent setter keeps the value given by scene data from running the value-changed
  // listeners, which set_is_on would do.
  r.add<Toggle>()
      .property("is_on", &Toggle::is_on, &Toggle::set_is_on_silently)
      .field("on_value_changed", &Toggle::on_value_changed);
  // The silent setter stores the index without clamping it to the entries, and runs no event. The
  // three setters each refresh the caption, so the label matches whichever of them ran last.
  r.add<Dropdown>()
      .property("options", &Dropdown::options, &Dropdown::set_options)
      .property("value", &Dropdown::value, &Dropdown::set_value_silently)
      .property("caption", &Dropdown::caption, &Dropdown::set_caption)
      .state("expanded", &Dropdown::expanded)
      .field("on_value_changed", &Dropdown::on_value_changed);
  r.add<ScrollView>().property("scroll", &ScrollView::scroll, &ScrollView::set_scroll);
}

void register_rendering(Registry& r) {
  r.add<Camera>()
      .field("enabled", &Camera::enabled)
      .field("main", &Camera::main)
      .field("field_of_view", &Camera::field_of_view)
      .field("near_plane", &Camera::near_plane)
      .field("far_plane", &Camera::far_plane)
      .field("depth", &Camera::depth)
      .field("clear_color", &Camera::clear_color)
      .field("culling_mask", &Camera::culling_mask)
      .field("viewport_min", &Camera::viewport_min)
      .field("viewport_max", &Camera::viewport_max)
      .readonly("output_target", &Camera::output_target)
      .readonly("aspect", &Camera::aspect);
  // Reading the materials uses the shared view on purpose: materials() would give the renderer its
  // own copies as a side effect of being read.
  r.add<Renderer>()
      .field("enabled", &Renderer::enabled)
      .field("mesh", &Renderer::mesh)
      .field("mesh_position", &Renderer::mesh_position)
      .field("mesh_euler", &Renderer::mesh_euler)
      .field("mesh_scale", &Renderer::mesh_scale)
      .property("materials", &Renderer::shared_materials, &Renderer::set_materials);
  r.add<LineRenderer>()
      .field("enabled", &LineRenderer::enabled)
      .field("world_space", &LineRenderer::world_space)
      .field("start_width", &LineRenderer::start_width)
      .field("end_width", &LineRenderer::end_width)
      .field("width_multiplier", &LineRenderer::width_multiplier)
      .field("corner_vertices", &LineRenderer::corner_vertices)
      .field("end_cap_vertices", &LineRenderer::end_cap_vertices)
      .field("material", &LineRenderer::material)
      .property("positions", &LineRenderer::positions, &LineRenderer::set_positions)
      .property("start_color", &LineRenderer::start_color, &LineRenderer::set_start_color)
      .property("end_color", &LineRenderer::end_color, &LineRenderer::set_end_color);
  // The last two entries report the running effect and cannot be set; emission is changed through
  // play and stop.
  r.add<ParticleSystem>()
      .field("rate", &ParticleSystem::rate)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("max_particles", &ParticleSystem::max_particles)
      .field("play_on_start", &ParticleSystem::play_on_start)
      .field("color", &ParticleSystem::color)
      .field("speed", &ParticleSystem::speed)
      .field("size", &ParticleSystem::size)
      .field("radius", &ParticleSystem::radius)
      .readonly("emitting", &ParticleSystem::emitting)
      .readonly("particle_count", &ParticleSystem::particle_count);
  // The clips and states entries use the free functions above in place of member pointers, because
  // the component has no member holding either in this form.
  r.add<Animation>()
      .field("play_automatically", &Animation::play_automatically)
      .field("default_clip", &Animation::default_clip)
      .property("clips", &clips_of, &set_clips)
      .readonly("states", &speeds_of);
  r.add<Light>()
      .field("enabled", &Light::enabled)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadow_bias", &Light::shadow_bias)
      .field("shadows", &Light::shadows);
  r.add<Text3D>().field("text", &Text3D::text).field("color", &Text3D::color).field("font_size", &Text3D::font_size);
}

}  // namespace

void register_engine_components(Registry& r) {
  register_ui(r);
  register_rendering(r);
  r.add<AudioSource>()
      .field("clip", &AudioSource::clip)
      .field("mute", &AudioSource::mute)
      .field("loop", &AudioSource::loop)
      .field("play_on_start", &AudioSource::play_on_start)
      .field("volume", &AudioSource::volume)
      .readonly("playing", &AudioSource::playing)
      .readonly("time", &AudioSource::time);
  // The status is turned into a std::string, so the reader gets text that it owns and not the
  // enum's value.
  r.add<ImageTarget>().field("target_name", &ImageTarget::target_name).readonly("status", [](const ImageTarget& t) {
    return std::string(to_text(t.status));
  });
}

}  // namespace eng
