#include "platform/tracker/database_cache.hpp"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/platform/file_store.hpp"

namespace fa::tracker {
namespace {

constexpr char kMagic[8] = {'F', 'A', 'T', 'R', 'K', 'D', 'B', '\0'};
// Bump whenever the features, template or the layout below change.
constexpr uint32_t kVersion = 9;
// Upper bounds that reject a corrupt count before it allocates gigabytes.
constexpr uint32_t kMaxTargets = 100000;
constexpr uint32_t kMaxCount = 1u << 24;

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv(uint64_t h, const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) h = (h ^ uint8_t(data[i])) * kFnvPrime;
  return h;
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
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  void raw(void* dst, size_t n) {
    if (n > bytes_.size() - pos_) throw CacheError("cache file is truncated");
    std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += n;
  }
  template <class T>
  T pod() {
    T v;
    raw(&v, sizeof v);
    return v;
  }
  uint32_t count() {
    auto n = pod<uint32_t>();
    if (n > kMaxCount) throw CacheError("cache file is corrupt (count out of range)");
    return n;
  }
  std::string text() {
    std::string s(count(), '\0');
    raw(s.data(), s.size());
    return s;
  }
  cv::Mat mat() {
    auto rows = pod<int32_t>(), cols = pod<int32_t>(), type = pod<int32_t>();
    if (rows < 0 || cols < 0 || int64_t(rows) * cols > kMaxCount || (type != CV_8U && type != CV_32F))
      throw CacheError("cache file is corrupt (bad matrix)");
    cv::Mat m(rows, cols, type);
    if (!m.empty()) raw(m.data, m.total() * m.elemSize());
    return m;
  }
  template <class T>
  std::vector<T> array() {
    std::vector<T> p(count());
    raw(p.data(), p.size() * sizeof(T));
    return p;
  }
  bool at_end() const { return pos_ == bytes_.size(); }
  size_t position() const { return pos_; }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

void write_target(Writer& w, const Target& t) {
  w.text(t.name);
  w.pod(int32_t(t.image_size.width));
  w.pod(int32_t(t.image_size.height));
  w.array(t.keypoints);
  w.array(t.keypoint_angles);
  w.array(t.keypoint_sizes);
  w.mat(t.descriptors);
  w.mat(t.template_gray);
  w.pod(t.template_scale);
  w.array(t.track_points);
  w.pod(int32_t(t.rating));
  w.text(t.rating_note);
}

Target read_target(Reader& r) {
  Target t;
  t.name = r.text();
  t.image_size.width = r.pod<int32_t>();
  t.image_size.height = r.pod<int32_t>();
  t.keypoints = r.array<cv::Point2f>();
  t.keypoint_angles = r.array<float>();
  t.keypoint_sizes = r.array<float>();
  t.descriptors = r.mat();
  t.template_gray = r.mat();
  t.template_scale = r.pod<double>();
  t.track_points = r.array<cv::Point2f>();
  t.rating = r.pod<int32_t>();
  t.rating_note = r.text();
  bool consistent = t.image_size.width > 0 && t.image_size.height > 0 &&
                    t.descriptors.rows == int(t.keypoints.size()) && t.keypoint_angles.size() == t.keypoints.size() &&
                    t.keypoint_sizes.size() == t.keypoints.size() &&
                    (t.descriptors.empty() || (t.descriptors.cols == 32 && t.descriptors.type() == CV_8U)) &&
                    t.template_gray.type() == CV_8U && !t.template_gray.empty() && t.template_scale > 0 &&
                    t.rating >= 0 && t.rating <= 5;
  if (!consistent) throw CacheError("cache file is corrupt (inconsistent target '" + t.name + "')");
  return t;
}

std::string cache_bytes(uint64_t hash, const std::vector<Target>& targets) {
  std::ostringstream out(std::ios::binary);
  Writer w(out);
  out.write(kMagic, sizeof kMagic);
  w.pod(kVersion);
  w.pod(hash);
  w.pod(uint32_t(targets.size()));
  for (const auto& t : targets) write_target(w, t);
  // A checksum of everything before it, last: a byte spoiled on disk inside the
  // descriptors or the templates would otherwise load as a working, wrong database.
  std::string bytes = std::move(out).str();
  const uint64_t checksum = fnv(kFnvOffset, bytes.data(), bytes.size());
  bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
  return bytes;
}

}  // namespace

uint64_t content_hash(const std::vector<std::filesystem::path>& images) {
  uint64_t h = fnv(kFnvOffset, reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
  for (const auto& path : images) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = path.filename().string();
    h = fnv(h, name.data(), name.size() + 1);
    h = fnv(h, bytes.data(), bytes.size());
  }
  return h;
}

void save_cache(const std::filesystem::path& file, uint64_t hash, const std::vector<Target>& targets) {
  const std::string bytes = cache_bytes(hash, targets);
  // Readable by the user alone, like the folder the app keeps it in.
  std::string error;
  if (!eng::write_whole_file(file.string(), bytes.data(), bytes.size(), 0600, error)) throw CacheError(error);
}

std::vector<Target> load_cache(const std::filesystem::path& file, uint64_t hash) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CacheError("no cache file '" + file.string() + "'");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  Reader r(bytes);
  char magic[sizeof kMagic];
  r.raw(magic, sizeof magic);
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) throw CacheError("not a target cache file");
  if (r.pod<uint32_t>() != kVersion) throw CacheError("cache file is of another version");
  if (r.pod<uint64_t>() != hash) throw CacheError("cache file was built from other images");
  auto count = r.pod<uint32_t>();
  if (count > kMaxTargets) throw CacheError("cache file is corrupt (target count out of range)");
  std::vector<Target> targets;
  targets.reserve(count);
  for (uint32_t i = 0; i < count; ++i) targets.push_back(read_target(r));
  const size_t body = r.position();
  const auto checksum = r.pod<uint64_t>();
  if (!r.at_end()) throw CacheError("cache file is corrupt (trailing bytes)");
  if (checksum != fnv(kFnvOffset, bytes.data(), body)) throw CacheError("cache file is corrupt (checksum)");
  return targets;
}

}  // namespace fa::tracker
