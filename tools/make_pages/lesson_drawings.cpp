/*
 * Paints the booklet's pictures with OpenCV shapes, straight into the image it is given.
 * draw_lesson_figure looks the lesson up in a table of drawing functions and falls back to a
 * random mix of shapes when the index is outside it. The functions place things by fractions of
 * the rectangle they receive, so one picture fits a large or a small area, though some offsets are
 * plain pixels and do not scale. They share the caller's random generator, so adding, removing or
 * reordering a random draw changes whatever is painted after it.
 */
#include "make_pages/lesson_drawings.hpp"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace fa::pages {
namespace {

using Draw = void (*)(cv::Mat&, cv::RNG&, cv::Rect);

// Channels run from 20 to 229, since uniform excludes its upper bound, so a shape never comes out
// pure black or pure white.
cv::Scalar random_colour(cv::RNG& rng) {
  return {double(rng.uniform(20, 230)), double(rng.uniform(20, 230)), double(rng.uniform(20, 230))};
}
// Maps fractions of r to a pixel: with r at x 40 and 720 wide, fx 0.5 gives 40 + 360 = 400.
// Fractions outside 0 to 1 are not clamped and land outside r.
cv::Point at(cv::Rect r, double fx, double fy) { return {r.x + int(r.width * fx), r.y + int(r.height * fy)}; }
// Measures by the shorter side, so round shapes fit a wide area as well as a tall one: in 720 x
// 400, f 0.1 gives 40. The floor of 2 keeps radii above zero in tiny areas.
int size_of(cv::Rect r, double f) { return std::max(2, int(std::min(r.width, r.height) * f)); }
// p is the left end of the text's baseline, as putText takes it, so the letters stand above p.
void label(cv::Mat& img, const std::string& text, cv::Point p, double scale, cv::Scalar c = {30, 30, 30}) {
  cv::putText(img, text, p, cv::FONT_HERSHEY_SIMPLEX, scale, c, std::max(1, int(scale * 2)), cv::LINE_AA);
}
// An area 720 wide gives 0.8. Below 270 the floor of 0.3 takes over and the letters stop
// shrinking.
double text_scale(cv::Rect r) { return std::max(0.3, r.width / 900.0); }
void arrow(cv::Mat& img, cv::Point a, cv::Point b, cv::Scalar c, int t) {
  cv::arrowedLine(img, a, b, c, t, cv::LINE_AA, 0, 0.15);
}

// Puts the corners on a circle of radius r, starting at the angle turn, in radians. Image y grows
// downwards, so angles run clockwise and a turn of -CV_PI / 2 puts the first corner at the top.
void polygon(cv::Mat& img, cv::Point c, int r, int sides, double turn, cv::Scalar colour, bool filled) {
  std::vector<cv::Point> pts;
  for (int i = 0; i < sides; ++i) {
    double a = turn + 2 * CV_PI * i / sides;
    pts.push_back(c + cv::Point(int(r * std::cos(a)), int(r * std::sin(a))));
  }
  // Corners evenly spaced on a circle form a convex shape, which is what fillConvexPoly needs.
  if (filled)
    cv::fillConvexPoly(img, pts, colour, cv::LINE_AA);
  else
    cv::polylines(img, pts, true, colour, std::max(1, r / 12), cv::LINE_AA);
}

void blob(cv::Mat& img, cv::RNG& rng, cv::Point c, int r, cv::Scalar colour) {
  std::vector<cv::Point> pts;
  for (int i = 0; i < 14; ++i) {
    double a = 2 * CV_PI * i / 14, rr = r * rng.uniform(0.55, 1.1);
    pts.push_back(c + cv::Point(int(rr * std::cos(a)), int(rr * 0.8 * std::sin(a))));
  }
  // The random distances can dent the outline inwards, so this takes fillPoly, which copes with
  // shapes that are not convex.
  cv::fillPoly(img, std::vector<std::vector<cv::Point>>{pts}, colour, cv::LINE_AA);
  cv::polylines(img, pts, true, {40, 40, 40}, 2, cv::LINE_AA);
}

// Centres stay 5% inside the edges of r, but an icon's own radius may carry it a little past them.
void sprinkle(cv::Mat& img, cv::RNG& rng, cv::Rect r, int count) {
  for (int i = 0; i < count; ++i)
    draw_small_icon(img, rng, at(r, rng.uniform(0.05, 0.95), rng.uniform(0.05, 0.95)),
                    size_of(r, rng.uniform(0.03, 0.06)));
}

// Lays out 18 cells in 6 columns and 3 rows. Multiplying before dividing keeps the rounding from
// adding up towards the right and bottom edges.
void index_page(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int i = 0; i < 18; ++i) {
    cv::Rect cell(r.x + (i % 6) * r.width / 6, r.y + (i / 6) * r.height / 3, r.width / 6 - 8, r.height / 3 - 8);
    cv::rectangle(img, cell, random_colour(rng), cv::FILLED);
    draw_small_icon(img, rng, at(cell, 0.5, 0.45), size_of(cell, 0.3));
    // These are the left page numbers draw_double_page gives to lessons 1 to 18, by 3 + 2 * index:
    // i 0 shows 5 and i 17 shows 39. The two formulas must change together.
    label(img, std::to_string(5 + 2 * i), at(cell, 0.08, 0.95), text_scale(r), {255, 255, 255});
  }
}

