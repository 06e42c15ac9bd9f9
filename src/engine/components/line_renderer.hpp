#pragma once
// A line strip: points, widths along it, colours (start and end, or a gradient), corner
// and end-cap vertices, a material. Points are in world space unless told otherwise.
#include <vector>

#include "engine/components/material.hpp"
#include "engine/core/component.hpp"
#include "engine/core/list.hpp"

namespace eng {

struct GradientColorKey {
  Color color;
  float time;
};
struct GradientAlphaKey {
  float alpha;
  float time;
};
struct Gradient {
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  Color evaluate(float t) const;
};

class LineRenderer : public Component {
 public:
  static constexpr const char* kind = "LineRenderer";

  bool enabled = true;
  bool world_space = true;
  // A new line is a tenth of a unit wide: the lessons' lines are drawn a few units long.
  float start_width = 0.1f, end_width = 0.1f, width_multiplier = 1;
  int corner_vertices = 0, end_cap_vertices = 0;
  Asset<Material> material;

  long position_count() const { return positions_.count(); }
  // Grows with points at the origin, or drops the last ones.
  void set_position_count(long n);
  void set_position(long i, Vec3 p) { positions_[i] = p; }
  Vec3 position(long i) const { return positions_[i]; }
  const List<Vec3>& positions() const { return positions_; }
  void set_positions(std::vector<Vec3> p) { positions_ = List<Vec3>(std::move(p)); }

  Color start_color() const { return gradient_.evaluate(0); }
  Color end_color() const { return gradient_.evaluate(1); }
  void set_start_color(Color c);
  void set_end_color(Color c);
  const Gradient& color_gradient() const { return gradient_; }
  void set_color_gradient(Gradient g) { gradient_ = std::move(g); }

 private:
  List<Vec3> positions_{Vec3(0, 0, 0), Vec3(0, 0, 1)};
  Gradient gradient_{{{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}};
};

}  // namespace eng
