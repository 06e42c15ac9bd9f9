#pragma once
// Recognising a page by hand on the desktop: the keys 1 to 9, 0 and Q to I stand for the
// nineteen page targets "PAG-03-04" ... "PAG-39-40", in that order.
#include <optional>
#include <string>

namespace fa {

inline constexpr int kPageCount = 19;

// The target name of page `index` (0..18): left page number 3 + 2 × index.
std::string page_target_name(int index);
// The page a key stands for (a lower-case letter or a digit), if any.
std::optional<int> page_for_key(char key);

}  // namespace fa