void solar_system(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  cv::Point sun = at(r, 0.1, 0.5);
  cv::circle(img, sun, size_of(r, 0.18), {0, 200, 255}, cv::FILLED, cv::LINE_AA);
  // Orbits widen by a tenth of the area's width per planet and are half as high as they are wide.
  // The sun sits near the left edge, so just the arc from -60 to 60 degrees is drawn.
  for (int p = 1; p <= 8; ++p) {
    int orbit = size_of(r, 0.15) + p * r.width / 10;
    cv::ellipse(img, sun, {orbit, orbit / 2}, 0, -60, 60, {120, 120, 120}, 1, cv::LINE_AA);
    // 0.9 radians is about 52 degrees, within the 60 of the drawn arc, so the planet sits on a
    // visible stretch of its orbit.
    double a = rng.uniform(-0.9, 0.9);
    cv::Point c = sun + cv::Point(int(orbit * std::cos(a)), int(orbit / 2 * std::sin(a)));
    cv::circle(img, c, size_of(r, 0.02 + 0.01 * (p % 4)), random_colour(rng), cv::FILLED, cv::LINE_AA);
    // The ring comes after the disc so that it passes in front of it.
    if (p == 6) cv::ellipse(img, c, {size_of(r, 0.09), size_of(r, 0.025)}, -20, 0, 360, {60, 160, 200}, 2, cv::LINE_AA);
  }
  sprinkle(img, rng, r, 12);
}

void planets(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  static const char* kNames[] = {"Mercurio", "Venere", "Terra", "Marte", "Giove", "Saturno", "Urano", "Nettuno"};
  for (int p = 0; p < 8; ++p) {
    // Odd and even planets alternate in height, so neighbouring names do not share a line.
    cv::Point c = at(r, 0.07 + 0.12 * p, p % 2 ? 0.35 : 0.6);
    int rad = size_of(r, 0.04 + 0.02 * (p % 3));
    cv::circle(img, c, rad, random_colour(rng), cv::FILLED, cv::LINE_AA);
    // Three lower half ellipses, as wide as the disc and flatter each time (rad / 2, rad / 3, rad
    // / 4), look like bands on a ball.
    for (int s = 0; s < 3; ++s)
      cv::ellipse(img, c, {rad, rad / (2 + s)}, 0, 0, 180, random_colour(rng), 2, cv::LINE_AA);
    label(img, kNames[p], c + cv::Point(-rad, rad + 22), text_scale(r) * 0.8);
  }
  sprinkle(img, rng, r, 8);
}

void states_of_matter(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  cv::Point a = at(r, 0.15, 0.5), b = at(r, 0.5, 0.5), c = at(r, 0.85, 0.5);
  int s = size_of(r, 0.18);
  cv::rectangle(img, a - cv::Point(s, s), a + cv::Point(s, s), {200, 120, 60}, cv::FILLED);
  for (int i = -s; i < s; i += s / 3) cv::line(img, a + cv::Point(i, -s), a + cv::Point(i, s), {120, 60, 20}, 2);
  cv::rectangle(img, b - cv::Point(s, s), b + cv::Point(s, s), {60, 60, 60}, 3);
  // Subtracting a negative y moves down, so the liquid's surface lies s / 4 below the vessel's
  // centre. The other sides stay 4 pixels inside its outline.
  cv::rectangle(img, b - cv::Point(s - 4, -s / 4), b + cv::Point(s - 4, s - 4), {220, 160, 60}, cv::FILLED);
  for (int i = 0; i < 40; ++i)
    cv::circle(img, c + cv::Point(rng.uniform(-s, s), rng.uniform(-s, s)), rng.uniform(3, 9), random_colour(rng),
               cv::FILLED, cv::LINE_AA);
  // Colours are in blue, green, red order: the red arrows along the top lead from solid to liquid
  // to gas, and the blue one at the bottom leads back from liquid to solid.
  arrow(img, a + cv::Point(s + 10, -s), b + cv::Point(-s - 10, -s), {0, 0, 220}, 4);
  arrow(img, b + cv::Point(-s - 10, s), a + cv::Point(s + 10, s), {220, 0, 0}, 4);
  arrow(img, b + cv::Point(s + 10, -s), c + cv::Point(-s - 10, -s), {0, 0, 220}, 4);
  label(img, "SOLIDO", a + cv::Point(-s, s + 30), text_scale(r));
  label(img, "LIQUIDO", b + cv::Point(-s, s + 30), text_scale(r));
  label(img, "GASSOSO", c + cv::Point(-s, s + 30), text_scale(r));
}

