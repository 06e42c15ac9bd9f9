#pragma once
// The booklet the app belongs to: its nineteen double pages in page order, by the target
// names their page images carry (page 0 is "PAG-03-04", pages 3 and 4 of the booklet).
#include <array>
#include <string_view>

namespace fa::booklet {

inline constexpr std::array<std::string_view, 19> kPages = {
    "PAG-03-04", "PAG-05-06", "PAG-07-08", "PAG-09-10", "PAG-11-12", "PAG-13-14", "PAG-15-16",
    "PAG-17-18", "PAG-19-20", "PAG-21-22", "PAG-23-24", "PAG-25-26", "PAG-27-28", "PAG-29-30",
    "PAG-31-32", "PAG-33-34", "PAG-35-36", "PAG-37-38", "PAG-39-40"};
inline constexpr int kPageCount = static_cast<int>(kPages.size());

// The page index of a target name, or -1 when it names none of the booklet's pages.
constexpr int page_index(std::string_view target_name) {
  for (int i = 0; i < kPageCount; ++i)
    if (kPages[static_cast<size_t>(i)] == target_name) return i;
  return -1;
}

}  // namespace fa::booklet
