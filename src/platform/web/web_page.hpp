#pragma once
// The web page the app runs in: the canvas it draws on and the paths of the files the
// page preloads into the app's file system.
namespace fa::web {

inline constexpr const char* kScenesDir = "/app/scenes";
inline constexpr const char* kAssetsDir = "/app/assets";
inline constexpr const char* kPagesDir = "/app/assets/pages";
// The page database, built natively from the same page images and loaded as its cache.
inline constexpr const char* kPageDatabase = "/app/page-database.cache";
// Captures are written here, then offered to the user as downloads.
inline constexpr const char* kCapturesDir = "/captures";

}  // namespace fa::web

namespace fa {
inline constexpr const char* kCanvasSelector = "#canvas";
}