void water_cycle(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  std::vector<cv::Point> mountain = {at(r, 0.55, 0.85), at(r, 0.75, 0.25), at(r, 0.98, 0.85)};
  cv::fillConvexPoly(img, mountain, {80, 110, 90}, cv::LINE_AA);
  // The cap shares the mountain's summit and is slightly wider than the mountain at its lower
  // edge, 0.70 to 0.80 against about 0.72 to 0.79, so no strip of slope shows beside the white.
  cv::fillConvexPoly(img, std::vector<cv::Point>{at(r, 0.7, 0.35), at(r, 0.75, 0.25), at(r, 0.8, 0.35)},
                     {255, 255, 255});
  // Angles from 180 to 360 trace the upper half of an ellipse, because y points down, so the rows
  // look like wave crests.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 12; ++x)
      cv::ellipse(img, at(r, 0.02 + x * 0.045, 0.82 + y * 0.04), {size_of(r, 0.03), size_of(r, 0.015)}, 0, 180, 360,
                  {200, 120, 30}, 2, cv::LINE_AA);
  cv::circle(img, at(r, 0.12, 0.18), size_of(r, 0.1), {0, 210, 255}, cv::FILLED, cv::LINE_AA);
  for (int k = 0; k < 3; ++k)
    cv::circle(img, at(r, 0.45 + 0.06 * k, 0.18), size_of(r, 0.08), {200, 200, 200}, cv::FILLED, cv::LINE_AA);
  for (int k = 0; k < 14; ++k) {
    cv::Point p = at(r, rng.uniform(0.42, 0.62), rng.uniform(0.3, 0.6));
    cv::line(img, p, p + cv::Point(-6, 18), {200, 100, 0}, 2, cv::LINE_AA);
  }
  arrow(img, at(r, 0.25, 0.7), at(r, 0.35, 0.3), {0, 0, 200}, 4);
  arrow(img, at(r, 0.8, 0.7), at(r, 0.55, 0.85), {200, 0, 0}, 4);
}

