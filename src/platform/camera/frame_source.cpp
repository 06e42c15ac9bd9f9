/*
 * Turns a device, video, FIFO, image or folder into one stream of numbered, timed BGR and gray
 * frames. The constructor sorts the input into a kind; open_capture() opens devices and videos and
 * keeps their first picture, while images and folders become a list of paths. next() then draws
 * from the capture or the list and adds the index, time and gray picture. index_ counts delivered
 * frames and, divided by fps_, gives their times.
 */
#include "platform/camera/frame_source.hpp"
#include "engine/platform/file_checks.hpp"
#include "platform/camera/capture_module.hpp"
#include "platform/camera/first_picture.hpp"
#include "platform/camera/image_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fa::camera {
namespace {

// Judges by the name alone, in any letter case: "A.PNG" is an image, while a PNG named "a.dat"
// goes to the video reader.
bool is_image_file(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* kExtensions[] = {".png", ".jpg", ".jpeg", ".bmp", ".pgm", ".ppm", ".tif", ".tiff", ".webp"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) { return ext == e; });
}

bool is_device_number(const std::string& s) {
  // At most three digits: "12" is a device, "1234" is taken as a path.
  return !s.empty() && s.size() < 4 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::vector<std::filesystem::path> list_images(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& file : eng::regular_files_in(folder, ec))
    if (is_image_file(file)) files.push_back(file);
  // Checked before the empty list, so a folder that cannot be listed is not reported as one
  // without images.
  if (ec) throw FrameSourceError("cannot list image folder '" + folder.string() + "': " + ec.message());
  if (files.empty()) throw FrameSourceError("image folder '" + folder.string() + "' holds no image");
  // Compared as text, so "10.png" plays before "2.png" unless the numbers are padded with zeros.
  std::sort(files.begin(), files.end());
  return files;
}

// How long a FIFO may stay silent when it is opened: a camera that sends nothing by then is
// not going to, and the program must not wait for it for ever.
constexpr int kAnswerMs = 3000;

