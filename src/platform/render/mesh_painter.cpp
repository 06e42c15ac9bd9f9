/*
 * Draws meshes by kind, with a lit or an unlit shader chosen by the material. A mesh is built or
 * read from its file on first use, uploaded, and kept by kind for later draws. The view and light
 * are set once in begin and stay in the shader programs, so begin must come before the draws that
 * rely on them. Each draw then sets only what belongs to the object and its material. A current GL
 * context is needed throughout, including in the destructor.
 */
#include "platform/render/mesh_painter.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/render/mesh_shapes.hpp"

namespace fa {

namespace {

// Lighting is worked out per vertex: the meshes are small and smooth enough, and the
// software rasteriser then spends almost nothing per pixel.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform bool u_shadow;
uniform bool u_advanced_ambient;
uniform bool u_fog;
uniform vec3 u_towards_light;
uniform vec3 u_light_color;
uniform vec3 u_eye;
uniform float u_fog_density;
out vec2 v_uv;
out vec3 v_light;
out float v_fog;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec3 to_eye = u_eye - world.xyz;
  vec3 n = normalize(u_normal_matrix * a_normal);
  if (dot(n, to_eye) < 0.0) n = -n;  // both sides of thin shapes are lit as seen
  float facing = dot(n, u_towards_light);
  float diffuse = max(facing, 0.0);
  vec3 ambient = u_advanced_ambient ? mix(vec3(0.30, 0.27, 0.24), vec3(0.55, 0.62, 0.75), n.y * 0.5 + 0.5)
                                    : vec3(0.45);
  if (u_shadow) {
    diffuse *= smoothstep(0.0, 0.3, facing);
    ambient *= 0.8 + 0.2 * clamp(facing + 1.0, 0.0, 1.0);
  }
  v_light = ambient + diffuse * 0.65 * u_light_color;
  v_fog = u_fog ? clamp(1.0 - exp(-u_fog_density * length(to_eye)), 0.0, 1.0) : 0.0;
  v_uv = a_uv;
  gl_Position = u_view_projection * world;
}
)";

// Fog is mixed in after the light, so at full fog only the fog colour is left; alpha keeps the
// value from texture and material.
const char* const kLitFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec3 v_light;
in float v_fog;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec2 u_offset;
uniform vec3 u_fog_color;
out vec4 o_color;
void main() {
  vec4 base = texture(u_texture, v_uv + u_offset) * u_color;
  o_color = vec4(mix(base.rgb * v_light, u_fog_color, v_fog), base.a);
}
)";

// Location 1, the normal, is left unused, so the same vertex array serves both programs.
const char* const kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = u_view_projection * (u_model * vec4(a_position, 1.0));
}
)";

const char* const kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec2 u_offset;
out vec4 o_color;
void main() {
  o_color = texture(u_texture, v_uv + u_offset) * u_color;
}
)";

}  // namespace

bool is_additive(const eng::Material& m) { return m.shader == "Particles/Additive"; }
// The rfind from position 0 tests for a prefix, so every shader named "Unlit/..." counts; additive
// ones are unlit as well.
bool is_unlit(const eng::Material& m) { return is_additive(m) || m.shader.rfind("Unlit/", 0) == 0; }
// Additive materials count as transparent whatever their alpha.
bool is_transparent(const eng::Material& m) { return is_additive(m) || m.color.a < 0.999f; }

MeshPainter::MeshPainter() : lit_(kLitVertex, kLitFragment), unlit_(kUnlitVertex, kUnlitFragment) {}