// Serves two lessons. with_roots raises the ground line from 85% to 45% of the height to make room
// below it. Without roots nothing here reads rng, so the generator stays where it was.
void plant(cv::Mat& img, cv::RNG& rng, cv::Rect r, bool with_roots) {
  cv::Point base = at(r, 0.5, with_roots ? 0.45 : 0.85);
  cv::line(img, {r.x, base.y}, {r.br().x, base.y}, {40, 80, 120}, 3);
  // Starts 2 pixels lower so the soil does not paint over the ground line, which is 3 thick. It
  // must come before the roots, which are drawn on top of it.
  if (with_roots) cv::rectangle(img, {r.x, base.y + 2}, r.br(), {150, 190, 215}, cv::FILLED);
  cv::line(img, base, at(r, 0.5, 0.08), {40, 140, 40}, 6, cv::LINE_AA);
  for (int i = 0; i < 6; ++i) {
    // Leaf spacing follows the stem's length: the lowest leaf sits at 0.12 + 0.25 * 0.6 = 0.27
    // with roots, above the ground at 0.45, and at 0.42 without, above the ground at 0.85.
    cv::Point stem = at(r, 0.5, 0.12 + 0.05 * i * (with_roots ? 0.6 : 1.2));
    int side = i % 2 ? 1 : -1;
    // The sideways offset equals the leaf's half length, so its inner tip ends up close to the
    // stem.
    cv::ellipse(img, stem + cv::Point(side * size_of(r, 0.12), 0), {size_of(r, 0.12), size_of(r, 0.045)}, side * 20, 0,
                360, cv::Scalar(50, 170 + 10 * i, 60), cv::FILLED, cv::LINE_AA);
  }
  if (with_roots) {
    // A tip is an end point with its heading, and CV_PI / 2 points straight down. Each round
    // replaces a tip with two, which gives 2, 4, 8, 16 and 32 segments, 62 in all.
    std::vector<std::pair<cv::Point, double>> tips = {{base, CV_PI / 2}};
    for (int depth = 0; depth < 5; ++depth) {
      // New tips gather in a separate vector, because adding to tips while looping over it could
      // invalidate the loop.
      std::vector<std::pair<cv::Point, double>> next;
      for (auto [p, a] : tips)
        for (int k = 0; k < 2; ++k) {
          double na = a + rng.uniform(-0.7, 0.7);
          // The five lengths add up to 0.12 + 0.105 + 0.09 + 0.075 + 0.06 = 0.45 of the shorter
          // side, so from the ground at 0.45 even a straight root ends by about 0.90 of the
          // height.
          int len = size_of(r, 0.12 - 0.015 * depth);
          cv::Point q = p + cv::Point(int(len * std::cos(na)), int(len * std::sin(na)));
          cv::line(img, p, q, {30, 70, 110}, std::max(1, 5 - depth), cv::LINE_AA);
          next.push_back({q, na});
        }
      tips = next;
    }
  } else {
    cv::circle(img, at(r, 0.12, 0.15), size_of(r, 0.1), {0, 210, 255}, cv::FILLED, cv::LINE_AA);
    for (int k = 0; k < 5; ++k) arrow(img, at(r, 0.2, 0.2 + 0.05 * k), at(r, 0.4, 0.3 + 0.05 * k), {0, 160, 230}, 3);
    label(img, "CO2", at(r, 0.75, 0.3), text_scale(r) * 1.3, {120, 0, 0});
    label(img, "O2", at(r, 0.75, 0.55), text_scale(r) * 1.3, {0, 100, 0});
    arrow(img, at(r, 0.73, 0.28), at(r, 0.6, 0.35), {120, 0, 0}, 3);
    arrow(img, at(r, 0.6, 0.5), at(r, 0.73, 0.53), {0, 100, 0}, 3);
  }
}
void photosynthesis(cv::Mat& img, cv::RNG& rng, cv::Rect r) { plant(img, rng, r, false); }
void roots(cv::Mat& img, cv::RNG& rng, cv::Rect r) { plant(img, rng, r, true); }

void regions(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  // A stylised boot of small polygons, one colour per region.
  const double boot[][2] = {{0.30, 0.05}, {0.45, 0.08}, {0.50, 0.25}, {0.62, 0.45}, {0.78, 0.62}, {0.80, 0.80},
                            {0.70, 0.95}, {0.66, 0.72}, {0.52, 0.58}, {0.38, 0.38}, {0.25, 0.20}};
  // Builds triangles from two neighbouring outline points and a third counted back from the end of
  // the list: i 4 joins points 4, 5 and 10 - 4 / 2 = 8. The 10 is the last index of boot, so it
  // must change if points are added or removed.
  for (size_t i = 0; i + 1 < std::size(boot); ++i) {
    std::vector<cv::Point> piece = {at(r, boot[i][0], boot[i][1]), at(r, boot[i + 1][0], boot[i + 1][1]),
                                    at(r, boot[10 - i / 2][0] + 0.05, boot[10 - i / 2][1])};
    cv::fillConvexPoly(img, piece, random_colour(rng), cv::LINE_AA);
    cv::polylines(img, piece, true, {40, 40, 40}, 2, cv::LINE_AA);
  }
  blob(img, rng, at(r, 0.25, 0.7), size_of(r, 0.07), random_colour(rng));
  blob(img, rng, at(r, 0.6, 0.9), size_of(r, 0.06), random_colour(rng));
  sprinkle(img, rng, cv::Rect(r.x + r.width * 3 / 4, r.y, r.width / 4, r.height / 2), 6);
}