// Waits until the FIFO `input` has something to read; the descriptor is kept open until the
// capture has opened the FIFO too (so what was sent stays in it). Throws FrameSourceError
// when nothing comes within kAnswerMs.
int wait_for_fifo(const std::string& input) {
  // Without O_NONBLOCK, open() itself would block until a writer opens the FIFO, and the time
  // limit below would never start.
  const int fd = ::open(input.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw FrameSourceError("cannot open camera input '" + input + "': " + std::strerror(errno));
  pollfd p{fd, POLLIN, 0};
  int ready;
  do ready = ::poll(&p, 1, kAnswerMs);
  while (ready < 0 && errno == EINTR);
  // Zero is a timeout; a wake-up without POLLIN, such as a writer that closed without sending,
  // counts as silence too.
  if (ready <= 0 || !(p.revents & POLLIN)) {
    ::close(fd);
    throw FrameSourceError("camera input '" + input + "' (a FIFO) sent nothing within " +
                           std::to_string(kAnswerMs / 1000) + " seconds");
  }
  return fd;
}

// While it lives, the process's standard error goes nowhere: the image and video libraries
// under OpenCV print their own warnings there for an input they cannot read, which would
// bury the one line that names the input.
class SilencedStderr {
 public:
  SilencedStderr() {
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    // Flushed before each switch, so that text already buffered goes where it was meant to.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirected only when the old descriptor was saved, as the destructor could not restore it
    // otherwise.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~SilencedStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) ::dup2(saved_, STDERR_FILENO), ::close(saved_);
  }
  SilencedStderr(const SilencedStderr&) = delete;
  SilencedStderr& operator=(const SilencedStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

FrameSource::FrameSource(const std::string& input, double fps, std::chrono::milliseconds first_picture)
    : input_(input), fps_(fps > 0 ? fps : 30.0), first_picture_time_(first_picture) {
  std::error_code ec;
  // Tested before the file system is asked, so a file named "0" is still taken as device 0.
  const bool device = is_device_number(input) || input.rfind("/dev/video", 0) == 0;
  if (device) {
    kind_ = Kind::Device;
    open_capture(true);
  } else if (std::filesystem::is_directory(input, ec)) {
    kind_ = Kind::Folder;
    files_ = list_images(input);
  } else if (!std::filesystem::exists(input, ec)) {
    throw FrameSourceError("camera input '" + input + "' does not exist (expected a device, video, image or folder)");
  } else if (std::filesystem::is_fifo(input, ec)) {
    kind_ = Kind::Video;
    // open_capture() has the FIFO opened a second time; this descriptor stays open across that and
    // is closed on success and on failure.
    const int fd = wait_for_fifo(input);
    try {
      open_capture(false);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
  } else if (!std::filesystem::is_regular_file(input, ec)) {
    throw FrameSourceError("camera input '" + input + "' is not a device, video, image or folder");
  } else if (is_image_file(input)) {
    kind_ = Kind::Image;
    files_ = {input};
  } else {
    kind_ = Kind::Video;
    open_capture(false);
  }
}

// Defined here because the header only declares Capture, and destroying the unique_ptr needs the
// whole type.
FrameSource::~FrameSource() = default;
FrameSource::FrameSource(FrameSource&&) noexcept = default;
FrameSource& FrameSource::operator=(FrameSource&&) noexcept = default;

std::string FrameSource::described() const {
  std::error_code ec;
  if (kind_ == Kind::Device) return "camera device '" + input_ + "'";
  if (std::filesystem::is_fifo(input_, ec)) return "camera input '" + input_ + "' (a FIFO)";
  return "video file '" + input_ + "'";
}

void FrameSource::open_capture(bool device) {
  if (device) {
    std::error_code ec;
    if (!is_device_number(input_) && !std::filesystem::exists(input_, ec))
      throw FrameSourceError("camera device '" + input_ + "' does not exist");
  }
  const CaptureModule& module = capture_module();  // loaded here, outside the time the input has
  FirstPicture first;
  {
    SilencedStderr quiet;
    // The thread can outlive this object, so the lambda holds a copy of the input and a pointer to
    // the module, not this.
    first =
        open_with_first_picture([module = &module, input = input_,
                                 device] { return device ? module->open_device(input) : module->open_video(input); },
                                first_picture_time_);
  }
  const std::string why = first.error.empty() ? "" : ": " + first.error;
  switch (first.outcome) {
    case FirstPicture::Outcome::picture: break;
    case FirstPicture::Outcome::cannot_open:
      if (device) throw FrameSourceError("cannot open camera device '" + input_ + "'" + why);
      throw FrameSourceError("cannot read video file '" + input_ + "' (unknown format or corrupt)");
    case FirstPicture::Outcome::no_picture:
      if (device) throw FrameSourceError("camera device '" + input_ + "' opened but gives no picture" + why);
      throw FrameSourceError("cannot read video file '" + input_ + "' (no frame could be decoded)");
    case FirstPicture::Outcome::silent:
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", double(first_picture_time_.count()) / 1000);
      throw FrameSourceError(described() + " sent no picture within " + seconds + " seconds");
  }
  capture_ = std::move(first.capture);
  first_picture_ = first.color;
  const double rate = capture_->fps();
  // A device keeps the constructor's rate; a video's own is used only between 0 and 1000, ends
  // excluded. At 25, frame 50 is timed at 2 s.
  if (!device && rate > 0 && rate < 1000) fps_ = rate;
}

bool FrameSource::next_from_capture(cv::Mat& color, double& timestamp_s) {
  timestamp_s = index_ / fps_;
  if (!first_picture_.empty()) {
    // Shares the pixels, so the release below drops just this object's hold and makes the next
    // call read the capture.
    color = first_picture_;
    first_picture_.release();
    return true;
  }
  try {
    if (!capture_->read(color) || color.empty()) return false;
  } catch (const cv::Exception& e) {
    throw FrameSourceError("cannot read camera input '" + input_ + "': " + e.err);
  }
  return true;
}

bool FrameSource::next_from_files(cv::Mat& color) {
  if (next_file_ >= files_.size()) return false;
  // Advanced before reading, so after an unreadable image throws, the next call goes on to the
  // following file.
  const auto& path = files_[next_file_++];
  try {
    SilencedStderr quiet;
    color = read_image_file(path.string(), false);
  } catch (const cv::Exception& e) {
    // OpenCV refuses an image whose header claims more pixels than it will hold.
    const bool too_large = e.err.find("MAX_IMAGE") != std::string::npos;
    throw FrameSourceError("cannot read image '" + path.string() + "': " +
                           (too_large ? std::string("its header claims more pixels than an image may have") : e.err));
  } catch (const std::exception& e) {
    // A module that cannot be loaded and an oversized PNG also end here and gain the path.
    throw FrameSourceError("cannot read image '" + path.string() + "': " + e.what());
  }
  if (color.empty())
    throw FrameSourceError("cannot read image '" + path.string() + "' (unknown format, corrupt or too large)");
  return true;
}

bool FrameSource::set_autofocus(bool on) {
  if (kind_ != Kind::Device || !capture_) return false;
  return capture_->set_autofocus(on);
}

bool FrameSource::next(Frame& frame) {
  cv::Mat color;
  double timestamp_s = index_ / fps_;
  const bool got =
      (kind_ == Kind::Device || kind_ == Kind::Video) ? next_from_capture(color, timestamp_s) : next_from_files(color);
  if (!got) {
    if (index_ == 0 && kind_ == Kind::Video)
      throw FrameSourceError("cannot read video file '" + input_ + "' (no frame could be decoded)");
    return false;
  }
  // Rises only for a delivered frame, so a device's empty reads leave no gap in the numbers or
  // times.
  frame.index = index_++;
  frame.timestamp_s = timestamp_s;
  frame.color = color;
  // Writes into frame.gray's existing buffer when the size matches, so a Mat still sharing it from
  // the previous frame changes too.
  cv::cvtColor(color, frame.gray, cv::COLOR_BGR2GRAY);
  return true;
}

}  // namespace fa::camera
