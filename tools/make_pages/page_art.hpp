#pragma once
// The booklet's double pages as images: titles, text blocks and drawings.

#include <opencv2/core.hpp>

#include <string>

#include "app/booklet.hpp"

namespace fa::pages {

constexpr int kPageCount = booklet::kPageCount;

// The booklet's target name of a page: "PAG-03-04" for index 0 ... "PAG-39-40" for index 18.
std::string target_name(int page_index);

// Lesson title of a double page ("Il Sistema Solare" for index 1).
std::string lesson_title(int page_index);

// Draws double page `page_index` (0..18) as a BGR image of `size` (landscape, about
// 1600 x 1131 for print). The same index and size always give the same pixels.
cv::Mat draw_double_page(int page_index, cv::Size size = {1600, 1131});

// A page-like image that is none of the booklet's pages, for distractors and large
// databases: same style, other content, chosen by `seed`.
cv::Mat draw_other_page(int seed, cv::Size size = {1600, 1131});

}  // namespace fa::pages
