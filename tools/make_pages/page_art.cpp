/*
 * Composes a double page as one image: a frame with title and page numbers, a figure over text on
 * the left, exercises over a second figure on the right. Booklet pages and other pages share the
 * same layout code; a negative lesson index selects a random header colour and random figures.
 * Measures are written for a page 1600 wide and multiplied by u, the actual width over 1600. One
 * generator, seeded per page, runs through the steps in a fixed order, so adding or moving a step
 * changes the random content after it.
 */
#include "make_pages/page_art.hpp"

#include "make_pages/lesson_drawings.hpp"

#include <opencv2/imgproc.hpp>

#include <cstdio>

namespace fa::pages {
namespace {

// Each page prints the title the app shows over its lesson.
const char* const kTitles[kPageCount] = {"Il mio fascicolo",
                                         "Il Sistema Solare",
                                         "I pianeti",
                                         "Gli stati della materia",
                                         "Il ciclo dell'acqua",
                                         "La fotosintesi",
                                         "Le radici",
                                         "Le regioni d'Italia",
                                         "I continenti",
                                         "Il corpo umano",
                                         "Ascolta e impara",
                                         "Gli angoli",
                                         "Le linee",
                                         "Le figure geometriche",
                                         "I raggi del sole",
                                         "La fotocamera",
                                         "Il mondo in 3D",
                                         "Cattura e condividi",
                                         "Ripasso"};

// Base colour of each lesson's header band, so neighbouring pages differ at a glance.
cv::Scalar header_colour(int index) {
  // Blue, green, red order, one entry for each of the nineteen lessons. The modulo wraps a larger
  // index back into the table.
  static const cv::Scalar kColours[] = {{40, 120, 230}, {160, 60, 30},   {200, 120, 20}, {40, 160, 60},  {200, 150, 40},
                                        {30, 150, 30},  {30, 90, 140},   {60, 60, 200},  {150, 110, 20}, {80, 40, 170},
                                        {170, 40, 140}, {20, 140, 200},  {120, 120, 40}, {255, 152, 31}, {100, 30, 200},
                                        {20, 200, 240}, {140, 140, 140}, {90, 70, 50},   {60, 150, 150}};
  return kColours[index % std::size(kColours)];
}

void draw_page_frame(cv::Mat& img, cv::RNG& rng, const cv::Scalar& colour, int left_number, const std::string& title) {
  const int w = img.cols, h = img.rows, half = w / 2;
  const double u = w / 1600.0;
  cv::rectangle(img, {0, 0}, {w - 1, int(110 * u)}, colour, cv::FILLED);
  cv::line(img, {half, 0}, {half, h}, {90, 90, 90}, std::max(1, int(3 * u)));
  cv::putText(img, title, {int(40 * u), int(78 * u)}, cv::FONT_HERSHEY_DUPLEX, 1.7 * u, {255, 255, 255},
              std::max(1, int(3 * u)), cv::LINE_AA);
  cv::putText(img, "Esercizi", {half + int(40 * u), int(78 * u)}, cv::FONT_HERSHEY_DUPLEX, 1.4 * u, {255, 255, 255},
              std::max(1, int(2 * u)), cv::LINE_AA);
  char numbers[2][16];
  std::snprintf(numbers[0], sizeof numbers[0], "%d", left_number);
  std::snprintf(numbers[1], sizeof numbers[1], "%d", left_number + 1);
  for (int side = 0; side < 2; ++side) {
    cv::Point at(side == 0 ? int(40 * u) : w - int(90 * u), h - int(30 * u));
    // at is the left end of the number's baseline, so the disc's centre moves right and up to sit
    // behind the digits. The disc has to be drawn before the number.
    cv::circle(img, at + cv::Point(int(22 * u), -int(14 * u)), int(34 * u), colour, cv::FILLED, cv::LINE_AA);
    cv::putText(img, numbers[side], at, cv::FONT_HERSHEY_SIMPLEX, 1.2 * u, {255, 255, 255}, std::max(1, int(3 * u)),
                cv::LINE_AA);
  }
  // A decorative border whose pattern differs per page.
  const int step = int((24 + rng.uniform(0, 20)) * u);
  // At width 1600 the step is 24 to 43 pixels. Margins of 130 keep the pattern off the number
  // discs, which reach 96 in from the left edge and 102 from the right.
  for (int x = int(130 * u); x < w - int(130 * u); x += step) {
    int kind = rng.uniform(0, 3);
    cv::Point p(x, h - int(45 * u));
    if (kind == 0)
      cv::circle(img, p, int(6 * u), colour, cv::FILLED, cv::LINE_AA);
    else if (kind == 1)
      cv::rectangle(img, p - cv::Point(int(6 * u), int(6 * u)), p + cv::Point(int(6 * u), int(6 * u)), colour,
                    cv::FILLED);
    else
      cv::drawMarker(img, p, colour, cv::MARKER_TILTED_CROSS, int(14 * u), std::max(1, int(2 * u)));
  }
}

// Fills area with lines of random words. y is a baseline: at scale 1 an area 100 high gets lines
// at 24, 58 and 92, and one 24 high or less gets none.
void draw_text_block(cv::Mat& img, cv::RNG& rng, cv::Rect area, double scale) {
  static const char* kWords[] = {"il",      "la",      "sole",   "acqua",   "terra", "pianeta", "foglia",
                                 "radice",  "luce",    "calore", "nuvola",  "mare",  "monte",   "fiume",
                                 "regione", "angolo",  "linea",  "cerchio", "corpo", "suono",   "osserva",
                                 "scrivi",  "disegna", "conta",  "leggi"};
  int y = area.y + int(24 * scale);
  while (y < area.br().y) {
    int x = area.x;
    while (true) {
      std::string word = kWords[rng.uniform(0, int(std::size(kWords)))];
      int baseline = 0;
      cv::Size s = cv::getTextSize(word, cv::FONT_HERSHEY_SIMPLEX, 0.75 * scale, 1, &baseline);
      // The word that does not fit ends the line and is dropped, though it has used up a random
      // value. How many values a block takes depends on what fits, so another page size can change
      // the random content after it too.
      if (x + s.width > area.br().x) break;
      cv::putText(img, word, {x, y}, cv::FONT_HERSHEY_SIMPLEX, 0.75 * scale, {40, 40, 40}, std::max(1, int(2 * scale)),
                  cv::LINE_AA);
      x += s.width + int(12 * scale);
    }
    y += int(34 * scale);
  }
}

void draw_exercise_boxes(cv::Mat& img, cv::RNG& rng, cv::Rect area, const cv::Scalar& colour, double u) {
  // Gives three or four rows. Any remainder of the height division stays empty at the bottom.
  const int rows = 3 + rng.uniform(0, 2);
  const int row_h = area.height / rows;
  for (int r = 0; r < rows; ++r) {
    cv::Rect box(area.x, area.y + r * row_h + int(8 * u), area.width, row_h - int(16 * u));
    cv::rectangle(img, box, colour, std::max(1, int(3 * u)), cv::LINE_AA);
    const std::string label = std::to_string(r + 1) + ".";
    cv::putText(img, label, box.tl() + cv::Point(int(10 * u), int(36 * u)), cv::FONT_HERSHEY_DUPLEX, 1.0 * u, colour,
                std::max(1, int(2 * u)), cv::LINE_AA);
    draw_text_block(
        img, rng, cv::Rect(box.x + int(60 * u), box.y + int(6 * u), box.width - int(300 * u), box.height - int(30 * u)),
        u);
    // Answer squares with a small drawing each.
    for (int k = 0; k < 3; ++k) {
      // Centres lie 50, 130 and 210 units from the box's right edge. The leftmost square therefore
      // starts 210 + 30 = 240 units in, just where the text area ends: it begins at 60 and is 300
      // narrower than the box.
      cv::Point c(box.br().x - int((50 + 80 * k) * u), box.y + box.height / 2);
      cv::rectangle(img, c - cv::Point(int(30 * u), int(30 * u)), c + cv::Point(int(30 * u), int(30 * u)), {60, 60, 60},
                    std::max(1, int(2 * u)));
      draw_small_icon(img, rng, c, int(22 * u));
    }
  }
}

// Figures are drawn on a copy and only their own area is kept, so no drawing spills over
// the text or the other page.
void draw_clipped_figure(cv::Mat& img, cv::RNG& rng, int lesson, cv::Rect area) {
  // The copy includes what is already on the page, so the figure is painted over the existing
  // background. area must lie inside img, or OpenCV throws when the region is taken.
  cv::Mat layer = img.clone();
  draw_lesson_figure(layer, rng, lesson, area);
  // img(area) shares its pixels with img and has the same size and type as the source, so copyTo
  // writes into the page itself.
  layer(area).copyTo(img(area));
}

cv::Mat draw_page(int seed, int left_number, const std::string& title, int lesson, cv::Size size) {
  cv::Mat img(size, CV_8UC3, cv::Scalar(245, 248, 250));
  // Unsigned arithmetic wraps on overflow instead of being undefined. Booklet pages pass seeds 0
  // to 18 and draw_other_page starts at 1000, which keeps their random sequences apart.
  cv::RNG rng(0x5eed0000u + unsigned(seed) * 7919u);
  const double u = size.width / 1600.0;
  const cv::Scalar colour = lesson >= 0 ? header_colour(lesson)
                                        : cv::Scalar(rng.uniform(20, 230), rng.uniform(20, 230), rng.uniform(20, 230));
  draw_page_frame(img, rng, colour, left_number, title);
  // For a page of 1600 x 1100, top is 140 and bottom 1020. The left figure then takes 510 of those
  // 880 rows, and the text runs from 660 to 1010.
  const int half = size.width / 2, top = int(140 * u), bottom = size.height - int(80 * u);
  // Left page: an illustration of the lesson over a short text.
  cv::Rect figure(int(40 * u), top, half - int(80 * u), int((bottom - top) * 0.58));
  draw_clipped_figure(img, rng, lesson, figure);
  draw_text_block(
      img, rng,
      cv::Rect(int(40 * u), figure.br().y + int(10 * u), half - int(80 * u), bottom - figure.br().y - int(20 * u)), u);
  // Right page: exercises, then a second smaller figure.
  cv::Rect exercises(half + int(40 * u), top, half - int(80 * u), int((bottom - top) * 0.62));
  draw_exercise_boxes(img, rng, exercises, colour, u);
  cv::Rect second(half + int(40 * u), exercises.br().y + int(10 * u), half - int(80 * u),
                  bottom - exercises.br().y - int(20 * u));
  // Draws the same lesson again. Its random parts can differ from the first figure because rng has
  // moved on.
  draw_clipped_figure(img, rng, lesson, second);
  return img;
}

}  // namespace

// An index out of range throws cv::Exception before the table is read. make_pages uses the result
// as the image's file name.
std::string target_name(int page_index) {
  CV_Assert(page_index >= 0 && page_index < kPageCount);
  return std::string(booklet::kPages[static_cast<size_t>(page_index)]);
}

// page_index must already be in 0 to kPageCount - 1, as it goes straight into the table.
std::string lesson_title(int page_index) { return kTitles[page_index]; }

// Left page numbers run from 3 for index 0 to 39 for index 18. The index page prints the same
// numbers in its cells.
cv::Mat draw_double_page(int page_index, cv::Size size) {
  CV_Assert(page_index >= 0 && page_index < kPageCount);
  return draw_page(page_index, 3 + 2 * page_index, kTitles[page_index], page_index, size);
}

// seed must be zero or more, so that the lesson passed on, -1 - (seed % 1000), is negative and no
// booklet lesson is drawn.
cv::Mat draw_other_page(int seed, cv::Size size) {
  cv::RNG rng(0xabc000u + unsigned(seed));
  // Gives 41 to 99, past the booklet's last page number, 40. The numbers repeat after 30 seeds.
  const int left = 41 + 2 * (seed % 30);
  const std::string title = "Esercizi " + std::to_string(seed + 1);
  return draw_page(1000 + seed, left, title, -1 - (seed % 1000), size);
}

}  // namespace fa::pages
