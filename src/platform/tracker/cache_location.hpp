#pragma once
// Where the target database built from a folder is kept.

#include <filesystem>
#include <string>

namespace fa::tracker {

// The file that keeps the target database of `folder` between starts: one per folder, in
// the user's own cache directory ($XDG_CACHE_HOME, else ~/.cache), under fascicolo-ar/,
// which is made by the app and readable by the user alone. A shared directory such as /tmp
// would let another user plant a cache or a link at a name anyone can work out. Empty when
// the user has no such directory, or when fascicolo-ar/ there is a link, another user's, or
// writable by others (then `refused` says which): the database is then built at every start.
std::filesystem::path cache_file_for(const std::filesystem::path& folder, std::string* refused = nullptr);

}  // namespace fa::tracker
