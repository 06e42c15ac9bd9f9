#include "platform/render/ui_draws.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace fa {

void UiDraws::restart(int width, int height) {
  width_ = width, height_ = height;
  runs_.clear(), vertices_.clear(), clips_.clear();
  runs_.push_back(Run{});
}

// A change of state starts a new run, unless the current one has nothing in it yet.
void UiDraws::start_run(Run state) {
  state.first = vertices_.size(), state.count = 0;
  if (runs_.back().count == 0)
    runs_.back() = state;
  else
    runs_.push_back(state);
}

UiDraws::Run& UiDraws::open_run(GLuint texture) {
  if (runs_.back().texture != texture) {
    Run next = runs_.back();
    next.texture = texture;
    start_run(next);
  }
  return runs_.back();
}

void UiDraws::set_blend(Blend b) {
  if (runs_.back().blend == b) return;
  Run next = runs_.back();
  next.blend = b;
  start_run(next);
}

void UiDraws::quad(const std::array<eng::Vec3, 4>& c, eng::Vec2 uv0, eng::Vec2 uv1, eng::Color color, GLuint texture) {
  Run& run = open_run(texture);
  const SpriteVertex v[4] = {{c[0], {uv0.x, uv0.y}, color},
                             {c[1], {uv1.x, uv0.y}, color},
                             {c[2], {uv1.x, uv1.y}, color},
                             {c[3], {uv0.x, uv1.y}, color}};
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
  run.count += 6;
}

void UiDraws::triangles(const std::vector<SpriteVertex>& vertices, GLuint texture) {
  Run& run = open_run(texture);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  run.count += vertices.size();
}

void UiDraws::push_clip(eng::Rect r) {
  Run next = runs_.back();
  clips_.push_back(next);
  int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
  int x1 = int(std::ceil(r.x + r.width)), y1 = int(std::ceil(r.y + r.height));
  if (next.clipped) {
    const auto& s = next.scissor;
    x0 = std::max(x0, s[0]), y0 = std::max(y0, s[1]);
    x1 = std::min(x1, s[0] + s[2]), y1 = std::min(y1, s[1] + s[3]);
  }
  next.clipped = true;
  next.scissor = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  start_run(next);
}

void UiDraws::pop_clip() {
  if (clips_.empty()) return;
  Run before = clips_.back();
  clips_.pop_back();
  Run next = runs_.back();
  next.clipped = before.clipped, next.scissor = before.scissor;
  start_run(next);
}

void UiDraws::seal(DrawKit& kit) {
  for (Run& run : runs_)
    run.stamp = run.texture == kit.font.texture() ? kit.font.generation() : kit.textures.stamp(run.texture);
}

void UiDraws::play(DrawKit& kit) const {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  kit.batch.begin(glm::ortho(0.0f, float(width_), 0.0f, float(height_), -1.0f, 1.0f));
  for (const Run& run : runs_) {
    if (run.count == 0) continue;
    kit.batch.flush();
    if (run.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    kit.batch.set_blend(run.blend);
    kit.batch.triangles(vertices_.data() + run.first, run.count, run.texture);
  }
  kit.batch.flush();
  glDisable(GL_SCISSOR_TEST);
}

std::vector<eng::Rect> UiDraws::bounds() const {
  std::vector<eng::Rect> out;
  for (const Run& run : runs_) {
    if (run.count == 0) continue;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = run.first; i < run.first + run.count; ++i) {
      const eng::Vec3& p = vertices_[i].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    x0 = std::floor(x0) - 1, y0 = std::floor(y0) - 1, x1 = std::ceil(x1) + 1, y1 = std::ceil(y1) + 1;
    out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return out;
}

bool UiDraws::operator==(const UiDraws& o) const {
  if (width_ != o.width_ || height_ != o.height_ || runs_ != o.runs_ || vertices_.size() != o.vertices_.size())
    return false;
  // Bit for bit: a vertex that moved by any amount may cover other pixels.
  return vertices_.empty() ||
         std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(SpriteVertex)) == 0;
}

}  // namespace fa
