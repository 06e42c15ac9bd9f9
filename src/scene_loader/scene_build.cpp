/*
 * Turns a scene's JSON into objects in the world. run() merges the asset definitions and passes
 * each root entry to create(), which goes through include() or make_object() and recurses into
 * children, queuing components in pending_. apply() then works through that queue; a field that
 * names a template calls back into object(), which can build more objects and lengthen the queue.
 * The parsed files stay in files_ throughout, because queued components point into them.
 */
#include "scene_loader/scene_build.hpp"
#include "engine/platform/file_checks.hpp"

#include <set>

#include "scene_loader/object_lookup.hpp"

namespace fa {

using eng::Json;

namespace {

constexpr const char* kTemplatePrefix = "template:";
// Deeper trees are surely a mistake, and would exhaust the stack of this recursive build.
constexpr int kMaxDepth = 200;
// The main scene has a few thousand objects; a few include files that each include the
// next several times could otherwise expand to millions, and take minutes and gigabytes.
constexpr int kMaxObjects = 100000;

// Makes a misspelled key an error instead of a setting silently ignored. Callers check first that
// j is an object.
void only_keys(const Json& j, const std::set<std::string>& allowed, const std::string& where) {
  for (auto& [key, value] : j.items())
    if (!allowed.count(key)) throw SceneError(where + ": unknown key '" + key + "'");
}

const std::set<std::string> kObjectKeys{"name",  "tag",   "layer",      "active",  "position",
                                        "euler", "scale", "components", "children"};
// No "components" or "children": an include entry can change the name and placement of the
// included object, not its contents.
const std::set<std::string> kIncludeKeys{"include", "name", "tag", "layer", "active", "position", "euler", "scale"};
const std::set<std::string> kSceneKeys{"imports", "materials", "textures", "audio_clips", "objects"};
const std::set<std::string> kIncludedFileKeys{"imports", "materials", "textures", "audio_clips", "object"};
const std::set<std::string> kImportKeys{"materials", "textures", "audio_clips"};

// The override's value when the include entry gives one, else the object's own.
const Json* value_of(const Json& entry, const Json* overrides, const char* key) {
  // An override replaces the whole value, and counts even when it is null, since only the key's
  // presence is tested. On a const Json, [] needs a key that exists, hence contains() first.
  if (overrides && overrides->contains(key)) return &(*overrides)[key];
  if (entry.contains(key)) return &entry[key];
  return nullptr;
}

bool is_layer(const Json& j) {
  // Compared as long long so that a large number cannot wrap into range: 4294967296 cut to a
  // 32-bit int would pass as layer 0.
  return j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < eng::SceneObject::kLayerCount;
}

}  // namespace

void SceneBuild::run() {
  const std::string relative = scene_.name + ".json";
  const std::string label = folder_.label(relative);
  if (!eng::is_file(folder_.scenes / relative)) throw SceneError(label + ": no such scene file");
  const Json& doc = file(relative, label);
  if (!doc.is_object())
    throw SceneError(label + ": expected a scene {\"objects\": [...]}, found " + eng::describe(doc));
  only_keys(doc, kSceneKeys, label);
  read_imports(doc, label);
  assets_.merge(doc, label);
  if (doc.contains("objects")) {
    const Json& objects = doc["objects"];
    if (!objects.is_array()) throw SceneError(label + ": 'objects': expected a list, found " + eng::describe(objects));
    for (const Json& entry : objects) create(entry, nullptr, label, "");
  }
  // The list grows while it is read: templates are built when a reference first names them.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // A copy, because apply() can build a template, which pushes to pending_ and may move its
    // elements; a reference into the vector would then dangle.
    Pending p = pending_[i];
    apply(p);
  }
  // Must wait until the queue is empty, since a template built during the loop can still merge
  // definitions of its own.
  assets_.build_all();
}

