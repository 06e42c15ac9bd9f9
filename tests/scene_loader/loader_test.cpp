// The scene loader: every kind of malformed input fails the scene with a message naming
// file, object and problem; well-formed scenes build the tree, components, references,
// includes, templates and asset tables they describe.
#include <gtest/gtest.h>

#include "engine/components/camera.hpp"
#include "engine/components/renderer.hpp"
#include "engine/components/ui.hpp"
#include "runner/behaviour_types.hpp"
#include "scene_loader/build_list.hpp"
#include "scene_loader/object_lookup.hpp"
#include "scene_loader/scene_loader.hpp"
#include "support/probe.hpp"
#include "support/scene_dir.hpp"

namespace {

using test::runner_probe;

// One row of the table of failures. The name becomes part of the test's name, so it may hold just
// letters, digits and underscores and must be unique. The message is searched for inside the error
// text, so a row can quote only the part it is about.
struct BadInput {
  const char* name;
  std::map<std::string, std::string> files;  // "a.json" is the scene loaded
  const char* message;
};

// The argument goes inside the array as it is: one object, several separated by commas, or an
// empty text for a scene without objects.
std::string scene_with(const std::string& objects) { return "{\"objects\": [" + objects + "]}"; }

// A file name longer than any the system can look up.
const std::string kTooLong(300, 'x');
// Gives a scene with a single object "A" that carries a runner_probe. The fields follow a comma,
// so they must not be empty, and they are written as JSON members such as "numbers": [1, 2].
std::string probe_with(const std::string& fields) {
  return scene_with(R"({"name": "A", "components": [{"type": "runner_probe", )" + fields + "}]}");
}

// Files that each include the next ten times: the scene expands to 10^6 objects.
std::map<std::string, std::string> includes_ten_times_over(int levels) {
  // With six levels, f0 to f5 each include the next file ten times and f6 holds the leaf, so eight
  // small files ask for 10 * 10 * 10 * 10 * 10 * 10 leaves. No file includes itself, so the cycle
  // check does not apply and only the limit on the number of objects can stop the expansion.
  std::map<std::string, std::string> files;
  for (int level = 0; level < levels; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? ", " : "") + R"({"include": "f)" + std::to_string(level + 1) + R"(.json"})";
    files["f" + std::to_string(level) + ".json"] = R"({"object": {"name": "n", "children": [)" + children + "]}}";
  }
  files["f" + std::to_string(levels) + ".json"] = R"({"object": {"name": "leaf"}})";
  files["a.json"] = scene_with(R"({"include": "f0.json"})");
  return files;
}

