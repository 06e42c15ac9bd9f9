#pragma once
// How the device camera's picture lies behind the main camera's view, and the projection
// that draws the scene in step with it. The tracker finds a page's pose as a pinhole
// camera of a known horizontal field of view over the picture's width sees it; drawn
// through the projection below, the page's 3D lands on the page the picture shows.
#include "engine/core/math.hpp"

namespace fa {

// The share of the view's width and height that the picture spans, centred (above 1 where
// it runs off the view). A landscape view shows the picture whole, fitted, with bars
// beside or above it, so a double page held before a landscape camera is seen whole; a
// portrait view is filled, the overflow cut off evenly at both sides.
eng::Vec2 picture_span(int view_width, int view_height, int picture_width, int picture_height);

// The projection of a camera of horizontal field of view `hfov_deg` over the picture's
// width (left-handed, as the engine's cameras), for the picture spanning `span` of the view.
eng::Mat4 picture_projection(eng::Vec2 span, int picture_width, int picture_height, float hfov_deg, float near,
                             float far);

}  // namespace fa
