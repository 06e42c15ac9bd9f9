#include "platform/tracker/database_cache.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/platform/file_store.hpp"
#include "platform/tracker/own_content.hpp"

#include <opencv2/core/utility.hpp>

namespace fa::tracker {
namespace {

constexpr char kMagic[8] = {'F', 'A', 'T', 'R', 'K', 'D', 'B', '\0'};
// Bump whenever the features, template or the layout below change.
constexpr uint32_t kVersion = 11;
// Upper bounds that reject a corrupt count before it allocates: a page has a few thousand
// features (and kMaxTargets bounds the targets).
constexpr uint32_t kMaxCount = 1u << 24;
constexpr int kMaxSide = 1 << 15;
constexpr uint64_t kMaxCacheBytes = uint64_t(1) << 30;
// The fewest bytes a target takes in the file (every count and size field), so a target
// count larger than the file can hold is refused before anything is allocated.
constexpr size_t kMinTargetBytes = 4 + 8 + 4 * 4 + 3 * 12 + 8 + 4 + 4 + 4;
using Digest = std::array<unsigned char, 32>;

// SHA-256: a changed byte anywhere is found, whether spoiled on disk or changed to fit a
// simple checksum (FNV-1a is easily matched). A file made whole with its own digest is what
// the checks of every value below are for.
Digest sha256(const char* data, size_t size) {
  Digest d{};
  unsigned int length = 0;
  if (!EVP_Digest(data, size, d.data(), &length, EVP_sha256(), nullptr) || length != d.size())
    throw CacheError("cannot compute the cache's SHA-256");
  return d;
}

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}
  template <class T>
  void pod(const T& v) {
    out_.write(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void text(const std::string& s) {
    pod(uint32_t(s.size()));
    out_.write(s.data(), std::streamsize(s.size()));
  }
  void mat(const cv::Mat& m) {
    cv::Mat c = m.isContinuous() ? m : m.clone();
    pod(int32_t(c.rows));
    pod(int32_t(c.cols));
    pod(int32_t(c.type()));
    if (!c.empty()) out_.write(reinterpret_cast<const char*>(c.data), std::streamsize(c.total() * c.elemSize()));
  }
  template <class T>
  void array(const std::vector<T>& p) {
    pod(uint32_t(p.size()));
    out_.write(reinterpret_cast<const char*>(p.data()), std::streamsize(p.size() * sizeof(T)));
  }

 private:
  std::ostream& out_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  void raw(void* dst, size_t n) {
    if (n > left()) throw CacheError("cache file is truncated");
    if (n == 0) return;  // an empty array has no storage to copy into
    std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += n;
  }
  size_t left() const { return bytes_.size() - pos_; }
  template <class T>
  T pod() {
    T v;
    raw(&v, sizeof v);
    return v;
  }
  // A count of elements of `size` bytes each, which the rest of the file can hold.
  uint32_t count(size_t size) {
    auto n = pod<uint32_t>();
    if (n > kMaxCount || uint64_t(n) * size > left()) throw CacheError("cache file is corrupt (count out of range)");
    return n;
  }
  std::string text() {
    std::string s(count(1), '\0');
    raw(s.data(), s.size());
    return s;
  }
  cv::Mat mat() {
    const MatHeader h = mat_header();
    cv::Mat m(h.rows, h.cols, h.type);
    if (!m.empty()) raw(m.data, m.total() * m.elemSize());
    return m;
  }
  template <class T>
  std::vector<T> array() {
    std::vector<T> p(count(sizeof(T)));
    raw(p.data(), p.size() * sizeof(T));
    return p;
  }
  // The same reads without keeping what they read, with the same checks.
  void skip(size_t n) {
    if (n > left()) throw CacheError("cache file is truncated");
    pos_ += n;
  }
  void skip_array(size_t size) { skip(count(size) * size); }
  void skip_mat() {
    const MatHeader h = mat_header();
    skip(size_t(h.rows) * size_t(h.cols) * bytes_of(h.type));
  }
  bool at_end() const { return pos_ == bytes_.size(); }
  size_t position() const { return pos_; }

 private:
  struct MatHeader {
    int32_t rows, cols, type;
  };
  static size_t bytes_of(int32_t type) { return type == CV_32F ? 4 : 1; }
  MatHeader mat_header() {
    auto rows = pod<int32_t>(), cols = pod<int32_t>(), type = pod<int32_t>();
    if (rows < 0 || cols < 0 || int64_t(rows) * cols > kMaxCount ||
        (type != CV_8U && type != CV_8S && type != CV_32F) || uint64_t(rows) * uint64_t(cols) * bytes_of(type) > left())
      throw CacheError("cache file is corrupt (bad matrix)");
    return {rows, cols, type};
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

void write_target(Writer& w, const Target& t) {
  w.text(t.name);
  w.pod(int32_t(t.image_size.width));
  w.pod(int32_t(t.image_size.height));
  w.array(t.keypoints);
  w.array(t.keypoint_angles);
  w.array(t.keypoint_sizes);
  w.array(t.places);
  w.mat(t.descriptors);
  w.mat(t.content);
  w.mat(t.template_gray);
  w.pod(t.template_scale);
  w.array(t.track_points);
  w.pod(int32_t(t.rating));
  w.text(t.rating_note);
}

bool finite_inside(const std::vector<cv::Point2f>& points, float width, float height) {
  return std::all_of(points.begin(), points.end(), [&](const cv::Point2f& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -1 && p.y >= -1 && p.x <= width + 1 && p.y <= height + 1;
  });
}

bool all_within(const std::vector<float>& values, float low, float high) {
  return std::all_of(values.begin(), values.end(), [&](float v) { return v >= low && v <= high; });  // false for NaN
}

// A place is named by its first keypoint, which comes no later than any other of it.
bool places_come_first(const std::vector<uint32_t>& places) {
  for (size_t f = 0; f < places.size(); ++f)
    if (places[f] > f) return false;
  return true;
}

// What is wrong with a target read from the file, or nothing. Every value the tracker
// indexes with or divides by is checked: a NaN angle or a wild size would reach an array
// index, a template of the wrong size would be read past its end.
std::string target_problem(const Target& t) {
  const cv::Size size = t.image_size;
  const size_t n = t.keypoints.size();
  if (t.name.empty()) return "no name";
  if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide) return "image size";
  if (t.keypoint_angles.size() != n || t.keypoint_sizes.size() != n || size_t(t.descriptors.rows) != n)
    return "feature counts differ";
  if (!t.descriptors.empty() && (t.descriptors.cols != 32 || t.descriptors.type() != CV_8U)) return "descriptors";
  if (!finite_inside(t.keypoints, float(size.width), float(size.height))) return "feature outside the image";
  if (!all_within(t.keypoint_angles, 0, 360)) return "feature angle";
  if (!all_within(t.keypoint_sizes, 1e-3f, 10.0f * float(std::max(size.width, size.height)))) return "feature size";
  if (t.places.size() != n || !places_come_first(t.places)) return "feature places";
  if (t.content.type() != CV_8S || t.content.size() != content_size()) return "content";
  const cv::Mat& templ = t.template_gray;
  if (templ.type() != CV_8U || templ.empty() || !std::isfinite(t.template_scale) || t.template_scale <= 0 ||
      std::abs(templ.cols - size.width * t.template_scale) > 1.5 ||
      std::abs(templ.rows - size.height * t.template_scale) > 1.5)
    return "template";
  if (!finite_inside(t.track_points, float(templ.cols), float(templ.rows))) return "track point outside the template";
  if (t.rating < 0 || t.rating > 5) return "rating";
  return {};
}

Target read_target(Reader& r) {
  Target t;
  t.name = r.text();
  t.image_size.width = r.pod<int32_t>();
  t.image_size.height = r.pod<int32_t>();
  t.keypoints = r.array<cv::Point2f>();
  t.keypoint_angles = r.array<float>();
  t.keypoint_sizes = r.array<float>();
  t.places = r.array<uint32_t>();
  t.descriptors = r.mat();
  t.content = r.mat();
  t.template_gray = r.mat();
  t.template_scale = r.pod<double>();
  t.track_points = r.array<cv::Point2f>();
  t.rating = r.pod<int32_t>();
  t.rating_note = r.text();
  if (const std::string problem = target_problem(t); !problem.empty())
    throw CacheError("cache file is corrupt (target '" + t.name.substr(0, 64) + "': " + problem + ")");
  return t;
}

// Steps over a target's fields as read_target reads them, checking every count and size.
void skip_target(Reader& r) {
  r.skip_array(1);  // name
  r.skip(2 * 4);    // image size
  r.skip_array(sizeof(cv::Point2f));
  r.skip_array(sizeof(float));
  r.skip_array(sizeof(float));
  r.skip_array(sizeof(uint32_t));  // places
  r.skip_mat();                    // descriptors
  r.skip_mat();                    // content
  r.skip_mat();                    // template
  r.skip(sizeof(double));
  r.skip_array(sizeof(cv::Point2f));
  r.skip(4);        // rating
  r.skip_array(1);  // rating note
}

// The targets of the file, read on every thread once each target's bytes are found. A fault
// is reported as a reading from start to end would meet it: the first target's first.
std::vector<Target> read_targets(Reader& r, uint32_t count, std::string_view bytes) {
  std::vector<size_t> starts{r.position()};
  std::string unfinished;
  try {
    for (uint32_t i = 0; i < count; ++i) {
      skip_target(r);
      starts.push_back(r.position());
    }
  } catch (const CacheError& e) {
    unfinished = e.what();
  }
  const size_t found = starts.size() - 1;
  std::vector<Target> targets(found);
  std::vector<std::string> problems(found);
  cv::parallel_for_(cv::Range(0, int(found)), [&](const cv::Range& range) {
    for (int i = range.start; i < range.end; ++i) {
      Reader part(bytes.substr(starts[i], starts[i + 1] - starts[i]));
      try {
        targets[i] = read_target(part);
      } catch (const CacheError& e) {
        problems[i] = e.what();
      }
    }
  });
  std::set<std::string> names;
  for (size_t i = 0; i < found; ++i) {
    if (!problems[i].empty()) throw CacheError(problems[i]);
    if (!names.insert(targets[i].name).second)
      throw CacheError("cache file is corrupt (target '" + targets[i].name.substr(0, 64) + "' twice)");
  }
  if (!unfinished.empty()) throw CacheError(unfinished);
  return targets;
}

std::string cache_bytes(uint64_t hash, const std::vector<Target>& targets) {
  std::ostringstream out(std::ios::binary);
  Writer w(out);
  w.pod(uint32_t(targets.size()));
  for (const auto& t : targets) write_target(w, t);
  return sealed_cache(hash, std::move(out).str());
}

Digest read_digest(std::string_view bytes, size_t at) {
  Digest d{};
  std::memcpy(d.data(), bytes.data() + at, d.size());
  return d;
}

// The whole file, read only when it is a regular file (a FIFO would block, a device never
// end) of a size a cache can have. A file only this user can change is mapped, read-only,
// while it is read: its pages come straight from the system's file cache and leave memory
// with the mapping. Any other is copied in, since another user could shorten a mapped file
// under the reader, and reading past its new end would kill the process.
class CacheBytes {
 public:
  explicit CacheBytes(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) throw CacheError("no cache file '" + file.string() + "'");
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool fits = uint64_t(st.st_size) <= kMaxCacheBytes;
    const bool ours = st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    if (regular && fits && ours && st.st_size > 0) map(fd, size_t(st.st_size));
    if (regular && fits && !mapped_) copy(fd, size_t(st.st_size));
    ::close(fd);
    if (!regular) throw CacheError("cache file '" + file.string() + "' is not a regular file");
    if (!fits) throw CacheError("cache file is larger than any cache");
  }
  ~CacheBytes() {
    if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  }
  CacheBytes(const CacheBytes&) = delete;
  CacheBytes& operator=(const CacheBytes&) = delete;
  std::string_view bytes() const { return mapped_ ? std::string_view(data_, size_) : std::string_view(copied_); }

 private:
  void map(int fd, size_t size) {
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) return;  // copied in instead
#ifdef MADV_SEQUENTIAL
    ::madvise(at, size, MADV_SEQUENTIAL);  // only advice: read once, from start to end
#endif
    data_ = static_cast<const char*>(at);
    size_ = size;
    mapped_ = true;
  }
  void copy(int fd, size_t size) {
    copied_.resize(size);
    size_t done = 0;
    while (done < copied_.size()) {
      const ssize_t n = ::read(fd, copied_.data() + done, copied_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += size_t(n);
    }
    copied_.resize(done);
  }

  const char* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
  std::string copied_;
};

// A file's bytes in one read (empty when it cannot be read, as a stream's would be).
std::string whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(size_t(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
  return bytes;
}

}  // namespace

std::string sealed_cache(uint64_t hash, std::string_view body) {
  std::string bytes(kMagic, sizeof kMagic);
  bytes.append(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
  bytes.append(reinterpret_cast<const char*>(&hash), sizeof hash);
  bytes.append(body);
  // A digest of everything before it, last: a byte spoiled or changed inside the
  // descriptors or the templates would otherwise load as a working, wrong database.
  const Digest digest = sha256(bytes.data(), bytes.size());
  bytes.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  return bytes;
}

uint64_t content_hash(const std::vector<std::filesystem::path>& images) {
  // The files are read and hashed on every thread; their digests are joined in order.
  std::vector<Digest> files(images.size());
  std::atomic<bool> failed{false};
  cv::parallel_for_(cv::Range(0, int(images.size())), [&](const cv::Range& range) {
    try {
      for (int i = range.start; i < range.end; ++i) {
        const std::string bytes = whole_file(images[i]);
        files[i] = sha256(bytes.data(), bytes.size());
      }
    } catch (const CacheError&) {
      failed = true;
    }
  });
  if (failed) throw CacheError("cannot compute the cache's SHA-256");
  std::string all(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
  for (size_t i = 0; i < images.size(); ++i) {
    const std::string name = images[i].filename().string();
    // Each name and its length: no two lists of files run together into one text.
    all.append(name.data(), name.size() + 1);
    all.append(reinterpret_cast<const char*>(files[i].data()), files[i].size());
  }
  const Digest d = sha256(all.data(), all.size());
  uint64_t h = 0;
  std::memcpy(&h, d.data(), sizeof h);
  return h;
}

void save_cache(const std::filesystem::path& file, uint64_t hash, const std::vector<Target>& targets) {
  const std::string bytes = cache_bytes(hash, targets);
  // Readable by the user alone, like the folder the app keeps it in.
  std::string error;
  if (!eng::write_whole_file(file.string(), bytes.data(), bytes.size(), 0600, error)) throw CacheError(error);
}

std::vector<Target> load_cache(const std::filesystem::path& file, uint64_t hash) {
  const CacheBytes file_bytes(file);
  const std::string_view bytes = file_bytes.bytes();
  Reader r(bytes);
  if (bytes.size() < sizeof kMagic + 4 + 8 + 4 + sizeof(Digest)) throw CacheError("cache file is truncated");
  char magic[sizeof kMagic];
  r.raw(magic, sizeof magic);
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) throw CacheError("not a target cache file");
  if (r.pod<uint32_t>() != kVersion) throw CacheError("cache file is of another version");
  // The digest first: nothing of a changed file is read.
  const size_t body = bytes.size() - sizeof(Digest);
  if (sha256(bytes.data(), body) != read_digest(bytes, body)) throw CacheError("cache file is corrupt (digest)");
  if (r.pod<uint64_t>() != hash) throw CacheError("cache file was built from other images");
  auto count = r.pod<uint32_t>();
  if (count == 0 || count > kMaxTargets || uint64_t(count) * kMinTargetBytes > r.left())
    throw CacheError("cache file is corrupt (target count out of range)");
  std::vector<Target> targets = read_targets(r, count, bytes);
  if (r.position() != body) throw CacheError("cache file is corrupt (trailing bytes)");
  return targets;
}

}  // namespace fa::tracker
