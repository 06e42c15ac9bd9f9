// Writes the page database of a folder of page images into a cache file, for a build that
// loads the database instead of building it at every start (the web page, where building
// it takes several seconds).
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/tracker/target_database.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_page_database PAGES_DIR CACHE_FILE\n");
    return 2;
  }
  try {
    fa::tracker::DatabaseOptions options;
    options.cache_file = argv[2];
    auto db = fa::tracker::TargetDatabase::from_folder(argv[1], options);
    if (!std::filesystem::is_regular_file(argv[2])) {
      std::fprintf(stderr, "make_page_database: cannot write %s (%s)\n", argv[2], db.cache_note().c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_page_database: %s\n", e.what());
    return 1;
  }
  return 0;
}
