#pragma once
// The triangles of a line renderer: a ribbon turned towards the eye, as wide as the
// line's width at each point (start to end width, times the multiplier), coloured by its
// gradient along its length, with round corners and ends when the line asks for corner or
// end-cap vertices.
#include <vector>

#include "engine/components/line_renderer.hpp"
#include "platform/render/sprite_batch.hpp"

namespace fa {

// `to_world` places local points when the line is not in world space.
std::vector<SpriteVertex> line_triangles(const eng::LineRenderer& line, const eng::Mat4& to_world, eng::Vec3 eye);

}  // namespace fa