void continents(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  // This fill covers the whole area, so it has to come before the grid and the land.
  cv::rectangle(img, r, {230, 200, 150}, cv::FILLED);
  for (int i = 1; i < 6; ++i) cv::line(img, at(r, i / 6.0, 0), at(r, i / 6.0, 1), {200, 170, 120}, 1);
  for (int i = 1; i < 4; ++i) cv::line(img, at(r, 0, i / 4.0), at(r, 1, i / 4.0), {200, 170, 120}, 1);
  const double places[][2] = {{0.2, 0.3}, {0.28, 0.7}, {0.5, 0.28}, {0.52, 0.6}, {0.72, 0.35}, {0.85, 0.75}};
  for (auto& p : places) blob(img, rng, at(r, p[0], p[1]), size_of(r, 0.14), random_colour(rng));
}

void body(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  cv::Point head = at(r, 0.5, 0.15);
  cv::circle(img, head, size_of(r, 0.09), {150, 180, 230}, cv::FILLED, cv::LINE_AA);
  cv::ellipse(img, at(r, 0.5, 0.5), {size_of(r, 0.16), size_of(r, 0.26)}, 0, 0, 360, {150, 180, 230}, cv::FILLED,
              cv::LINE_AA);
  const double organs[][2] = {{0.45, 0.4}, {0.56, 0.42}, {0.5, 0.55}, {0.47, 0.65}, {0.53, 0.3}};
  for (auto& o : organs) {
    cv::Point c = at(r, o[0], o[1]);
    cv::circle(img, c, size_of(r, 0.035), random_colour(rng), cv::FILLED, cv::LINE_AA);
    // Organs left of the middle get their label at 10% of the width, the others at 80%; 0.5 itself
    // counts as right. The label keeps the organ's height, so the line to it is level.
    cv::Point l = at(r, o[0] < 0.5 ? 0.1 : 0.8, o[1]);
    cv::line(img, c, l, {40, 40, 40}, 1, cv::LINE_AA);
    label(img, "organo", l + cv::Point(0, -4), text_scale(r) * 0.7);
  }
  // The sign mirrors one arm and one leg about the vertical middle.
  for (int s : {-1, 1}) {
    cv::line(img, at(r, 0.5 + s * 0.14, 0.35), at(r, 0.5 + s * 0.3, 0.6), {150, 180, 230}, 12, cv::LINE_AA);
    cv::line(img, at(r, 0.5 + s * 0.06, 0.72), at(r, 0.5 + s * 0.1, 0.98), {150, 180, 230}, 14, cv::LINE_AA);
  }
}

void audio(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int k = 0; k < 4; ++k) {
    std::vector<cv::Point> wave;
    // freq counts waves over the full width while the curve covers 70% of it, so freq 5 shows 3.5
    // waves. Amplitudes below 9% of the height keep tracks that lie 22% apart from touching.
    double freq = rng.uniform(2.0, 9.0), amp = r.height * rng.uniform(0.04, 0.09);
    for (int x = 0; x < r.width * 0.7; x += 3)
      wave.push_back(at(r, 0.25, 0.15 + 0.22 * k) + cv::Point(x, int(amp * std::sin(x * freq / r.width * 2 * CV_PI))));
    cv::polylines(img, wave, false, random_colour(rng), 3, cv::LINE_AA);
    cv::Point spk = at(r, 0.08, 0.15 + 0.22 * k);
    cv::rectangle(img, spk - cv::Point(12, 12), spk + cv::Point(4, 12), {40, 40, 40}, cv::FILLED);
    cv::fillConvexPoly(img,
                       std::vector<cv::Point>{spk + cv::Point(4, -12), spk + cv::Point(26, -28),
                                              spk + cv::Point(26, 28), spk + cv::Point(4, 12)},
                       {40, 40, 40});
    label(img, "traccia " + std::to_string(k + 1), spk + cv::Point(40, 10), text_scale(r));
  }
}

void angles(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int k = 0; k < 4; ++k) {
    cv::Point v = at(r, 0.08 + 0.24 * k, 0.75);
    // The random part adds 0 to 14 degrees, so the four angles fall in separate bands, 30 to 44,
    // 70 to 84, 110 to 124 and 150 to 164, all short of a straight line.
    int deg = 30 + 40 * k + rng.uniform(0, 15), len = size_of(r, 0.35);
    cv::line(img, v, v + cv::Point(len, 0), {40, 40, 40}, 3, cv::LINE_AA);
    // The minus on the sine opens the angle upwards, as y grows downwards. For the same reason the
    // arc runs from -deg to 0.
    cv::line(img, v, v + cv::Point(int(len * std::cos(deg * CV_PI / 180)), -int(len * std::sin(deg * CV_PI / 180))),
             {40, 40, 40}, 3, cv::LINE_AA);
    cv::ellipse(img, v, {len / 3, len / 3}, 0, -deg, 0, random_colour(rng), 4, cv::LINE_AA);
    label(img, std::to_string(deg) + " gradi", v + cv::Point(0, 40), text_scale(r));
  }
  sprinkle(img, rng, cv::Rect(r.x, r.y, r.width, r.height / 4), 6);
}

