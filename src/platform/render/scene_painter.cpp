/*
 * Draws what one camera sees of the loaded scenes, in steps that the caller runs in order.
 * gather_scene first walks the object trees and sorts the drawable components into lists.
 * paint_scene then draws the opaque meshes, collects the blended things with their depths, and
 * draws these far to near through the mesh painter or the sprite batch. Labels can be copied out
 * on the way, for paint_held_labels to draw later with the same camera transform. The lists hold
 * plain pointers into the scene, so the objects must outlive their use.
 */
#include "platform/render/scene_painter.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <variant>

#include "engine/components/light.hpp"
#include "engine/components/line_renderer.hpp"
#include "engine/components/particle_system.hpp"
#include "engine/components/renderer.hpp"
#include "engine/components/text3d.hpp"
#include "platform/render/label_place.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/render/particle_sprites.hpp"
#include "platform/render/text_layout.hpp"

namespace fa {

namespace {

using Gathered = SceneContents;

// An inactive object hides its whole subtree, while a layer outside the mask hides just the
// object's own things: the children are still visited. The light is taken before the layer test,
// and the first enabled one in tree order wins.
void gather(const eng::SceneObject& o, const eng::Camera& camera, Gathered& g) {
  if (!o.active()) return;
  const bool drawn = camera.draws_layer(o.layer());
  for (const auto& c : o.components()) {
    const eng::Component* p = c.get();
    if (auto* li = dynamic_cast<const eng::Light*>(p)) {
      if (li->enabled && !g.light) g.light = li;
      continue;
    }
    if (!drawn) continue;
    if (auto* r = dynamic_cast<const eng::Renderer*>(p); r && r->enabled)
      g.meshes.push_back(r);
    else if (auto* l = dynamic_cast<const eng::LineRenderer*>(p); l && l->enabled)
      g.lines.push_back(l);
    else if (auto* s = dynamic_cast<const eng::ParticleSystem*>(p); s && s->particle_count() > 0)
      g.particles.push_back(s);
    else if (auto* t = dynamic_cast<const eng::Text3D*>(p))
      g.labels.push_back(t);
  }
  for (const eng::SceneObject* child : o.children()) gather(*child, camera, g);
}

SceneLight light_of(const Gathered& g, const CameraView& view) {
  SceneLight light;
  light.eye = view.eye;
  if (g.light) {
    light.towards_light = -g.light->object().transform().forward();
    float k = g.light->intensity;
    light.color = {g.light->color.r * k, g.light->color.g * k, g.light->color.b * k, 1};
  }
  // The default direction (0.3, 0.8, -0.5) has a length of about 0.99, so it too has to be made a
  // unit vector.
  light.towards_light = glm::normalize(light.towards_light);
  return light;
}

// A renderer's mesh drawn with one of its material slots. Every slot draws the whole
// mesh in order, so a later slot shows over an earlier one at the same depth.
struct MeshDraw {
  const eng::Renderer* renderer;
  const eng::Material* material;
};

// Empty slots are passed over, and a renderer with no material at all is drawn once with a plain
// one. That one is static because the MeshDraw keeps its address, which paint_scene may hold in
// its blended list after this returns.
template <typename Each>
void for_each_slot(const eng::Renderer& r, Each each) {
  static const eng::Material plain("default");
  bool any = false;
  for (const auto& m : r.shared_materials())
    if (m) each(MeshDraw{&r, m.get()}), any = true;
  if (!any) each(MeshDraw{&r, &plain});
}

void draw_mesh(DrawKit& kit, const MeshDraw& d, const eng::Texture* drawing_into) {
  auto texture = d.material->main_texture();
  if (texture && texture.get() == drawing_into) return;
  GLuint id = kit.textures.texture(texture);
  eng::Mat4 model = d.renderer->object().transform().world_matrix() * d.renderer->mesh_matrix();
  kit.meshes.draw(d.renderer->mesh, model, *d.material, id ? id : kit.textures.white());
}

LabelDraw label_draw(const eng::Text3D& label, float depth) {
  const eng::Transform& t = label.object().transform();
  return {label.text, label.color, label.font_size, t.world_position(), t.world_rotation(), depth};
}

// The text is laid out at the fixed size kLabelRaster and then scaled by k, which divides by the
// same size, so the label's size in the scene follows font_size.
void draw_label(DrawKit& kit, const LabelDraw& label) {
  TextStyle style;
  style.size = kLabelRaster;
  style.color = label.color;
  style.alignment = "middle_center";
  TextBlock block = layout_text(kit.font, label.text, style);
  eng::Quat q = label.rotation;
  float k = label.font_size * kSceneUnitsPerFontPoint / kLabelRaster;
  eng::Vec3 o = label.position, right = q * eng::kRight * k, up = q * eng::kUp * k;
  // With no box, the layout centres the text on (0, 0): that is the object's place. y grows
  // downwards in the layout.
  auto at = [&](float x, float y) { return o + right * x - up * y; };
  for (const PlacedGlyph& g : block.glyphs)
    kit.batch.quad({at(g.x0, g.y1), at(g.x1, g.y1), at(g.x1, g.y0), at(g.x0, g.y0)}, {g.u0, g.v1}, {g.u1, g.v0},
                   g.color, kit.font.texture());
}

// A blended thing and how far it is along the view.
struct Blended {
  float depth;
  std::variant<MeshDraw, const eng::LineRenderer*, const eng::ParticleSystem*, const eng::Text3D*> what;
};

// Measured along the view direction and not as a straight distance, from the object's origin; a
// thing behind the eye gets a negative value.
float depth_of(const eng::Component& c, const CameraView& v) {
  return glm::dot(c.object().transform().world_position() - v.eye, v.forward);
}

GLuint soft_dot(GlTextures& textures) {
  static const auto dot = [] {
    auto t = eng::Asset<eng::Texture>::make(32, 32, eng::PixelFormat::rgba32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
        // Opacity falls off as a square towards the rim: halfway out, 0.5 * 0.5 * 255 rounds to
        // 64, and the corners, more than 1 from the centre, are clamped to 0.
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        t->set_pixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255))});
      }
    t->set_name("particle dot");
    return t;
  }();
  return textures.texture(dot);
}

