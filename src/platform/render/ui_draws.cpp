/*
 * Records a frame's UI triangles so that they can be replayed, or compared with another recording
 * to find what changed. Vertices lie in one list, and each run covers a consecutive stretch of it
 * drawn with one texture, blend and clip. Changing any of these opens a new run that inherits the
 * rest. A recording begins with restart, since the recording methods read the last run; seal notes
 * the texture versions, and play sends the runs through the shared sprite batch in order.
 */
#include "platform/render/ui_draws.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace fa {

namespace {

std::array<int, 4> whole_pixels(eng::Rect r) { return {int(r.x), int(r.y), int(r.width), int(r.height)}; }

// Two scissor boxes (x, y, width, height): the pixels in both.
std::array<int, 4> intersect(const std::array<int, 4>& a, eng::Rect r) {
  auto b = whole_pixels(r);
  int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
  int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
  // Boxes that do not meet give a size of 0, since glScissor rejects negative sizes.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void UiDraws::restart(int width, int height) {
  width_ = width, height_ = height;
  runs_.clear(), vertices_.clear(), clips_.clear();
  // One empty run is always present, so runs_.back() is valid from here on.
  runs_.push_back(Run{});
}

// A change of state starts a new run, unless the current one has nothing in it yet.
void UiDraws::start_run(Run state) {
  // Replacing an empty run keeps several state changes in a row from leaving runs that draw
  // nothing.
  state.first = vertices_.size(), state.count = 0;
  if (runs_.back().count == 0)
    runs_.back() = state;
  else
    runs_.push_back(state);
}

// The reference holds only until the next run is started, as adding one may move the list.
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
  // The count must grow with the vertex list: runs cover it without gaps, and run_of_vertex relies
  // on that.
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
  // Only the clip is restored; a blend or texture chosen inside the clip stays in force.
  next.clipped = before.clipped, next.scissor = before.scissor;
  start_run(next);
}

void UiDraws::seal(DrawKit& kit) {
  // Stamps hold the versions at the time of this call; the font's texture takes its version from
  // the font's generation.
  for (Run& run : runs_)
    run.stamp = run.texture == kit.font.texture() ? kit.font.generation() : kit.textures.stamp(run.texture);
}

void UiDraws::play(DrawKit& kit, std::optional<eng::Rect> within, bool masked) const {
  set_flat_depth_state(masked);
  glDisable(GL_CULL_FACE);
  // Positions are framebuffer pixels from the lower left, the same origin glScissor uses.
  kit.batch.begin(glm::ortho(0.0f, float(width_), 0.0f, float(height_), -1.0f, 1.0f));
  for (const Run& run : runs_) {
    if (run.count == 0) continue;
    // The batch draws late, so the previous run must go out before the scissor changes or it would
    // be cut by this run's box.
    kit.batch.flush();
    std::optional<std::array<int, 4>> box;
    if (run.clipped) box = run.scissor;
    if (within) box = box ? intersect(*box, *within) : whole_pixels(*within);
    if (box) {
      glEnable(GL_SCISSOR_TEST);
      glScissor((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    kit.batch.set_blend(run.blend);
    kit.batch.triangles(vertices_.data() + run.first, run.count, run.texture);
  }
  // The last run is still waiting and needs its scissor, so it is drawn before the test is turned
  // off.
  kit.batch.flush();
  glDisable(GL_SCISSOR_TEST);
  if (masked) glDepthRangef(0, 1), glDisable(GL_DEPTH_TEST);
}

// One rectangle for each run that draws something, ignoring its clip and not cut to the
// framebuffer. Corners from 10.2 to 20.7 give 9 to 22, with a pixel's margin on both sides.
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

// The pointers refer to runs_ and hold only while it is unchanged.
std::vector<const UiDraws::Run*> UiDraws::run_of_vertex() const {
  std::vector<const Run*> out(vertices_.size(), nullptr);
  for (const Run& run : runs_)
    for (size_t i = run.first; i < run.first + run.count; ++i) out[i] = &run;
  return out;
}

bool UiDraws::same_vertex(size_t i, const Run& run, const UiDraws& o, size_t j, const Run& o_run) const {
  return run.draws_like(o_run) && std::memcmp(&vertices_[i], &o.vertices_[j], sizeof(SpriteVertex)) == 0;
}

// Skips the vertices both recordings share at the start and at the end, and bounds what lies
// between. If the second of three quads moved, head and tail are both 6 and only vertices 6 to 11
// count.
eng::Rect UiDraws::changed_since(const UiDraws& before) const {
  const eng::Rect whole{0, 0, float(width_), float(height_)};
  if (width_ != before.width_ || height_ != before.height_) return whole;
  const size_t n = vertices_.size(), m = before.vertices_.size();
  const auto runs = run_of_vertex(), before_runs = before.run_of_vertex();
  size_t head = 0;
  while (head < n && head < m && same_vertex(head, *runs[head], before, head, *before_runs[head])) ++head;
  if (head == n && n == m) return {0, 0, 0, 0};
  size_t tail = 0;
  // The limits keep the tail from overlapping the head, which matters when equal shapes are added
  // or removed.
  while (tail < n - head && tail < m - head &&
         same_vertex(n - 1 - tail, *runs[n - 1 - tail], before, m - 1 - tail, *before_runs[m - 1 - tail]))
    ++tail;
  // Whole triangles: a shared triangle is shared in all its three corners.
  head -= head % 3, tail -= tail % 3;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto take = [&](const std::vector<SpriteVertex>& v, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const eng::Vec3& p = v[i].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  };
  // Both the new and the old places count, since pixels a shape has left must be redrawn as well.
  take(vertices_, head, n - tail);
  take(before.vertices_, head, m - tail);
  if (!(x1 >= x0 && y1 >= y0)) return whole;  // nothing drawn differs, or a corner is not a number
  // A pixel more all round: rasterising rounds corners to the pixel grid.
  x0 = std::max(0.0f, std::floor(x0) - 1), y0 = std::max(0.0f, std::floor(y0) - 1);
  x1 = std::min(whole.width, std::ceil(x1) + 1), y1 = std::min(whole.height, std::ceil(y1) + 1);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};  // off the framebuffer
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UiDraws::operator==(const UiDraws& o) const {
  // Equal vertex counts are settled first, so the comparison below reads the same number of bytes
  // from both lists.
  if (width_ != o.width_ || height_ != o.height_ || runs_ != o.runs_ || vertices_.size() != o.vertices_.size())
    return false;
  // Bit for bit: a vertex that moved by any amount may cover other pixels.
  return vertices_.empty() ||
         std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(SpriteVertex)) == 0;
}

}  // namespace fa
