#pragma once
// One load of one scene, in two phases: first the whole object tree with its components
// (following includes), then every field value, so references resolve against the
// complete tree. Templates named by references are built on demand under "__templates".
#include <map>
#include <string>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "scene_loader/asset_tables.hpp"
#include "scene_loader/scene_folder.hpp"

namespace fa {

class SceneBuild : public eng::LoadContext {
 public:
  SceneBuild(eng::World& world, eng::Scene& scene, const SceneFolder& folder)
      : world_(world), scene_(scene), folder_(folder), assets_(folder) {}

  void run();

  eng::SceneObject* object(const std::string& path) override;
  eng::Asset<eng::Material> material(const std::string& name) override { return assets_.material(name); }
  eng::Asset<eng::Texture> texture(const std::string& name) override { return assets_.texture(name); }
  eng::Asset<eng::AudioClip> audio_clip(const std::string& name) override { return assets_.audio_clip(name); }

 private:
  // A component whose fields are read in the second phase.
  struct Pending {
    eng::Component* component;
    const eng::TypeInfo* type;
    const eng::Json* values;
    std::string where;
  };

  const eng::Json& file(const std::string& relative, const std::string& from);
  void read_imports(const eng::Json& doc, const std::string& label);
  eng::SceneObject& create(const eng::Json& entry, eng::SceneObject* parent, const std::string& label,
                           const std::string& parent_path);
  eng::SceneObject& include(const eng::Json& entry, eng::SceneObject* parent, const std::string& label,
                            const std::string& parent_path);
  eng::SceneObject& make_object(const eng::Json& entry, const eng::Json* overrides, eng::SceneObject* parent,
                                const std::string& label, const std::string& parent_path);
  void set_placement(eng::SceneObject& o, const eng::Json& entry, const eng::Json* overrides, const std::string& where);
  void add_components(eng::SceneObject& o, const eng::Json& entry, const std::string& where);
  void apply(const Pending& p);
  eng::SceneObject& template_instance(const std::string& relative);
  const eng::Json& included_object(const eng::Json& doc, const std::string& label);

  eng::World& world_;
  eng::Scene& scene_;
  const SceneFolder& folder_;
  AssetTables assets_;
  std::map<std::string, eng::Json> files_;
  std::vector<std::string> include_stack_;
  std::vector<Pending> pending_;
  std::map<std::string, eng::SceneObject*> templates_;
  eng::SceneObject* templates_root_ = nullptr;
  int depth_ = 0;
  int objects_ = 0;
};

}  // namespace fa
