/*
 * Checks page_for_key, which turns a typed character into an optional index into booklet::kPages,
 * by samples and by a scan of the 7-bit characters.
 */
#include "platform/window/page_keys.hpp"

#include <gtest/gtest.h>

#include "app/booklet.hpp"

namespace fa {
namespace {

TEST(PageKeys, NumberRowThenTopLetterRowNameTheNineteenPagesInOrder) {
  struct Case {
    char key;
    const char* target;
  };
  // The digit 0 comes after 9, as on the keyboard, so it names the tenth page and q the eleventh.
  const Case cases[] = {{'1', "PAG-03-04"}, {'2', "PAG-05-06"}, {'9', "PAG-19-20"}, {'0', "PAG-21-22"},
                        {'q', "PAG-23-24"}, {'w', "PAG-25-26"}, {'e', "PAG-27-28"}, {'r', "PAG-29-30"},
                        {'t', "PAG-31-32"}, {'y', "PAG-33-34"}, {'u', "PAG-35-36"}, {'i', "PAG-37-38"},
                        {'o', "PAG-39-40"}};
  for (const Case& c : cases) {
    auto page = page_for_key(c.key);
    ASSERT_TRUE(page) << c.key;
    EXPECT_EQ(booklet::kPages[*page], c.target) << c.key;
  }
}

TEST(PageKeys, EveryPageHasExactlyOneKey) {
  int keys_per_page[booklet::kPageCount] = {};
  // Counting hits per page catches both a page without a key and two keys sharing one.
  for (int k = 0; k < 128; ++k)
    if (auto page = page_for_key(static_cast<char>(k))) ++keys_per_page[*page];
  for (int i = 0; i < booklet::kPageCount; ++i) EXPECT_EQ(keys_per_page[i], 1) << booklet::kPages[i];
}

TEST(PageKeys, OtherKeysRecogniseNothing) {
  // The key p would be a twentieth page, and capitals do not count.
  for (char k : {'p', 'a', 'Q', ' ', '\0', '-'}) EXPECT_FALSE(page_for_key(k)) << int(k);
}

}  // namespace
}  // namespace fa
