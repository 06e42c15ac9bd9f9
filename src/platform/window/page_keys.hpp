#pragma once
// Recognising a page by hand on the desktop: the keys 1 to 9, 0 and Q to O stand for the
// booklet's nineteen pages, in page order.
#include <optional>

namespace fa {

// The booklet's page index a key stands for (a lower-case letter or a digit), if any.
std::optional<int> page_for_key(char key);

}  // namespace fa
