/*
 * Runs recognize on a worker thread and hands its result back through a std::future, whose
 * validity alone marks a search as in flight.
 */
#include "platform/tracker/background_search.hpp"

#include <chrono>
#include <utility>

namespace fa::tracker {

void BackgroundSearch::start(SearchRequest request) {
  CV_Assert(!busy());
  running_ = std::async(std::launch::async, [this, request = std::move(request)] {
    return SearchResult{request.kind, recognize(request.gray, db_, request.skip, request.mask, request.options)};
  });
}

std::optional<SearchResult> BackgroundSearch::take_if_done() {
  if (!busy() || running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
  // get() empties the future, so busy() turns false even when it rethrows what the search threw.
  return running_.get();
}

void BackgroundSearch::wait() const {
  if (busy()) running_.wait();
}

void BackgroundSearch::discard() {
  if (!busy()) return;
  running_.wait();
  // A search that failed is of no more use than one that succeeded.
  try {
    running_.get();
  } catch (...) {}
}

}  // namespace fa::tracker
