// What the program says at start about a folder of page images (--targets).
#include <gtest/gtest.h>

#include "runner/target_names.hpp"

namespace {

// Names the 19 double pages from 3-4 to 39-40, with numbers padded to two digits: 3 gives
// PAG-03-04. The extension is appended as given.
std::vector<std::string> all_pages(const std::string& extension) {
  std::vector<std::string> files;
  for (int left = 3; left <= 39; left += 2) {
    char name[32];
    std::snprintf(name, sizeof name, "PAG-%02d-%02d%s", left, left + 1, extension.c_str());
    files.push_back(name);
  }
  return files;
}

TEST(TargetNames, ImagesNamedAfterNoPageAndPagesWithoutAnImageAreListed) {
  EXPECT_EQ(fa::target_names_message("d", all_pages(".png")), "");
  // An extension in capitals must be accepted like one in small letters.
  EXPECT_EQ(fa::target_names_message("d", all_pages(".JPG")), "");

  auto files = all_pages(".png");
  files.erase(files.begin() + 1);  // PAG-05-06
  files.push_back("pagina 5.jpg");
  // Has the right form, but lies past the last pair, 39-40, so it must be listed as unknown.
  files.push_back("PAG-41-42.png");
  const std::string m = fa::target_names_message("scans", files);
  EXPECT_NE(m.find("--targets scans: no page target is named like these images, so they will never show a lesson: "
                   "pagina 5.jpg, PAG-41-42.png"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("no image for PAG-05-06: those pages will not be recognised"), std::string::npos) << m;

  // With no match at all, one general sentence is expected, after the names of the images.
  const std::string none = fa::target_names_message("mine", {"uno.png", "due.png"});
  EXPECT_NE(none.find("uno.png, due.png"), std::string::npos) << none;
  EXPECT_NE(none.find("none of its images names a page target: no page will be recognised"), std::string::npos) << none;
}

}  // namespace
