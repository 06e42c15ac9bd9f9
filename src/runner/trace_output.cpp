/*
 * Copies whatever is written to one stream into up to two borrowed ones, through a stream buffer
 * that forwards characters, blocks and flushes.
 */
#include "runner/trace_output.hpp"

namespace fa {

TraceOutput::TraceOutput(std::ostream* file, std::ostream* screen) {
  std::vector<std::ostream*> to;
  for (std::ostream* s : {file, screen})
    if (s) to.push_back(s);
  if (to.empty()) return;
  tee_ = std::make_unique<Tee>(std::move(to));
  stream_ = std::make_unique<std::ostream>(tee_.get());
}

TraceOutput::~TraceOutput() {
  // Reaches through the buffer to the borrowed streams, so they must outlive this object.
  if (stream_) stream_->flush();
}

int TraceOutput::Tee::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  for (std::ostream* s : to_) s->put(static_cast<char>(c));
  return c;
}

std::streamsize TraceOutput::Tee::xsputn(const char* s, std::streamsize n) {
  for (std::ostream* o : to_) o->write(s, n);
  return n;
}

int TraceOutput::Tee::sync() {
  for (std::ostream* s : to_) s->flush();
  return 0;
}

}  // namespace fa