void draw_blended(DrawKit& kit, const Blended& b, const CameraView& view, double now, const eng::Texture* into) {
  if (auto* d = std::get_if<MeshDraw>(&b.what)) {
    // Sprites queued in the batch come earlier in the far-to-near order than this mesh, so they
    // must reach the picture first.
    kit.batch.flush();
    apply_blend(is_additive(*d->material) ? Blend::additive : Blend::alpha);
    draw_mesh(kit, *d, into);
  } else if (auto* l = std::get_if<const eng::LineRenderer*>(&b.what)) {
    const eng::LineRenderer& line = **l;
    bool additive = line.material && is_additive(*line.material);
    kit.batch.set_blend(additive ? Blend::additive : Blend::alpha);
    auto tex = line.material ? line.material->main_texture() : nullptr;
    // A line is still drawn when its texture is the image being drawn into, but with plain white;
    // a mesh in that case is left out.
    GLuint id = tex && tex.get() != into ? kit.textures.texture(tex) : 0;
    kit.batch.triangles(line_triangles(line, line.object().transform().world_matrix(), view.eye),
                        id ? id : kit.textures.white());
  } else if (auto* p = std::get_if<const eng::ParticleSystem*>(&b.what)) {
    kit.batch.set_blend(Blend::additive);
    kit.batch.triangles(particle_triangles(**p, {view.right, view.up, now}), soft_dot(kit.textures));
  } else if (auto* t = std::get_if<const eng::Text3D*>(&b.what)) {
    kit.batch.set_blend(Blend::alpha);
    draw_label(kit, label_draw(**t, b.depth));
  }
}

}  // namespace