// Parses each path once and keeps the result. Adding to a std::map does not move its other
// elements, so returned references, and the pointers taken from them, stay valid as more files are
// read. `from` names the place to blame when the path is refused.
const Json& SceneBuild::file(const std::string& relative, const std::string& from) {
  auto it = files_.find(relative);
  if (it != files_.end()) return it->second;
  std::filesystem::path path = folder_.scene_file(relative, from);
  return files_.emplace(relative, read_json_file(path, folder_.label(relative))).first->second;
}

void SceneBuild::read_imports(const Json& doc, const std::string& label) {
  if (!doc.contains("imports")) return;
  const Json& imports = doc["imports"];
  if (!imports.is_array())
    throw SceneError(label + ": 'imports': expected a list of file paths, found " + eng::describe(imports));
  for (const Json& name : imports) {
    if (!name.is_string()) throw SceneError(label + ": 'imports': expected a file path, found " + eng::describe(name));
    std::string relative = name.get<std::string>();
    const Json& table = file(relative, label);
    std::string table_label = folder_.label(relative);
    if (!table.is_object())
      throw SceneError(table_label + ": expected an asset file {\"materials\", ...}, found " + eng::describe(table));
    // "imports" is not among the allowed keys, so an imported file cannot import others in turn.
    only_keys(table, kImportKeys, table_label);
    assets_.merge(table, table_label);
  }
}

eng::SceneObject& SceneBuild::create(const Json& entry, eng::SceneObject* parent, const std::string& label,
                                     const std::string& parent_path) {
  if (!entry.is_object()) {
    std::string under = parent_path.empty() ? "" : " under '" + parent_path + "'";
    throw SceneError(label + ": object entry" + under + ": expected an object, found " + eng::describe(entry));
  }
  if (entry.contains("include")) return include(entry, parent, label, parent_path);
  return make_object(entry, nullptr, parent, label, parent_path);
}

// Shared by includes and templates. The file's asset definitions are merged before its object is
// built, and the result refers into the document, so that must outlive its use.
const Json& SceneBuild::included_object(const Json& doc, const std::string& label) {
  if (!doc.is_object() || !doc.contains("object"))
    throw SceneError(label + ": expected an included object {\"object\": {...}}, found " + eng::describe(doc));
  only_keys(doc, kIncludedFileKeys, label);
  read_imports(doc, label);
  assets_.merge(doc, label);
  return doc["object"];
}

// Builds the object of another file in place of this entry, which is handed on as the overrides.
// Errors about the entry itself name the including file; from make_object() on they name the
// included file, and object paths start afresh there.
eng::SceneObject& SceneBuild::include(const Json& entry, eng::SceneObject* parent, const std::string& label,
                                      const std::string& parent_path) {
  std::string name_here = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
  std::string where = label + ": ";
  if (!name_here.empty())
    where += "object '" + (parent_path.empty() ? name_here : parent_path + "/" + name_here) + "': ";
  else if (!parent_path.empty())
    where += "under '" + parent_path + "': ";
  only_keys(entry, kIncludeKeys, where + "include");
  if (!entry["include"].is_string())
    throw SceneError(where + "'include': expected a file path, found " + eng::describe(entry["include"]));
  std::string relative = entry["include"].get<std::string>();
  where += "include '" + relative + "'";
  // The stack holds the files now being expanded. If a.json includes b.json and that includes
  // a.json again, the stack is a.json, b.json and the message ends "a.json -> b.json -> a.json".
  // Including one file twice side by side is fine, as it is popped in between.
  for (auto& open : include_stack_)
    if (open == relative) {
      std::string chain;
      for (auto& f : include_stack_) chain += f + " -> ";
      throw SceneError(where + ": include cycle: " + chain + relative);
    }
  if (!eng::is_file(folder_.scene_file(relative, where)))
    throw SceneError(where + ": no file '" + folder_.label(relative) + "'");
  const std::string file_label = folder_.label(relative);
  const Json& object = included_object(file(relative, where), file_label);
  // Pushed before the build, because includes among the object's children are expanded inside
  // make_object().
  include_stack_.push_back(relative);
  eng::SceneObject& o = make_object(object, &entry, parent, file_label, "");
  include_stack_.pop_back();
  return o;
}