// Each row breaks one rule. The column in the first row can be worked out: the text before the
// brackets takes 72 columns and opens five levels, so the 996th bracket, at column 1068, opens
// level 1001. In errors below an include, the file named is the one with the mistake, while the
// object path uses the name given by the including scene, as in 'Scatola/In'.
const BadInput kBadInputs[] = {
    {"nested_too_deep",
     {{"a.json", probe_with("\"x\": " + std::string(75000, '[') + std::string(75000, ']'))}},
     "scenes/a.json: values nested more than 1000 levels deep, at line 1, column 1068, near '[[[[[[[[[[[[[[[[...'"},
    {"expands_to_too_many_objects", includes_ten_times_over(6),
     "scenes/f6.json: object 'leaf': the scene expands to more than 100000 objects"},
    {"malformed_json",
     {{"a.json", "{\"objects\": [\n  {\"name\": }]}"}},
     "scenes/a.json: malformed JSON: parse error at line 2, column 12"},
    {"number_too_large",
     {{"a.json", "{\"objects\": [{\"name\": \"A\", \"x\": 417e38476}]}"}},
     "scenes/a.json: malformed JSON: number overflow parsing '417e38476'"},
    {"not_a_scene", {{"a.json", "[1, 2]"}}, "scenes/a.json: expected a scene {\"objects\": [...]}, found [1,2]"},
    {"unknown_scene_key", {{"a.json", "{\"objetcs\": []}"}}, "scenes/a.json: unknown key 'objetcs'"},
    {"object_without_name",
     {{"a.json", scene_with(R"({"active": true})")}},
     "scenes/a.json: an object needs a \"name\""},
    {"name_with_slash",
     {{"a.json", scene_with(R"({"name": "a/b"})")}},
     "scenes/a.json: object 'a/b': a name cannot contain '/'"},
    {"unknown_object_key",
     {{"a.json", scene_with(R"({"name": "A", "colour": 1})")}},
     "scenes/a.json: object 'A': unknown key 'colour'"},
    {"wrong_active",
     {{"a.json", scene_with(R"({"name": "A", "active": "no"})")}},
     "scenes/a.json: object 'A': 'active': expected a boolean, found \"no\""},
    {"layer_too_high",
     {{"a.json", scene_with(R"({"name": "A", "layer": 32})")}},
     "scenes/a.json: object 'A': 'layer': expected a whole number from 0 to 31, found 32"},
    {"layer_negative",
     {{"a.json", scene_with(R"({"name": "A", "layer": -1})")}},
     "'layer': expected a whole number from 0 to 31, found -1"},
    {"layer_not_whole",
     {{"a.json", scene_with(R"({"name": "A", "layer": 8.5})")}},
     "'layer': expected a whole number from 0 to 31, found 8.5"},
    {"layer_as_text",
     {{"a.json", scene_with(R"({"name": "A", "layer": "8"})")}},
     "'layer': expected a whole number from 0 to 31"},
    {"layer_override_too_high",
     {{"a.json", scene_with(R"({"include": "p/box.json", "layer": 40})")},
      {"p/box.json", R"({"object": {"name": "Box"}})"}},
     "object 'Box': 'layer': expected a whole number from 0 to 31, found 40"},
    {"culling_mask_negative",
     {{"a.json", scene_with(R"({"name": "A", "components": [{"type": "Camera", "culling_mask": -1}]})")}},
     "component Camera: field 'culling_mask': expected a whole number"},
    {"wrong_position",
     {{"a.json", scene_with(R"({"name": "A", "position": [1, 2]})")}},
     "scenes/a.json: object 'A': 'position': expected three numbers [x, y, z], found [1,2]"},
    {"unknown_type",
     {{"a.json", scene_with(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})")}},
     "scenes/a.json: object 'A/B': component 0: unknown type 'Nope'"},
    {"unknown_field",
     {{"a.json", scene_with(R"({"name": "A", "components": [{"type": "Text", "colour": "#FF0000"}]})")}},
     "scenes/a.json: object 'A': component Text: unknown field 'colour'"},
    {"state_field",
     {{"a.json", probe_with(R"("Spawned": 3)")}},
     "scenes/a.json: object 'A': component runner_probe: field 'Spawned' is state, not set from scene data"},
    {"wrong_value_type",
     {{"a.json", scene_with(R"({"name": "A", "components": [{"type": "Text", "font_size": "big"}]})")}},
     "scenes/a.json: object 'A': component Text: field 'font_size': expected a number, found \"big\""},
    {"not_a_whole_number",
     {{"a.json", probe_with(R"("numbers": [1, 2.5])")}},
     "component runner_probe: field 'numbers': element 1: expected a whole number, found 2.5"},
    {"huge_whole_number",
     {{"a.json", probe_with(R"("numbers": [1e300])")}},
     "component runner_probe: field 'numbers': element 0: expected a whole number"},
    {"bad_colour",
     {{"a.json", scene_with(R"({"name": "A", "components": [{"type": "Image", "color": "#12345"}]})")}},
     "component Image: field 'color': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#12345\""},
    {"dangling_reference",
     {{"a.json", probe_with(R"("target": "Nowhere/Else")")}},
     "scenes/a.json: object 'A': component runner_probe: field 'target': no object 'Nowhere/Else' in the scene"},
    {"dangling_child_index",
     {{"a.json", probe_with(R"("target": "A/#3")")}},
     "field 'target': no object 'A/#3' in the scene"},
    {"component_not_there", {{"a.json", probe_with(R"("label": "A")")}}, "field 'label': no Text on 'A'"},
    {"unknown_operation",
     {{"a.json", probe_with(R"("on_event": [{"target": "A", "type": "runner_probe", "operation": "Explode"}])")}},
     "field 'on_event': binding 0: 'runner_probe' has no operation 'Explode'"},
    {"binding_to_unknown_type",
     {{"a.json", probe_with(R"("on_event": [{"target": "A", "type": "Nope", "operation": "x"}])")}},
     "field 'on_event': binding 0: unknown type 'Nope'"},
    {"argument_kind_mismatch",
     {{"a.json",
       probe_with(R"("on_event": [{"target": "A", "type": "runner_probe", "operation": "take", "argument": "two"}])")}},
     "field 'on_event': binding 0: 'take' takes a number argument"},
    {"missing_argument",
     {{"a.json", probe_with(R"("on_event": [{"target": "A", "type": "runner_probe", "operation": "say"}])")}},
     "binding 0: 'say' takes a text argument"},
    {"argument_not_taken",
     {{"a.json",
       probe_with(R"("on_event": [{"target": "A", "type": "runner_probe", "operation": "ping", "argument": 1}])")}},
     "binding 0: 'ping' takes no argument"},
    {"control_of_another_kind",
     {{"a.json", probe_with(R"("on_event": [{"target": "A", "type": "runner_probe", "operation": "pick",
                                             "argument": {"object": "A", "type": "runner_probe"}}])")}},
     "binding 0: 'pick' takes a Dropdown control, not a runner_probe"},
    {"missing_include",
     {{"a.json", scene_with(R"({"include": "parts/none.json"})")}},
     "scenes/a.json: include 'parts/none.json': no file 'scenes/parts/none.json'"},
    {"include_name_too_long",
     {{"a.json", scene_with(R"({"include": ")" + kTooLong + R"(.json"})")}},
     "xxxxxxxx.json': no file 'scenes/xxxxxxxxxx"},
    {"texture_name_too_long",
     {{"a.json", R"({"textures": [{"name": "t", "path": ")" + kTooLong + R"(.png"}], "objects": []})"}},
     "scenes/a.json: texture 't': 'path': no file 'assets/xxxxxxxxxx"},
    {"include_outside_scenes",
     {{"a.json", scene_with(R"({"include": "../assets/x.json", "name": "X"})")}},
     "'../assets/x.json' is not a path inside the scenes folder"},
    {"include_cycle",
     {{"a.json", scene_with(R"({"include": "p/one.json"})")},
      {"p/one.json", R"({"object": {"name": "One", "children": [{"include": "p/two.json"}]}})"},
      {"p/two.json", R"({"object": {"name": "Two", "children": [{"include": "p/one.json"}]}})"}},
     "scenes/p/two.json: under 'Two': include 'p/one.json': include cycle: p/one.json -> p/two.json -> p/one.json"},
    {"error_inside_include",
     {{"a.json", scene_with(R"({"include": "p/box.json", "name": "Scatola"})")},
      {"p/box.json", R"({"object": {"name": "Box", "children": [{"name": "In", "components": [{"type": "Nope"}]}]}})"}},
     "scenes/p/box.json: object 'Scatola/In': component 0: unknown type 'Nope'"},
    {"included_file_without_object",
     {{"a.json", scene_with(R"({"include": "p/box.json"})")}, {"p/box.json", R"({"name": "Box"})"}},
     "scenes/p/box.json: expected an included object {\"object\": {...}}"},
    {"unknown_include_key",
     {{"a.json", scene_with(R"({"include": "p/box.json", "children": []})")},
      {"p/box.json", R"({"object": {"name": "Box"}})"}},
     "scenes/a.json: include: unknown key 'children'"},
    {"missing_material",
     {{"a.json", scene_with(R"({"name": "S", "components": [{"type": "Renderer", "materials": ["ghiaccio"]}]})")}},
     "scenes/a.json: object 'S': component Renderer: field 'materials': element 0: no material 'ghiaccio' in the "
     "material table"},
    {"material_with_missing_texture",
     {{"a.json", R"({"materials": [{"name": "m", "textures": {"_MainTex": "none"}}], "objects": []})"}},
     "scenes/a.json: material 'm': 'textures': no texture 'none' in the texture table"},
    {"texture_file_missing",
     {{"a.json", R"({"textures": [{"name": "t", "path": "none.png"}], "objects": []})"}},
     "scenes/a.json: texture 't': 'path': no file 'assets/none.png'"},
    {"texture_outside_assets",
     {{"a.json", R"({"textures": [{"name": "t", "path": "../scenes/a.json", "width": 2, "height": 2}]})"}},
     "texture 't': 'path': '../scenes/a.json' is not a path inside the assets folder"},
    {"clip_without_length",
     {{"a.json", R"({"audio_clips": [{"name": "c"}]})"}},
     "scenes/a.json: audio clip 'c': needs a \"length\" in seconds"},
    {"unknown_material_key",
     {{"a.json", R"({"materials": [{"name": "m", "colour": [1, 0, 0]}]})"}},
     "scenes/a.json: material 'm': unknown key 'colour'"},
    {"defined_twice_differently",
     {{"a.json", R"({"imports": ["t.json"], "materials": [{"name": "m", "shader": "Unlit"}]})"},
      {"t.json", R"({"materials": [{"name": "m", "shader": "Standard"}]})"}},
     "scenes/a.json: material 'm' is already defined differently in scenes/t.json"},
    {"missing_import", {{"a.json", R"({"imports": ["none.json"]})"}}, "scenes/none.json: cannot read the file"},
    {"missing_template",
     {{"a.json", probe_with(R"("target": "template:templates/none.json")")}},
     "template 'templates/none.json': no file 'scenes/templates/none.json'"},
};

// Runs the test below once for each row, so one failing row is reported by itself and does not
// stop the others.
class LoaderErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(LoaderErrors, FailTheSceneNamingFileObjectAndProblem) {
  // Without the probe type, the rows built with probe_with would fail with "unknown type" and
  // never reach the mistake they are about.
  test::register_probe();
  test::SceneDir dir;
  dir.files(GetParam().files);
  fa::SceneLoader loader{fa::SceneFolder(dir.scenes())};
  try {
    // check reports problems by throwing SceneError. An exception of another type is not caught
    // here and fails the test, so input errors must not escape as exceptions of the JSON or file
    // system library.
    loader.check("a");
    FAIL() << "the scene loaded";
  } catch (const fa::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Uses the row's name instead of an index, so a failing case can be found in the table and
// selected with a filter.
INSTANTIATE_TEST_SUITE_P(Table, LoaderErrors, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A message quotes the start of a wrong value, never the whole of it.
TEST(LoaderMessages, QuoteOnlyTheStartOfALongValue) {
  test::SceneDir dir;
  // 901 arrays around a text of 2^20 characters. With the four levels of the scene around them the
  // nesting reaches 905, just under the limit of 1000, so the complaint is about the value of
  // "name" and not about depth.
  const std::string huge =
      "[" + std::string(900, '[') + "\"" + std::string(1 << 20, 'x') + "\"" + std::string(901, ']');
  dir.scene("a.json", scene_with(R"({"name": {"key": )" + huge + "}}"));
  fa::SceneLoader loader{fa::SceneFolder(dir.scenes())};
  try {
    loader.check("a");
    FAIL() << "the scene loaded";
  } catch (const fa::SceneError& e) {
    const std::string what = e.what();
    // The quote starts with the wrong value itself, so a reader can recognise it in the scene.
    EXPECT_NE(what.find(R"('name': expected a text, found {"key":[[[[[[)"), std::string::npos) << what.substr(0, 300);
    // Over a million characters went in; the whole message, file name included, must stay short.
    EXPECT_LT(what.size(), 200u);
  }
}

// Scene data reaches only files inside its folders, whatever links they hold.
TEST(LoaderPaths, LinksOutOfTheSceneOrAssetsFolderAreRefused) {
  // Covers folder links in both the scenes and the assets folder. The files behind them do exist,
  // so the refusal must come from where the path leads and not from a file that is absent.
  test::SceneDir dir;
  dir.write(dir.root / "outside" / "page.json", R"({"object": {"name": "planted"}})");
  dir.write(dir.root / "outside" / "t.png", "");
  std::filesystem::create_directory_symlink(dir.root / "outside", dir.scenes() / "linked");
  std::filesystem::create_directory_symlink(dir.root / "outside", dir.assets() / "linked");
  // A link from the scenes folder to itself. What is reached through it is still inside, so it
  // must load: the rule looks at where a link ends, not at whether there is one.
  std::filesystem::create_directory_symlink(dir.scenes(), dir.scenes() / "same");
  dir.scene("inside.json", R"({"object": {"name": "ours"}})");
  struct Case {
    const char* scene;
    const char* message;  // "" when it loads
  } cases[] = {
      {R"({"objects": [{"include": "linked/page.json"}]})",
       "'linked/page.json' is not a path inside the scenes folder"},
      {R"({"textures": [{"name": "t", "path": "linked/t.png", "width": 2, "height": 2}]})",
       "'linked/t.png' is not a path inside the assets folder"},
      {R"({"objects": [{"include": "same/inside.json"}]})", ""},
  };
  for (const Case& c : cases) {
    // Adds the scene text to any failure in this round, as the cases have no names.
    SCOPED_TRACE(c.scene);
    // The same file is rewritten for each case, and a new loader is made after it, so nothing read
    // in an earlier round can answer for this one.
    dir.scene("a.json", c.scene);
    fa::SceneLoader loader{fa::SceneFolder(dir.scenes())};
    std::string message;
    try {
      loader.check("a");
    } catch (const fa::SceneError& e) {
      message = e.what();
    }
    // An empty expected text needs a comparison of its own, because find would succeed with it in
    // any message.
    if (*c.message == 0)
      EXPECT_EQ(message, "");
    else
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// A scene is asked for by its bare name, without folder or extension. Each bad name must be
// refused for its form, and the message checked here tells that apart from a scene that merely has
// no file.
TEST(LoaderNames, SceneNamesNeverBecomePaths) {
  test::SceneDir dir;
  // The file is really there, so "a.json" and "../a" cannot be refused just for naming nothing.
  dir.scene("a.json", scene_with(""));
  fa::SceneLoader loader{fa::SceneFolder(dir.scenes())};
  for (const char* bad : {"../a", "a/b", "", "a.json", "a b", "/etc/passwd"}) {
    try {
      loader.check(bad);
      ADD_FAILURE() << "loaded '" << bad << "'";
    } catch (const fa::SceneError& e) {
      EXPECT_NE(std::string(e.what()).find("bad scene name"), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(loader.check("a"));
  // "b" is well formed but has no file; that is a SceneError too.
  EXPECT_THROW(loader.check("b"), fa::SceneError);
}

// The list is read again from disk at each call, which is why one folder object can serve all the
// cases while build.json is rewritten under it.
TEST(BuildList, ReadsNamesAndRejectsBadOnes) {
  test::SceneDir dir;
  dir.scene("a.json", scene_with(""));
  dir.scene("b-2.json", scene_with(""));
  fa::SceneFolder folder(dir.scenes());
  dir.scene("build.json", R"({"scenes": ["a", "b-2"]})");
  // The order of the file is kept, and a hyphen and digits are allowed in a name.
  EXPECT_EQ(fa::read_build_list(folder), (std::vector<std::string>{"a", "b-2"}));
  // Besides bad names, the list refuses a scene given twice, a scene without a file, an empty
  // list, a bare array in place of the object, and JSON that is cut short.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"scenes": ["a", "../a"]})", "bad scene name \"../a\""},
      {R"({"scenes": ["a", "a"]})", "scene 'a' is listed twice"},
      {R"({"scenes": ["c"]})", "scene 'c' has no file scenes/c.json"},
      {R"({"scenes": []})", "the build list is empty"},
      {R"(["a"])", "expected {\"scenes\": [\"name\", ...]}"},
      {R"({"scenes": ["a"])", "malformed JSON"},
  };
  for (auto& c : cases) {
    dir.scene("build.json", c.json);
    try {
      fa::read_build_list(folder);
      ADD_FAILURE() << c.json;
    } catch (const fa::SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A World whose build list is the scratch folder's scenes "a" and "b".
class Loaded : public ::testing::Test {
 protected:
  void SetUp() override { test::register_probe(); }
  // Returns false when the scene cannot be built, with the reason in the world's log. Both names
  // are always in the build list, but a test that loads only "a" need not write "b".
  bool load(const std::string& name) {
    world.scenes().set_build_list({"a", "b"});
    world.scenes().set_builder(loader.builder());
    return world.scenes().load(name);
  }
  // Looks an object up by path in the active scene, where "#0" stands for the first child. It
  // throws when there is none, so a mistyped path fails the test with the path in the message and
  // does not end in a null reference.
  eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = fa::find_in_scene(*world.scenes().active_scene(), path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  // The order of these three members matters: the loader reads from the folder and the world
  // builds with the loader, so each is made after what it depends on and destroyed before it.
  test::SceneDir dir;
  fa::SceneLoader loader{fa::SceneFolder(dir.scenes())};
  eng::World world;
};

// Checks that nested children, transforms and component fields end up where the scene puts them,
// and that an object's own active flag is kept apart from the state it gets from its parents.
TEST_F(Loaded, BuildsTreeTransformsAndFieldsInRegistryOrder) {
  dir.scene("a.json", scene_with(R"(
    {"name": "Root", "tag": "MainCamera", "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
     "children": [{"name": "Off", "active": false, "children": [{"name": "Deep"}]},
                  {"name": "List", "components": [{"type": "Dropdown", "value": 2, "options": ["a", "b", "c"]}]}]})"));
  ASSERT_TRUE(load("a"));
  eng::SceneObject& root = at("Root");
  EXPECT_EQ(root.tag(), "MainCamera");
  EXPECT_NEAR(root.transform().local_position().y, 2, 1e-6);
  EXPECT_NEAR(root.transform().local_euler().y, 90, 1e-3);
  EXPECT_TRUE(root.active());
  EXPECT_FALSE(at("Root/Off").active_self());
  // Deep was not switched off itself, so its own flag stays true; the next check finds it inactive
  // because its parent is off. That check also reaches it by index, "#0/#0", instead of by name.
  EXPECT_TRUE(at("Root/Off/Deep").active_self());
  EXPECT_FALSE(at("Root/#0/#0").active());
  // "value" is applied after "options" although JSON keys come sorted.
  EXPECT_EQ(at("Root/List").get<eng::Dropdown>().value(), 2);
}

TEST_F(Loaded, LayersAndCullingMasksComeFromTheSceneAndIncludesMayOverrideThem) {
  // The mask 4294967039 is 2^32 - 1 - 256, all 32 bits except bit 8, so this camera leaves out
  // layer 8, the layer of its own object. The number is too large for a signed 32-bit integer, so
  // the field has to be read as unsigned.
  dir.scene("a.json", scene_with(R"(
    {"name": "Plain", "components": [{"type": "Camera"}]},
    {"name": "View", "layer": 8, "children": [{"name": "Inside"}],
     "components": [{"type": "Camera", "culling_mask": 4294967039}]},
    {"include": "parts/view.json", "name": "Moved", "layer": 31},
    {"include": "parts/view.json"})"));
  dir.scene("parts/view.json", R"({"object": {"name": "Orig", "layer": 5}})");
  ASSERT_TRUE(load("a"));
  EXPECT_EQ(at("Plain").layer(), 0);
  EXPECT_EQ(at("Plain").get<eng::Camera>().culling_mask, 0xFFFFFFFFu) << "every layer by default";
  EXPECT_EQ(at("View").layer(), 8);
  EXPECT_EQ(at("View/Inside").layer(), 0) << "children keep their own layer";
  EXPECT_EQ(at("View").get<eng::Camera>().culling_mask, ~(1u << 8));
  // 31 is the highest layer allowed. The include's value replaces the 5 of the included object,
  // while the second include, which gives none, keeps it.
  EXPECT_EQ(at("Moved").layer(), 31);
  EXPECT_EQ(at("Orig").layer(), 5);
}

TEST_F(Loaded, ReferencesResolveAgainstTheWholeTreeAndIncludes) {
  // First names objects that come later in the file and exist only through an include, so
  // references can be resolved only when the whole tree is built. The forms used are a plain path,
  // a child index, a path with a leading slash, and null.
  dir.scene("a.json", scene_with(R"(
    {"name": "First", "components": [{"type": "runner_probe", "target": "Later/Inner", "label": "Later/#0",
                                      "objects": ["Later", "/First", null],
                                      "on_event": [{"target": "Later/#0", "type": "runner_probe", "operation": "take", "argument": 7},
                                                   {"target": "First", "type": "runner_probe", "operation": "say", "argument": "hi"}]}]},
    {"include": "parts/later.json", "name": "Later", "position": [0, 5, 0]},
    {"include": "parts/later.json", "active": false})"));
  dir.scene("parts/later.json", R"({"object": {"name": "Orig", "position": [9, 9, 9],
    "children": [{"name": "Inner", "components": [{"type": "Text", "text": "x"}, {"type": "runner_probe"}]}]}})");
  ASSERT_TRUE(load("a"));
  auto& probe = at("First").get<runner_probe>();
  EXPECT_EQ(probe.target.get(), &at("Later/Inner"));
  // A field for a component is also written as the path of an object. The loader picks the
  // component of the right type there, here the Text on Inner.
  EXPECT_EQ(&probe.label->object(), &at("Later/Inner"));
  // The null keeps its place in the list, so there are three entries and the last one is empty.
  ASSERT_EQ(probe.objects.count(), 3);
  EXPECT_EQ(probe.objects[0].get(), &at("Later"));
  EXPECT_FALSE(probe.objects[2]);
  // Overrides replace the included object's name and position; the second copy keeps its own.
  EXPECT_NEAR(at("Later").transform().local_position().y, 5, 1e-6);
  // This include overrides only the active flag, so the object keeps the name Orig and the
  // position 9, 9, 9 from its file.
  EXPECT_FALSE(at("Orig").active_self());
  EXPECT_NEAR(at("Orig").transform().local_position().x, 9, 1e-6);
  // One event with two bindings: the first passes a number to a probe in the included part, the
  // second a text to the probe that owns the event. The lists below show that each call reached
  // its own target and no other.
  probe.on_event.invoke(world.log());
  EXPECT_EQ(at("Later/Inner").get<runner_probe>().calls, (std::vector<std::string>{"take 7"}));
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"say hi"}));
}

// Here the argument is no fixed object: {"control": true} stands for the control that raises the
// event. Changing the dropdown to 1 raises it, and the probe records the value it reads from the
// control it was handed.
TEST_F(Loaded, ControlArgumentsPassTheRaisingControl) {
  dir.scene("a.json", scene_with(R"(
    {"name": "Who", "components": [{"type": "runner_probe"}]},
    {"name": "Menu", "components": [{"type": "Dropdown", "options": ["a", "b"],
       "on_value_changed": [{"target": "Who", "type": "runner_probe", "operation": "pick", "argument": {"control": true}}]}]})"));
  ASSERT_TRUE(load("a"));
  at("Menu").get<eng::Dropdown>().set_value(1);
  EXPECT_EQ(at("Who").get<runner_probe>().calls, (std::vector<std::string>{"pick 1"}));
}

TEST_F(Loaded, TemplatesAreBuiltOncePerSceneUnderAnInactiveRoot) {
  dir.scene("a.json", scene_with(R"(
    {"name": "One", "components": [{"type": "runner_probe", "target": "template:templates/ray.json"}]},
    {"name": "Two", "components": [{"type": "runner_probe", "target": "template:templates/ray.json"}]})"));
  // The template refers to itself. Unlike an include, that is allowed: the reference points at the
  // one built template and does not expand into another copy, so loading comes to an end.
  dir.scene("templates/ray.json", R"({"materials": [{"name": "raggio", "shader": "Unlit"}],
    "object": {"name": "Ray", "components": [{"type": "Renderer", "materials": ["raggio"]},
                                              {"type": "runner_probe", "target": "template:templates/ray.json"}]}})");
  ASSERT_TRUE(load("a"));
  auto& one = at("One").get<runner_probe>();
  ASSERT_TRUE(one.target);
  // Both objects and the template's own file name the same path, yet there must be one object
  // behind it, so the addresses are compared.
  EXPECT_EQ(one.target.get(), at("Two").get<runner_probe>().target.get());
  EXPECT_EQ(one.target->path(), "__templates/Ray");
  // Only the root is switched off. The template keeps its own flag true, which makes it inactive
  // in the scene through its parent alone.
  EXPECT_FALSE(at("__templates").active_self());
  EXPECT_TRUE(one.target->active_self());
  EXPECT_FALSE(one.target->active());
  EXPECT_EQ(one.target->get<eng::Renderer>().shared_material()->shader, "Unlit");
  // A copy is active at once.
  eng::SceneObject& copy = world.copy(*one.target);
  // The copy is not held under the inactive root, and its own flag was true all along, so nothing
  // has to be switched on after copying.
  EXPECT_TRUE(copy.active());
}

// common.json is imported both by the scene and by the included box, and the material rosso is
// written out in both. Identical definitions may meet like this; it is only a differing one of the
// same name that fails, as the table of bad inputs shows.
TEST_F(Loaded, AssetTablesFromImportsAndIncludes) {
  dir.asset("img/quadro.png", test::tiny_png());
  dir.asset("audio/voce.ogg", "x");
  // The texture "vuota" has no file, just a size, while "quadro" takes its size from the picture.
  // The clip's length is always given in the scene data.
  dir.scene("common.json", R"({"textures": [{"name": "quadro", "path": "img/quadro.png"},
                                            {"name": "vuota", "width": 3, "height": 5}],
                               "audio_clips": [{"name": "voce", "path": "audio/voce.ogg", "length": 2.5}]})");
  dir.scene("a.json", R"({"imports": ["common.json"],
    "materials": [{"name": "rosso", "color": "#FF0000", "textures": {"_MainTex": "quadro"}, "floats": {"_Mode": 2},
                   "keywords": ["SHADOW_ON"], "offsets": {"_MainTex": [0.5, 0]}}],
    "objects": [{"name": "P", "components": [{"type": "runner_probe", "material": "rosso", "picture": "vuota", "clip": "voce"}]},
                {"include": "box.json"}]})");
  dir.scene(
      "box.json",
      R"({"imports": ["common.json"], "materials": [{"name": "rosso", "color": "#FF0000", "textures": {"_MainTex": "quadro"}, "floats": {"_Mode": 2},
                   "keywords": ["SHADOW_ON"], "offsets": {"_MainTex": [0.5, 0]}}], "object": {"name": "Box"}})");
  // The log is read only if the load fails, so the last line is then the loader's message.
  ASSERT_TRUE(load("a")) << world.log().lines().back().text;
  auto& p = at("P").get<runner_probe>();
  ASSERT_TRUE(p.material);
  // A colour of six digits has alpha 1.
  EXPECT_EQ(p.material->color, (eng::Color{1, 0, 0, 1}));
  // 8 by 4 is the size of the picture in the file; the scene data does not mention it.
  EXPECT_EQ(p.material->main_texture()->width(), 8);
  EXPECT_EQ(p.material->main_texture()->height(), 4);
  EXPECT_EQ(p.material->main_texture()->name(), "quadro");
  EXPECT_FLOAT_EQ(p.material->get_float("_Mode"), 2);
  EXPECT_TRUE(p.material->keyword_enabled("SHADOW_ON"));
  EXPECT_EQ(p.picture->width(), 3);
  EXPECT_FLOAT_EQ(p.clip->length, 2.5f);
  EXPECT_EQ(p.clip->path, "audio/voce.ogg");
}

TEST_F(Loaded, AFailedSceneLeavesTheOldSceneLoaded) {
  dir.scene("a.json", scene_with(R"({"name": "Old"})"));
  // The good object comes before the broken one, so part of the new scene could already exist when
  // the error is found. None of it may stay behind.
  dir.scene("b.json", scene_with(R"({"name": "New"}, {"name": "Broken", "components": [{"type": "Nope"}]})"));
  ASSERT_TRUE(load("a"));
  EXPECT_FALSE(load("b"));
  // A scene is replaced only when the new one has been built completely: after the failure "a" is
  // still active with its objects, and the reason is found in the log and not in an exception.
  EXPECT_EQ(world.scenes().active_scene()->name, "a");
  EXPECT_TRUE(world.find("Old"));
  EXPECT_TRUE(world.objects_named("New").empty());
  EXPECT_TRUE(world.log().contains("unknown type 'Nope'"));
}

// Checks the program's own scenes from the source tree, so a mistake in their data, or a renamed
// type or field they use, is found without starting the program.
TEST(RealScenes, EveryBuildSceneLoads) {
  fa::register_all_types();
  fa::SceneLoader loader{fa::SceneFolder(std::filesystem::path(FA_SOURCE_DIR) / "scenes")};
  for (auto& name : fa::read_build_list(loader.folder())) {
    // Caught inside the loop, so one broken scene does not hide the errors of those after it. The
    // build list is read outside the try; if that fails, the test ends there.
    try {
      loader.check(name);
    } catch (const fa::SceneError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