void lines(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int k = 0; k < 3; ++k) {
    // The cell ends 30 pixels above the bottom of r to leave room for its caption, whose baseline
    // is 25 pixels under the cell.
    cv::Rect cell(r.x + k * r.width / 3, r.y, r.width / 3 - 10, r.height - 30);
    cv::rectangle(img, cell, {180, 180, 180}, 1);
    cv::Scalar c = random_colour(rng);
    // The three lines climb by the same 0.1 of the cell's height, which keeps them parallel.
    if (k == 0)
      for (int i = 1; i < 4; ++i)
        cv::line(img, at(cell, 0.1, i / 4.0), at(cell, 0.9, i / 4.0 - 0.1), c, 3, cv::LINE_AA);
    if (k == 1) {
      cv::line(img, at(cell, 0.5, 0.05), at(cell, 0.5, 0.95), c, 3);
      cv::line(img, at(cell, 0.05, 0.5), at(cell, 0.95, 0.5), c, 3);
      cv::rectangle(img, at(cell, 0.5, 0.42), at(cell, 0.58, 0.5), c, 2);
    }
    // Start heights 0.1 to 0.85 pair with mirrored end heights 0.9 to 0.15, so all four lines
    // cross in the middle of the cell.
    if (k == 2)
      for (int i = 0; i < 4; ++i)
        cv::line(img, at(cell, 0.1, 0.1 + 0.25 * i), at(cell, 0.9, 0.9 - 0.25 * i), c, 3, cv::LINE_AA);
    label(img,
          k == 0   ? "parallele"
          : k == 1 ? "perpendicolari"
                   : "incidenti",
          cv::Point(cell.x, cell.br().y + 25), text_scale(r));
  }
}

// The 3D world page: a compass over hills and a river.
void compass_and_hills(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  cv::Point c = at(r, 0.2, 0.35);
  int s = size_of(r, 0.25);
  for (int k = 0; k < 8; ++k) {
    double a = k * CV_PI / 4;
    // Even k gives the four main points, long and red; odd k gives the four between, half as long
    // and grey. The third corner of each triangle lies just past the next direction, 0.8 against
    // CV_PI / 4, about 0.785.
    int len = k % 2 ? s / 2 : s;
    cv::fillConvexPoly(
        img,
        std::vector<cv::Point>{c, c + cv::Point(int(len * std::cos(a)), int(len * std::sin(a))),
                               c + cv::Point(int(s / 6 * std::cos(a + 0.8)), int(s / 6 * std::sin(a + 0.8)))},
        k % 2 ? cv::Scalar(120, 120, 120) : cv::Scalar(40, 40, 160), cv::LINE_AA);
  }
  // k 6 points straight up, since y grows downwards, and the letter stands 8 pixels above that
  // tip.
  label(img, "N", c + cv::Point(-8, -s - 8), text_scale(r) * 1.4);
  for (int k = 0; k < 9; ++k) {
    cv::Point m = at(r, rng.uniform(0.45, 0.95), rng.uniform(0.15, 0.9));
    cv::fillConvexPoly(img,
                       std::vector<cv::Point>{m + cv::Point(-25, 20), m + cv::Point(0, -25), m + cv::Point(25, 20)},
                       {60, 100, 140}, cv::LINE_AA);
  }
  std::vector<cv::Point> river;
  // The curve repeats about every 251 pixels (40 * 2 * pi) and swings 20 pixels either way. Drawn
  // last, it runs over the hills.
  for (int x = 0; x < r.width; x += 6) river.push_back(at(r, 0, 0.8) + cv::Point(x, int(20 * std::sin(x / 40.0))));
  cv::polylines(img, river, false, {220, 140, 40}, 4, cv::LINE_AA);
}

void figures(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int k = 0; k < 8; ++k) {
    cv::Point c = at(r, 0.12 + 0.25 * (k % 4), k < 4 ? 0.28 : 0.72);
    // Sides go from 3 to 9, and the last shape has 40, enough to pass for a circle.
    int sides = k == 7 ? 40 : 3 + k;
    polygon(img, c, size_of(r, 0.17), sides, rng.uniform(0.0, 1.0), random_colour(rng), k % 2 == 0);
  }
}

