/*
 * Collects named material, texture and audio clip definitions from JSON documents and builds the
 * assets from them on demand. merge goes first: it stores raw definitions with the file they came
 * from, and refuses two different ones under one name. The lookups then go through get, which
 * builds an asset on first request, keeps it, and adds file, kind and name to field errors.
 * build_all requests everything, so that a bad definition is found even when nothing uses it.
 */
#include "scene_loader/asset_tables.hpp"
#include "engine/platform/file_checks.hpp"

#include <array>
#include <fstream>
#include <set>

namespace fa {

using eng::Json;

namespace {

// Asset fields need no scene look-ups.
class NoScene : public eng::LoadContext {
 public:
  eng::SceneObject* object(const std::string&) override { return nullptr; }
  eng::Asset<eng::Material> material(const std::string&) override { return nullptr; }
  eng::Asset<eng::Texture> texture(const std::string&) override { return nullptr; }
  eng::Asset<eng::AudioClip> audio_clip(const std::string&) override { return nullptr; }
};

// Textures are held in memory as RGBA; larger sides are a mistake in the data.
constexpr int kMaxTextureSide = 8192;

// Refuses keys outside the list, so a misspelt optional field is reported instead of being
// ignored.
void only_keys(const Json& j, std::set<std::string> allowed) {
  for (auto& [key, value] : j.items())
    if (!allowed.count(key)) throw eng::FieldError("unknown key '" + key + "'");
}

// Decodes one value and puts the key in front of the error, because the codec is handed the value
// without its key.
template <class V>
V read_as(const Json& j, const char* key) {
  NoScene none;
  try {
    return eng::Codec<V>::read(j, none);
  } catch (const eng::FieldError& e) {
    throw eng::FieldError(std::string("'") + key + "': " + e.what());
  }
}

const Json& object_member(const Json& j, const char* key) {
  // Static because the function returns a reference to it; a missing member then makes the
  // caller's loop run zero times.
  static const Json empty = Json::object();
  if (!j.contains(key)) return empty;
  if (!j[key].is_object())
    throw eng::FieldError(std::string("'") + key + "': expected an object, found " + eng::describe(j[key]));
  return j[key];
}

}  // namespace

// Reads the size from the first 24 bytes without decoding the picture: the 8-byte signature, a
// 4-byte chunk length that is skipped, "IHDR" at 12, then width at 16 and height at 20. A shorter
// file fails at once.
bool png_size(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[static_cast<size_t>(i)] != signature[i]) return false;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  // Big-endian: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. A set top bit makes the int
  // negative, which the test below refuses.
  auto be = [&](size_t at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  width = be(16), height = be(20);
  return width > 0 && height > 0;
}

template <class A>
void AssetTables::merge_table(Table<A>& table, const Json& doc, const char* key, const std::string& file) {
  if (!doc.contains(key)) return;
  const Json& list = doc[key];
  if (!list.is_array()) throw SceneError(file + ": '" + key + "': expected a list, found " + eng::describe(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& d = list[i];
    if (!d.is_object() || !d.contains("name") || !d["name"].is_string() || d["name"].get<std::string>().empty())
      throw SceneError(file + ": '" + key + "' entry " + std::to_string(i) + ": expected {\"name\": ...}, found " +
                       eng::describe(d));
    std::string name = d["name"].get<std::string>();
    auto it = table.definitions.find(name);
    // The first definition stays and an equal repeat is accepted, so files may share entries, and
    // a later merge cannot put an asset that is already built out of date.
    if (it == table.definitions.end()) {
      table.definitions.emplace(name, Definition{d, file});
    } else if (it->second.json != d) {
      throw SceneError(file + ": " + table.what + " '" + name + "' is already defined differently in " +
                       it->second.file);
    }
  }
}

void AssetTables::merge(const Json& doc, const std::string& file) {
  merge_table(materials_, doc, "materials", file);
  merge_table(textures_, doc, "textures", file);
  merge_table(clips_, doc, "audio_clips", file);
}

// Returns nullptr for a name without a definition, but throws for a definition that cannot be
// built. Nothing is stored on a throw, so the next request tries again.
template <class A, class Make>
eng::Asset<A> AssetTables::get(Table<A>& table, const std::string& name, Make make) {
  if (auto it = table.built.find(name); it != table.built.end()) return it->second;
  auto def = table.definitions.find(name);
  if (def == table.definitions.end()) return nullptr;
  eng::Asset<A> asset;
  try {
    asset = (this->*make)(name, def->second);
  } catch (const eng::FieldError& e) {
    throw SceneError(def->second.file + ": " + table.what + " '" + name + "': " + e.what());
  }
  table.built.emplace(name, asset);
  return asset;
}

eng::Asset<eng::Material> AssetTables::material(const std::string& name) {
  return get(materials_, name, &AssetTables::make_material);
}
eng::Asset<eng::Texture> AssetTables::texture(const std::string& name) {
  return get(textures_, name, &AssetTables::make_texture);
}
eng::Asset<eng::AudioClip> AssetTables::audio_clip(const std::string& name) {
  return get(clips_, name, &AssetTables::make_clip);
}

// Fields that are left out keep the defaults of a new Material. Textures it names are built on the
// way if they have not been yet.
eng::Asset<eng::Material> AssetTables::make_material(const std::string& name, const Definition& d) {
  const Json& j = d.json;
  only_keys(j, {"name", "shader", "color", "textures", "floats", "keywords", "offsets"});
  auto m = eng::Asset<eng::Material>::make(name);
  if (j.contains("shader")) m->shader = read_as<std::string>(j["shader"], "shader");
  if (j.contains("color")) m->color = read_as<eng::Color>(j["color"], "color");
  for (auto& [property, texture_name] : object_member(j, "textures").items()) {
    std::string tex = read_as<std::string>(texture_name, "textures");
    auto t = texture(tex);
    // The lookup answers an unknown name with nullptr; here that becomes an error naming the
    // missing texture.
    if (!t) throw eng::FieldError("'textures': no texture '" + tex + "' in the texture table");
    m->set_texture(property, t);
  }
  for (auto& [property, value] : object_member(j, "floats").items())
    m->set_float(property, read_as<float>(value, "floats"));
  for (auto& [property, value] : object_member(j, "offsets").items())
    m->set_texture_offset(property, read_as<eng::Vec2>(value, "offsets"));
  if (j.contains("keywords"))
    for (auto& k : read_as<std::vector<std::string>>(j["keywords"], "keywords")) m->enable_keyword(k);
  return m;
}

eng::Asset<eng::Texture> AssetTables::make_texture(const std::string& name, const Definition& d) {
  const Json& j = d.json;
  only_keys(j, {"name", "path", "width", "height"});
  // Whether a size was given is decided by the key and not by the value, so a written 0 is not
  // replaced from the file and fails the range test below.
  int width = j.contains("width") ? read_as<int>(j["width"], "width") : 0;
  int height = j.contains("height") ? read_as<int>(j["height"], "height") : 0;
  std::string source;
  if (j.contains("path")) {
    std::string path = read_as<std::string>(j["path"], "path");
    if (!stays_inside(path) || !resolves_inside(folder_.assets, folder_.assets / path))
      throw eng::FieldError("'path': '" + path + "' is not a path inside the assets folder");
    auto file = folder_.assets / path;
    if (!eng::is_file(file)) throw eng::FieldError("'path': no file 'assets/" + path + "'");
    int w = 0, h = 0;
    // The header is read just when a side is missing, so a file that is not a PNG passes if both
    // are given. A given side wins: a 512 x 256 PNG with "width": 1024 becomes 1024 x 256.
    if ((!j.contains("width") || !j.contains("height")) && !png_size(file, w, h))
      throw eng::FieldError("'path': 'assets/" + path + "' is not a PNG file (give \"width\" and \"height\")");
    if (!j.contains("width")) width = w;
    if (!j.contains("height")) height = h;
    source = file.string();
  } else if (!j.contains("width") || !j.contains("height")) {
    throw eng::FieldError("needs a \"path\", or \"width\" and \"height\"");
  }
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide)
    throw eng::FieldError("size " + std::to_string(width) + "x" + std::to_string(height) + " is not between 1 and " +
                          std::to_string(kMaxTextureSide));
  auto t = eng::Asset<eng::Texture>::make(width, height);
  t->set_name(name);
  // The pixels are read by whoever draws them, from the file, on first use.
  if (!source.empty()) t->set_source(source);
  return t;
}

eng::Asset<eng::AudioClip> AssetTables::make_clip(const std::string& name, const Definition& d) {
  const Json& j = d.json;
  only_keys(j, {"name", "path", "length"});
  if (!j.contains("length")) throw eng::FieldError("needs a \"length\" in seconds");
  auto clip = eng::Asset<eng::AudioClip>::make();
  clip->name = name;
  clip->length = read_as<float>(j["length"], "length");
  // Written as a negation so that NaN, which fails the comparison, is refused too; 0 is allowed.
  if (!(clip->length >= 0)) throw eng::FieldError("'length': must not be negative");
  if (j.contains("path")) {
    // Kept relative to the assets folder, whereas a texture's source is the joined path.
    clip->path = read_as<std::string>(j["path"], "path");
    if (!stays_inside(clip->path) || !resolves_inside(folder_.assets, folder_.assets / clip->path))
      throw eng::FieldError("'path': '" + clip->path + "' is not a path inside the assets folder");
    if (!eng::is_file(folder_.assets / clip->path))
      throw eng::FieldError("'path': no file 'assets/" + clip->path + "'");
  }
  return clip;
}

void AssetTables::build_all() {
  // The results are dropped here because get keeps them. Textures go first, so a faulty one is met
  // on its own before a material asks for it.
  for (auto& [name, d] : textures_.definitions) texture(name);
  for (auto& [name, d] : materials_.definitions) material(name);
  for (auto& [name, d] : clips_.definitions) audio_clip(name);
}

}  // namespace fa
