#pragma once
// The drawings on the booklet's pages, one kind per lesson.

#include <opencv2/core.hpp>

namespace fa::pages {

// The illustration of lesson `lesson` (a page index 0..18; negative: a random composition)
// inside `area`.
void draw_lesson_figure(cv::Mat& img, cv::RNG& rng, int lesson, cv::Rect area);

// A small random icon (star, house, tree, ...) centred on `centre`.
void draw_small_icon(cv::Mat& img, cv::RNG& rng, cv::Point centre, int radius);

}  // namespace fa::pages