void sunlight(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  cv::Point sun = at(r, 0.2, 0.25);
  cv::circle(img, sun, size_of(r, 0.12), {0, 200, 255}, cv::FILLED, cv::LINE_AA);
  for (int k = 0; k < 16; ++k) {
    double a = k * CV_PI / 8 + rng.uniform(-0.05, 0.05);
    // Rays start a little off the disc, 0.15 against its radius of 0.12, and end at 0.35 and 0.25
    // in turn.
    int in = size_of(r, 0.15), out = size_of(r, 0.15 + (k % 2 ? 0.1 : 0.2));
    cv::line(img, sun + cv::Point(int(in * std::cos(a)), int(in * std::sin(a))),
             sun + cv::Point(int(out * std::cos(a)), int(out * std::sin(a))), {0, 160, 240}, 4, cv::LINE_AA);
  }
  for (int k = 0; k < 3; ++k) {
    cv::Point base = at(r, 0.5 + 0.17 * k, 0.85);
    // The posts grow to the right, 60, 90 and 120 pixels, and their shadows reach 80, 110 and 140.
    // The shadows fall to the right because the sun stands on the left.
    cv::rectangle(img, base - cv::Point(12, 60 + 30 * k), base + cv::Point(12, 0), {60, 60, 60}, cv::FILLED);
    cv::fillConvexPoly(
        img,
        std::vector<cv::Point>{base + cv::Point(-12, 0), base + cv::Point(12, 0), base + cv::Point(80 + 30 * k, 30)},
        {150, 150, 150}, cv::LINE_AA);
  }
}

void photos(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int k = 0; k < 5; ++k) {
    cv::Point c = at(r, 0.12 + 0.19 * k, k % 2 ? 0.35 : 0.62);
    cv::Rect photo(c.x - size_of(r, 0.12), c.y - size_of(r, 0.14), size_of(r, 0.24), size_of(r, 0.3));
    cv::rectangle(img, photo, {255, 255, 255}, cv::FILLED);
    cv::rectangle(img, photo, {60, 60, 60}, 2);
    // Using three quarters of the height leaves a white strip under the picture: a photo 120 high
    // has 6 above, 90 of picture and 24 below.
    cv::Rect inside(photo.x + 6, photo.y + 6, photo.width - 12, photo.height * 3 / 4);
    cv::rectangle(img, inside, random_colour(rng), cv::FILLED);
    draw_small_icon(img, rng, at(inside, 0.5, 0.5), size_of(inside, 0.3));
  }
}

void camera_body(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  cv::Rect cam(at(r, 0.15, 0.25), at(r, 0.85, 0.85));
  cv::rectangle(img, cam, {50, 50, 50}, cv::FILLED);
  cv::rectangle(img, cv::Rect(at(r, 0.25, 0.15), at(r, 0.4, 0.25)), {50, 50, 50}, cv::FILLED);
  cv::Point lens = at(r, 0.5, 0.55);
  // Goes from the largest disc to the smallest, since a disc covers what lies under it; counting
  // up would leave just the outermost one visible.
  for (int k = 5; k >= 1; --k)
    cv::circle(img, lens, size_of(r, 0.05 * k), k % 2 ? cv::Scalar(90, 90, 90) : cv::Scalar(200, 150, 80), cv::FILLED,
               cv::LINE_AA);
  cv::circle(img, at(r, 0.78, 0.35), size_of(r, 0.04), {0, 0, 220}, cv::FILLED, cv::LINE_AA);
  sprinkle(img, rng, cv::Rect(r.x, r.y, r.width / 6, r.height), 5);
}

void review(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  // Two rows of six. As 6 is a multiple of 3, both rows repeat the same order of question mark,
  // tick and icon.
  for (int k = 0; k < 12; ++k) {
    cv::Point c = at(r, 0.1 + 0.16 * (k % 6), k < 6 ? 0.3 : 0.7);
    if (k % 3 == 0)
      label(img, "?", c - cv::Point(12, -12), text_scale(r) * 3, random_colour(rng));
    else if (k % 3 == 1)
      cv::polylines(img, std::vector<cv::Point>{c + cv::Point(-20, 0), c + cv::Point(-5, 18), c + cv::Point(25, -25)},
                    false, {40, 160, 40}, 6, cv::LINE_AA);
    else
      draw_small_icon(img, rng, c, size_of(r, 0.1));
  }
}

