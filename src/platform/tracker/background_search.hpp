#pragma once
// Searches for pages on a thread of their own, so following stays fluid with a live camera.

#include "platform/tracker/recognizer.hpp"
#include "platform/tracker/target_database.hpp"

#include <opencv2/core.hpp>

#include <future>
#include <optional>
#include <vector>

namespace fa::tracker {

// What to search a frame for: new targets in the rest of the frame, or other targets in
// the areas of the followed ones.
enum class SearchKind { new_targets, followed_areas };

struct SearchRequest {
  SearchKind kind = SearchKind::new_targets;
  cv::Mat gray;  // the search's own copy of the frame
  std::vector<bool> skip;
  cv::Mat mask;
  RecognizerOptions options;
};

struct SearchResult {
  SearchKind kind = SearchKind::new_targets;
  std::vector<Recognition> found;  // poses in the frame searched, not the newest one
};

// One search of a frame at a time on a thread of its own, so the frames that come in
// meanwhile cost only the following of their pages. The database is only read, by the
// search and by the caller alike.
class BackgroundSearch {
 public:
  explicit BackgroundSearch(const TargetDatabase& db) : db_(db) {}
  ~BackgroundSearch() { discard(); }
  BackgroundSearch(const BackgroundSearch&) = delete;
  BackgroundSearch& operator=(const BackgroundSearch&) = delete;

  // A search was started and its result not yet taken.
  bool busy() const { return running_.valid(); }
  // Starts a search; one must not be busy.
  void start(SearchRequest request);
  // The result once the search is done (rethrowing what it threw), else nothing.
  std::optional<SearchResult> take_if_done();
  // Blocks until the search in flight is done, so its result is taken at the next call.
  void wait() const;
  // Waits for the search in flight and drops its result.
  void discard();

 private:
  const TargetDatabase& db_;
  std::future<SearchResult> running_;
};

}  // namespace fa::tracker
