#pragma once
// The trace of a run (every script line as it runs, and under it the lines the app logged)
// goes to the log file, to the screen, to both or to neither.
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace fa {

class TraceOutput {
 public:
  // Null streams are left out.
  TraceOutput(std::ostream* file, std::ostream* screen);
  ~TraceOutput();
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;

  // Where to write the trace; nullptr when it goes nowhere.
  std::ostream* stream() { return stream_.get(); }

 private:
  class Tee : public std::streambuf {
   public:
    explicit Tee(std::vector<std::ostream*> to) : to_(std::move(to)) {}

   protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    std::vector<std::ostream*> to_;
  };

  std::unique_ptr<Tee> tee_;
  std::unique_ptr<std::ostream> stream_;
};

}  // namespace fa