CameraView camera_view(const eng::Camera& camera) {
  const eng::Transform& t = camera.object().transform();
  CameraView v;
  eng::Quat q = t.world_rotation();
  v.eye = t.world_position();
  v.right = q * eng::kRight, v.up = q * eng::kUp, v.forward = q * eng::kForward;
  eng::Mat4 placed = glm::translate(eng::Mat4(1), v.eye) * glm::mat4_cast(q);
  v.view = glm::inverse(placed);
  // Keeps the projection finite for odd settings: near = 0 and far = 0 become 0.0001 and
  // 0.0001001, so far - near is not zero.
  float near = std::max(camera.near_plane, 1e-4f), far = std::max(camera.far_plane, near * 1.001f);
  float fov = std::clamp(camera.field_of_view, 1.0f, 179.0f);
  v.projection = glm::perspectiveLH_NO(glm::radians(fov), std::max(camera.aspect(), 1e-4f), near, far);
  return v;
}

SceneContents gather_scene(eng::World& world, const eng::Camera& camera) {
  SceneContents g;
  for (const auto& scene : world.scenes().loaded())
    for (const eng::SceneObject* root : scene->roots) gather(*root, camera, g);
  return g;
}

bool tests_depth(const SceneContents& contents) {
  bool opaque = false;
  for (const eng::Renderer* r : contents.meshes)
    for_each_slot(*r, [&](const MeshDraw& d) { opaque |= !is_transparent(*d.material); });
  return opaque;
}

void paint_scene(DrawKit& kit, eng::World& world, const eng::Camera& camera, const SceneContents& g,
                 const eng::Texture* drawing_into, HeldLabels* hold, const std::optional<eng::Mat4>& projection) {
  CameraView view = camera_view(camera);
  if (projection) view.projection = *projection;
  eng::Mat4 view_projection = view.projection * view.view;
  kit.meshes.begin(view_projection, light_of(g, view));

  if (tests_depth(g))
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  // Less-or-equal lets a later material slot of the same mesh pass at the depth the earlier one
  // wrote.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  std::vector<Blended> blended;
  for (const eng::Renderer* r : g.meshes)
    for_each_slot(*r, [&](const MeshDraw& d) {
      if (is_transparent(*d.material))
        blended.push_back({depth_of(*r, view), d});
      else
        draw_mesh(kit, d, drawing_into);
    });
  for (auto* l : g.lines) blended.push_back({depth_of(*l, view), l});
  for (auto* p : g.particles) blended.push_back({depth_of(*p, view), p});
  // Labels are added to those already in hold, so the caller must empty it to start afresh; the
  // matrix is replaced.
  if (hold) {
    hold->view_projection = view_projection;
    for (auto* t : g.labels) hold->labels.push_back(label_draw(*t, depth_of(*t, view)));
  } else {
    for (auto* t : g.labels) blended.push_back({depth_of(*t, view), t});
  }
  // Stable, so things at equal depth keep the order they were added in: meshes, lines, particles,
  // labels.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });

  // Blended things are still hidden by nearer opaque ones but write no depth themselves: they are
  // sorted by origin alone, so a large one could otherwise hide parts of another drawn after it.
  // The mask is put back at the end because clearing the depth buffer obeys it too.
  glDepthMask(GL_FALSE);
  kit.batch.begin(view_projection);
  for (const Blended& b : blended) draw_blended(kit, b, view, world.time(), drawing_into);
  kit.batch.flush();
  glDepthMask(GL_TRUE);
}

void paint_held_labels(DrawKit& kit, const HeldLabels& held, bool masked) {
  if (held.labels.empty()) return;
  std::vector<const LabelDraw*> order;
  for (const LabelDraw& l : held.labels) order.push_back(&l);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth > b->depth; });
  set_flat_depth_state(masked);
  kit.batch.begin(held.view_projection);
  kit.batch.set_blend(Blend::alpha);
  for (const LabelDraw* l : order) draw_label(kit, *l);
  kit.batch.flush();
  // Leaves the full depth range, depth writes and the depth test on, whatever the flat state had
  // set.
  glDepthRangef(0, 1);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace fa