MeshPainter::~MeshPainter() {
  for (auto& [kind, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

MeshPainter::GpuMesh* MeshPainter::mesh(const std::string& kind) {
  if (auto it = meshes_.find(kind); it != meshes_.end()) return it->second.count ? &it->second : nullptr;
  MeshShape shape = shape_of(kind);
  // The entry is made before the test for emptiness, so a kind without a shape is remembered by
  // its zero count and not built or read again.
  GpuMesh& m = meshes_[kind];
  if (shape.indices.empty()) return nullptr;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shape.vertices.size() * sizeof(MeshVertex)), shape.vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding while it is bound, which is why drawing needs to bind
  // only the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shape.indices.size() * sizeof(uint16_t)), shape.indices.data(),
               GL_STATIC_DRAW);
  // The locations 0, 1 and 2 and the offsets must agree with the shaders' inputs and with
  // MeshVertex; a change in one needs a change in the others.
  const auto stride = GLsizei(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  // Counts indices, not triangles: a quad of two triangles gives 6.
  m.count = GLsizei(shape.indices.size());
  return &m;
}

// A mesh file is read once, on its first draw; one that cannot be read is reported once on
// the standard error and then left out like an unknown kind.
MeshShape MeshPainter::shape_of(const std::string& kind) {
  if (!is_mesh_file(kind)) return mesh_shape(kind);
  std::filesystem::path relative(kind);
  // Whole path components are compared, so "../a.obj" is refused but "a..b.obj" is allowed. A
  // refused path is never opened.
  bool inside = !relative.is_absolute() && std::find(relative.begin(), relative.end(), "..") == relative.end();
  std::string error = inside ? "" : "not a path inside the assets folder";
  std::ifstream file;
  if (inside) {
    file.open(folder_ / relative, std::ios::binary);
    if (!file) error = "cannot be read";
  }
  MeshShape shape;
  if (error.empty()) {
    std::stringstream text;
    text << file.rdbuf();
    shape = mesh_from_obj(text.str(), error);
  }
  // A refused path, a failed open and a parse error all end here; the first two leave the shape
  // empty.
  if (!error.empty()) std::cerr << "fascicolo-ar: mesh '" << kind << "': " << error << "\n";
  return shape;
}

void MeshPainter::begin(const eng::Mat4& view_projection, const SceneLight& light) {
  // Uniforms belong to the program in use, so the shared ones are set in each program in turn. The
  // loop ends on the unlit one, hence the switch back to the lit one for the light.
  for (GlProgram* p : {&lit_, &unlit_}) {
    p->use();
    glUniformMatrix4fv(p->uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform1i(p->uniform("u_texture"), 0);
  }
  lit_.use();
  glUniform3fv(lit_.uniform("u_towards_light"), 1, glm::value_ptr(light.towards_light));
  glUniform3f(lit_.uniform("u_light_color"), light.color.r, light.color.g, light.color.b);
  glUniform3fv(lit_.uniform("u_eye"), 1, glm::value_ptr(light.eye));
  glUniform3f(lit_.uniform("u_fog_color"), light.fog.r, light.fog.g, light.fog.b);
  glUniform1f(lit_.uniform("u_fog_density"), light.fog_density);
}

// Returns false when the kind has no mesh, with no GL state changed for the draw. Blending and
// depth settings are not touched here and stay as the caller left them.
bool MeshPainter::draw(const std::string& kind, const eng::Mat4& model, const eng::Material& material, GLuint texture) {
  GpuMesh* m = mesh(kind);
  if (!m) return false;
  GlProgram& p = is_unlit(material) ? unlit_ : lit_;
  p.use();
  glUniformMatrix4fv(p.uniform("u_model"), 1, GL_FALSE, glm::value_ptr(model));
  const eng::Color& c = material.color;
  glUniform4f(p.uniform("u_color"), c.r, c.g, c.b, c.a);
  eng::Vec2 offset = material.texture_offset(eng::kMainTexture);
  glUniform2f(p.uniform("u_offset"), offset.x, offset.y);
  if (&p == &lit_) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // model stretched by 2 along x halves the normal's x. The shader normalises the result. The
    // model matrix must be invertible.
    glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.uniform("u_normal_matrix"), 1, GL_FALSE, glm::value_ptr(normal_matrix));
    // The switches are set on every lit draw, because a uniform would otherwise keep the previous
    // material's value.
    glUniform1i(p.uniform("u_shadow"), material.keyword_enabled("SHADOW_ON"));
    glUniform1i(p.uniform("u_advanced_ambient"), material.keyword_enabled("ADVAMBIENT_ON"));
    glUniform1i(p.uniform("u_fog"), material.keyword_enabled("ADVFOG_ON"));
  }
  // Unit 0 is the one begin gave to u_texture.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(m->vao);
  // The index type must match the 16-bit indices uploaded in mesh; the null pointer means the
  // start of the bound index buffer.
  glDrawElements(GL_TRIANGLES, m->count, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  return true;
}

}  // namespace fa