// The fallback for an index outside the lesson table. Shapes may overlap, with later ones on top.
void random_composition(cv::Mat& img, cv::RNG& rng, cv::Rect r) {
  for (int k = 0; k < 10; ++k) {
    cv::Point c = at(r, rng.uniform(0.1, 0.9), rng.uniform(0.1, 0.9));
    // The upper bound is excluded, so kind is 0, 1 or 2. Likewise a polygon gets 3 to 7 sides, and
    // its last argument is 0 or 1, outline or filled.
    int kind = rng.uniform(0, 3);
    if (kind == 0)
      polygon(img, c, size_of(r, rng.uniform(0.06, 0.16)), rng.uniform(3, 8), rng.uniform(0.0, 3.0), random_colour(rng),
              rng.uniform(0, 2));
    else if (kind == 1)
      blob(img, rng, c, size_of(r, rng.uniform(0.06, 0.14)), random_colour(rng));
    else
      draw_small_icon(img, rng, c, size_of(r, rng.uniform(0.05, 0.1)));
  }
}

// By page index, each page's pictures those of the lesson the app shows on it.
const Draw kLessons[19] = {
    index_page,        solar_system, planets, states_of_matter, water_cycle, photosynthesis, roots,    regions,
    continents,        body,         audio,   angles,           lines,       figures,        sunlight, camera_body,
    compass_and_hills, photos,       review};

}  // namespace

// The 19 must match the length of kLessons. Nothing here clips to area, and labels or icons can
// run past it, so a caller that needs a sharp edge has to cut it, as draw_clipped_figure does in
// page_art.cpp.
void draw_lesson_figure(cv::Mat& img, cv::RNG& rng, int lesson, cv::Rect area) {
  if (lesson >= 0 && lesson < 19)
    kLessons[lesson](img, rng, area);
  else
    random_composition(img, rng, area);
}

// Takes four values from rng whatever the icon, three for the colour and one for the kind, so
// redrawing one icon's shape leaves later pictures unchanged.
void draw_small_icon(cv::Mat& img, cv::RNG& rng, cv::Point c, int r) {
  const cv::Scalar colour = random_colour(rng);
  const int t = std::max(1, r / 6);
  switch (rng.uniform(0, 6)) {
    case 0:
      polygon(img, c, r, 5, -CV_PI / 2, colour, true);
      // Half as large and pointing down, the white pentagon leaves a coloured frame around it.
      polygon(img, c, r / 2, 5, CV_PI / 2, {255, 255, 255}, true);
      break;
    case 1:  // house
      cv::rectangle(img, c + cv::Point(-r * 2 / 3, 0), c + cv::Point(r * 2 / 3, r), colour, cv::FILLED);
      cv::fillConvexPoly(img, std::vector<cv::Point>{c + cv::Point(-r, 0), c + cv::Point(0, -r), c + cv::Point(r, 0)},
                         {40, 40, 150}, cv::LINE_AA);
      break;
    case 2:  // tree
      cv::rectangle(img, c + cv::Point(-r / 6, 0), c + cv::Point(r / 6, r), {40, 70, 110}, cv::FILLED);
      // The centre is r / 3 up and the radius 2 * r / 3, so the crown's top reaches about r above
      // c.
      cv::circle(img, c + cv::Point(0, -r / 3), r * 2 / 3, colour, cv::FILLED, cv::LINE_AA);
      break;
    case 3:  // flower
      for (int k = 0; k < 6; ++k)
        cv::circle(img, c + cv::Point(int(r * 0.6 * std::cos(k * CV_PI / 3)), int(r * 0.6 * std::sin(k * CV_PI / 3))),
                   r / 3, colour, cv::FILLED, cv::LINE_AA);
      cv::circle(img, c, r / 3, {0, 200, 255}, cv::FILLED, cv::LINE_AA);
      break;
    case 4: cv::drawMarker(img, c, colour, cv::MARKER_STAR, 2 * r, t, cv::LINE_AA); break;
    default:  // little chequerboard
      // Nine squares span -r to r, and the five with an even x + y are filled. Multiplying by r
      // before dividing by 3 makes the last edge land on r: for r 22 the edges are -22, -8, 7 and
      // 22.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          if ((x + y) % 2 == 0)
            cv::rectangle(img, c + cv::Point(-r + x * 2 * r / 3, -r + y * 2 * r / 3),
                          c + cv::Point(-r + (x + 1) * 2 * r / 3, -r + (y + 1) * 2 * r / 3), colour, cv::FILLED);
      break;
  }
}

}  // namespace fa::pages
