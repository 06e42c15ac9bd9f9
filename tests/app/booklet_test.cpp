/*
 * Checks the booklet's page table and its name lookup against names worked out from the index, and
 * expects -1 for near misses in number, case, padding or trailing space.
 */
#include "app/booklet.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Page i holds the booklet's pages 3 + 2i and 4 + 2i.
std::string page_name(int i) {
  char name[32];
  // Index 0 gives PAG-03-04 and index 18 gives PAG-39-40.
  std::snprintf(name, sizeof name, "PAG-%02d-%02d", 3 + 2 * i, 4 + 2 * i);
  return name;
}

TEST(Booklet, NineteenDoublePagesFromThreeToForty) {
  ASSERT_EQ(fa::booklet::kPageCount, 19);
  for (int i = 0; i < fa::booklet::kPageCount; ++i) EXPECT_EQ(fa::booklet::kPages[i], page_name(i)) << i;
}

TEST(Booklet, NamesMapToIndicesExactly) {
  for (int i = 0; i < 19; ++i) EXPECT_EQ(fa::booklet::page_index(page_name(i)), i) << page_name(i);
  for (const char* other : {"PAG-41-42", "PAG-01-02", "pag-03-04", "PAG-3-4", "PAG-03-04 ", ""})
    EXPECT_EQ(fa::booklet::page_index(other), -1) << '"' << other << '"';
}

}  // namespace