// Creates one object, then its components, then its children. Overrides apply to this object
// alone: children are read from their own entries.
eng::SceneObject& SceneBuild::make_object(const Json& entry, const Json* overrides, eng::SceneObject* parent,
                                          const std::string& label, const std::string& parent_path) {
  // create() has already checked its entries, so this catches a bad "object" in an included or
  // template file.
  if (!entry.is_object()) throw SceneError(label + ": expected an object, found " + eng::describe(entry));
  const Json* name = value_of(entry, overrides, "name");
  std::string at = parent_path.empty() ? label : label + ": under '" + parent_path + "'";
  // An included object may leave out its name if the include entry gives one.
  if (!name) throw SceneError(at + ": an object needs a \"name\"");
  if (!name->is_string() || name->get<std::string>().empty())
    throw SceneError(at + ": 'name': expected a text, found " + eng::describe(*name));
  std::string own = name->get<std::string>();
  std::string path = parent_path.empty() ? own : parent_path + "/" + own;
  std::string where = label + ": object '" + path + "'";
  // '/' separates the segments of an object path, so a name containing it could not be told from
  // two names.
  if (own.find('/') != std::string::npos) throw SceneError(where + ": a name cannot contain '/'");
  only_keys(entry, kObjectKeys, where);

  // depth_ counts the "children" lists around this object: a root has 0, and 199 is the last value
  // accepted, which makes 200 levels. Includes nested through children count too, since they come
  // back through here.
  if (depth_ >= kMaxDepth)
    throw SceneError(where + ": objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
  // Counts over the whole load, templates included; object 100000 is accepted and the next one
  // throws.
  if (++objects_ > kMaxObjects)
    throw SceneError(where + ": the scene expands to more than " + std::to_string(kMaxObjects) + " objects");
  eng::SceneObject& o = world_.create_object(own, parent);
  set_placement(o, entry, overrides, where);
  add_components(o, entry, where);
  if (entry.contains("children")) {
    const Json& children = entry["children"];
    if (!children.is_array())
      throw SceneError(where + ": 'children': expected a list, found " + eng::describe(children));
    ++depth_;
    for (const Json& child : children) create(child, &o, label, path);
    --depth_;
  }
  return o;
}

// Sets only what the entry or its overrides give; an absent key makes no call and leaves the new
// object's value alone. Codec errors know nothing of the object, so they are rethrown with its
// path and the key.
void SceneBuild::set_placement(eng::SceneObject& o, const Json& entry, const Json* overrides,
                               const std::string& where) {
  try {
    if (const Json* tag = value_of(entry, overrides, "tag")) o.set_tag(eng::Codec<std::string>::read(*tag, *this));
  } catch (const eng::FieldError& e) {
    throw SceneError(where + ": 'tag': " + e.what());
  }
  if (const Json* layer = value_of(entry, overrides, "layer")) {
    if (!is_layer(*layer))
      throw SceneError(where + ": 'layer': expected a whole number from 0 to 31, found " + eng::describe(*layer));
    o.set_layer(layer->get<int>());
  }
  auto vector = [&](const char* key, auto set) {
    if (const Json* v = value_of(entry, overrides, key)) {
      try {
        set(eng::Codec<eng::Vec3>::read(*v, *this));
      } catch (const eng::FieldError& e) {
        throw SceneError(where + ": '" + key + "': " + e.what());
      }
    }
  };
  eng::Transform& t = o.transform();
  vector("position", [&](eng::Vec3 v) { t.set_local_position(v); });
  vector("euler", [&](eng::Vec3 v) { t.set_local_euler(v); });
  vector("scale", [&](eng::Vec3 v) { t.set_local_scale(v); });
  if (const Json* active = value_of(entry, overrides, "active")) {
    if (!active->is_boolean())
      throw SceneError(where + ": 'active': expected a boolean, found " + eng::describe(*active));
    if (!active->get<bool>()) o.set_active(false);
  }
}

// Adds the components and checks their keys, but reads no field value: a reference could name an
// object not created yet.
void SceneBuild::add_components(eng::SceneObject& o, const Json& entry, const std::string& where) {
  if (!entry.contains("components")) return;
  const Json& list = entry["components"];
  if (!list.is_array()) throw SceneError(where + ": 'components': expected a list, found " + eng::describe(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    std::string at = where + ": component " + std::to_string(i);
    if (!c.is_object() || !c.contains("type"))
      throw SceneError(at + ": expected {\"type\": ...}, found " + eng::describe(c));
    if (!c["type"].is_string())
      throw SceneError(at + ": 'type': expected a type name, found " + eng::describe(c["type"]));
    std::string type = c["type"].get<std::string>();
    const eng::TypeInfo* info = eng::Registry::global().find(type);
    if (!info || !info->add) throw SceneError(at + ": unknown type '" + type + "'");
    at = where + ": component " + type;
    // apply() walks the type's fields rather than the keys written here, so an unknown or
    // unsettable key would go unnoticed if it were not refused now.
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      const eng::FieldInfo* f = info->field(key);
      if (!f) throw SceneError(at + ": unknown field '" + key + "'");
      if (!f->configurable || !f->read)
        throw SceneError(at + ": field '" + key + "' is state, not set from scene data");
    }
    eng::Component& component = info->add(o);
    // &c points into the parsed file. A file included three times queues three entries that share
    // the same JSON values.
    pending_.push_back({&component, info, &c, at});
  }
}

// Fields are read in the order the type registered them, so a value that depends on
// another (a dropdown's value on its options) comes after it.
void SceneBuild::apply(const Pending& p) {
  // self names the component being read for the length of this call. Building a template meanwhile
  // only queues components, so apply() does not nest and self is not overwritten.
  self = p.component;
  for (const eng::FieldInfo& f : p.type->fields) {
    if (!f.configurable || !f.read || !p.values->contains(f.name)) continue;
    try {
      f.read(*p.component, (*p.values)[f.name], *this);
    } catch (const SceneError&) {
      // Passed on as it is, since its message already names its own place, such as a bad template
      // file; other exceptions get the component and field added below.
      throw;
    } catch (const std::exception& e) {
      throw SceneError(p.where + ": field '" + f.name + "': " + e.what());
    }
  }
  self = nullptr;
}

eng::SceneObject* SceneBuild::object(const std::string& path) {
  // rfind with position 0 matches only at the start: "template:door.json" asks for the template
  // file "door.json". Any other path is searched from this scene's roots and may give nullptr.
  if (path.rfind(kTemplatePrefix, 0) == 0) return &template_instance(path.substr(std::string(kTemplatePrefix).size()));
  return find_in_scene(scene_, path);
}

// Builds a template file's object at its first reference and returns that same object for later
// ones.
eng::SceneObject& SceneBuild::template_instance(const std::string& relative) {
  if (auto it = templates_.find(relative); it != templates_.end()) return *it->second;
  const std::string from = "template '" + relative + "'";
  if (!eng::is_file(folder_.scene_file(relative, from)))
    throw SceneError(from + ": no file '" + folder_.label(relative) + "'");
  const std::string label = folder_.label(relative);
  const Json& object = included_object(file(relative, from), label);
  // Made on first need, so a scene without templates has no such root. It is switched off before
  // any template is created under it.
  if (!templates_root_) {
    templates_root_ = &world_.create_object("__templates", nullptr, &scene_);
    templates_root_->set_active(false);
  }
  // On the stack like an include, so a template that includes its own file is reported as a cycle.
  include_stack_.push_back(relative);
  eng::SceneObject& o = make_object(object, nullptr, templates_root_, label, "");
  include_stack_.pop_back();
  // The template's fields are still queued at this point. If one of them refers to this same
  // template, it is read after this entry exists and finds it, instead of building another copy.
  templates_.emplace(relative, &o);
  return o;
}

}  // namespace fa
