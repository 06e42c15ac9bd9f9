/*
 * Plays a parsed script against a World, one command at a time. A static pass first compares the
 * `call` commands with the type registry; then each command is traced and dispatched by its type
 * to an act overload, which finds its object by path in the loaded scenes and either drives the
 * World or compares a dump with the expected values. The World and the output settings are the
 * only state kept between commands, so objects are looked up afresh each time. Whatever does not
 * hold ends in fail, whose exception stops the run at that command.
 */
#include "runner/session.hpp"
#include "engine/platform/file_checks.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/dump.hpp"
#include "runner/expect_value.hpp"
#include "scene_loader/object_lookup.hpp"
#include "scene_loader/scene_folder.hpp"

namespace fa {

namespace {

// What `set` resolves references against: objects as scripts name them.
class RunContext : public eng::LoadContext {
 public:
  explicit RunContext(eng::World& w) : world_(w) {}
  eng::SceneObject* object(const std::string& path) override { return find_loaded(world_, path); }
  // Only scene objects can be looked up by name. A material, texture or audio clip comes back null
  // here, whatever the script wrote.
  eng::Asset<eng::Material> material(const std::string&) override { return nullptr; }
  eng::Asset<eng::Texture> texture(const std::string&) override { return nullptr; }
  eng::Asset<eng::AudioClip> audio_clip(const std::string&) override { return nullptr; }

 private:
  eng::World& world_;
};

// Every component of the loaded scenes in scene order.
template <class F>
void each_component(eng::SceneObject& o, F&& f) {
  // An object's own components come before those of its children, and children keep their order;
  // behaviour relies on this for what "first" means.
  for (auto& c : o.components()) f(*c);
  for (eng::SceneObject* child : o.children()) each_component(*child, f);
}

// Tells whether a property holds Euler angles, by the ending of its name. A numeric last part is
// an index and is skipped: "local_euler.1" ends in "1", so the part before it, "local_euler", is
// tested and gives true. A plain "local_position" gives false.
bool is_angle(const std::string& property) {
  size_t dot = property.rfind('.');
  std::string last = dot == std::string::npos ? property : property.substr(dot + 1);
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos && dot != std::string::npos) {
    std::string before = property.substr(0, dot);
    size_t d2 = before.rfind('.');
    last = d2 == std::string::npos ? before : before.substr(d2 + 1);
  }
  return last.size() >= 5 && last.compare(last.size() - 5, 5, "euler") == 0;
}

// Describes the script's argument before any scene is loaded. Only the second flag depends on the
// text: "12" sets all four, "abc" all but the second, and no argument none. Whether a named object
// really holds a fitting control is found out later, in control_argument.
eng::GivenArgument given(const std::optional<Token>& argument) {
  bool present = argument.has_value();
  return {present, present && parse_number(argument->text).has_value(), present, present};
}

}  // namespace

// Needs no World, so it can run before the first scene loads. The act for cmd::Call dereferences
// the registry lookups and the parsed number without testing them, so a command list has to pass
// here before it is run.
void Session::check(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    const auto* call = std::get_if<cmd::Call>(&c.action);
    if (!call) continue;
    const eng::TypeInfo* type = eng::Registry::global().find(call->type);
    if (!type) throw ScriptError(c.where() + ": unknown type '" + call->type + "'");
    const eng::OperationInfo* op = type->operation(call->operation);
    if (!op) throw ScriptError(c.where() + ": '" + call->type + "' has no operation '" + call->operation + "'");
    if (auto problem = eng::argument_mismatch(*op, given(call->argument), "give the PATH of its object"))
      throw ScriptError(c.where() + ": " + *problem);
  }
}

void Session::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) run(c);
}

// The trace line is written before the command acts, so a command that fails is the last one in
// the trace.
void Session::run(const Command& c) {
  if (out_.trace)
    *out_.trace << c.where() << "  t=" << eng::to_text(static_cast<float>(world_.time())) << "  " << c.text << "\n";
  // The overload is chosen by the type held in the variant: a new alternative in Action does not
  // compile until it has its own act.
  std::visit([&](const auto& action) { act(c, action); }, c.action);
}

// Never returns; callers depend on that when they use a pointer right after testing it.
void Session::fail(const Command& c, const std::string& what) const {
  throw CheckFailure(c.where() + ": " + c.text + ": " + what);
}

void Session::act(const Command& c, const cmd::Start& a) {
  auto& scenes = world_.scenes();
  // The log length before loading tells whether this load added a line. Without it, an older,
  // unrelated line could be quoted as the reason.
  size_t errors_before = world_.log().lines().size();
  bool ok = a.scene.empty() ? scenes.load(0) : scenes.load(a.scene);
  if (!ok) {
    const auto& lines = world_.log().lines();
    fail(c, lines.size() > errors_before ? lines.back().text : "the scene did not load");
  }
  // One frame runs at once, so the next command meets scenes that have already been stepped.
  world_.step();
}

void Session::act(const Command&, const cmd::Frames& a) { world_.run_frames(static_cast<int>(a.count)); }

void Session::act(const Command&, const cmd::Wait& a) {
  // The tolerance of 1e-9 absorbs rounding in the summed frame times: ten steps of 0.1 add up to
  // 0.9999999999999999, which would otherwise cost an eleventh frame for a wait of 1. A wait of 0
  // runs no frame.
  const double until = world_.time() + a.seconds;
  while (world_.time() + 1e-9 < until) world_.step();
}

eng::SceneObject& Session::object(const Command& c, const std::string& path) {
  eng::SceneObject* o = find_loaded(world_, path);
  if (!o) fail(c, "no object '" + path + "' in the loaded scenes");
  return *o;
}

// Finds the control of type T on the named object, failing if the object, the control or its
// active state is missing. The verb only completes the last message, as in "cannot click".
template <class T>
T& Session::control(const Command& c, const std::string& path, const char* verb) {
  eng::SceneObject& o = object(c, path);
  T* t = o.find<T>();
  if (!t) fail(c, "'" + o.path() + "' has no " + T::kind);
  if (!o.active()) fail(c, std::string("cannot ") + verb + " '" + o.path() + "': it is not active");
  return *t;
}

void Session::act(const Command& c, const cmd::Click& a) { control<eng::Button>(c, a.path, "click").click(); }

void Session::act(const Command& c, const cmd::Toggle& a) { control<eng::Toggle>(c, a.path, "set").set_is_on(a.on); }

void Session::act(const Command& c, const cmd::Choose& a) {
  auto& dropdown = control<eng::Dropdown>(c, a.path, "choose on");
  long n = dropdown.options().count();
  // Indices count from 0: with 3 entries, 2 is the last accepted and 3 fails.
  if (a.index >= n) fail(c, "the dropdown has " + std::to_string(n) + " entries");
  dropdown.set_value(static_cast<int>(a.index));
}

// With a path, the component must be on that very object. Without one, the loaded scenes are
// searched in order, and an active object's component wins over an earlier one on an inactive
// object; the inactive one is used only if no other exists.
eng::Component& Session::behaviour(const Command& c, const cmd::Call& a) {
  if (!a.path.empty()) {
    eng::SceneObject& o = object(c, a.path);
    eng::Component* comp = o.find_by_type_name(a.type);
    if (!comp) fail(c, "'" + o.path() + "' has no " + a.type);
    return *comp;
  }
  eng::Component* first = nullptr;
  eng::Component* first_active = nullptr;
  for (auto& scene : world_.scenes().loaded())
    for (eng::SceneObject* root : scene->roots)
      each_component(*root, [&](eng::Component& comp) {
        if (a.type != comp.type_name()) return;
        if (!first) first = &comp;
        if (!first_active && comp.object().active()) first_active = &comp;
      });
  if (first_active) return *first_active;
  if (!first) fail(c, "no " + a.type + " in the loaded scenes");
  return *first;
}

// The control is the first component on the named object of the kind the operation takes.
eng::Component& Session::control_argument(const Command& c, const cmd::Call& a, const eng::OperationInfo& op) {
  eng::SceneObject& holder = object(c, a.argument->text);
  // The search begins at the second component; the one at index 0 is never considered.
  for (size_t i = 1; i < holder.components().size(); ++i)
    if (op.takes_control(*holder.components()[i])) return *holder.components()[i];
  fail(c, "'" + holder.path() + "' has no control that '" + a.operation + "' takes");
}

void Session::act(const Command& c, const cmd::Call& a) {
  eng::Component& target = behaviour(c, a);
  const eng::OperationInfo& op = *eng::Registry::global().find(a.type)->operation(a.operation);
  // At most one of the three kinds below matches. For an operation that takes nothing, the
  // argument stays as constructed here.
  eng::Argument arg;
  if (op.arg == eng::ArgKind::number) arg = *parse_number(a.argument->text);
  if (op.arg == eng::ArgKind::text) arg = a.argument->text;
  if (op.arg == eng::ArgKind::control) arg = &control_argument(c, a, op);
  world_.guarded(&target, "operation " + a.operation, [&] { op.call(target, arg); });
}

void Session::act(const Command& c, const cmd::Track& a) {
  // The name is compared with the image targets of the loaded scenes first, so a misspelt target
  // fails here instead of being reported to the tracker.
  bool known = false;
  for (auto& scene : world_.scenes().loaded())
    for (eng::SceneObject* root : scene->roots)
      for (auto* t : root->find_in_subtree<eng::ImageTarget>(true))
        if (t->target_name == a.target) known = true;
  if (!known) fail(c, "no page target '" + a.target + "' in the loaded scenes");
  world_.platform().tracker().report_status(world_.log(), a.target, a.status);
}

void Session::act(const Command&, const cmd::Tracker& a) {
  auto& t = world_.platform().tracker();
  // Pausing and resuming share one call: its flag is true for paused and false for resumed.
  if (a.event == cmd::Tracker::Event::started)
    t.report_started(world_.log());
  else
    t.report_paused(world_.log(), a.event == cmd::Tracker::Event::paused);
}

void Session::act(const Command&, const cmd::Screen& a) {
  auto& s = world_.platform().screen();
  s.set_size(a.width, a.height);
  // A command without an orientation changes the size only.
  if (a.orientation) s.set_orientation(*a.orientation);
}

void Session::act(const Command& c, const cmd::Set& a) {
  eng::SceneObject& o = object(c, a.path);
  // The object's dump serves twice: a property absent from it is refused, and the present value
  // goes to values_as_json along with the script's words.
  Dump now = object_dump(o);
  const Dump* current = dump_value(now, a.property);
  if (!current) fail(c, "'" + o.path() + "' has no property '" + a.property + "'");
  eng::Json value = eng::Json(values_as_json(a.values, *current));
  RunContext ctx(world_);
  // Reading a value may throw; the handlers below turn that into a CheckFailure naming the script
  // line.
  try {
    eng::Transform& t = o.transform();
    const std::string& p = a.property;
    if (p == "name") return o.set_name(eng::Codec<std::string>::read(value, ctx));
    if (p == "tag") return o.set_tag(eng::Codec<std::string>::read(value, ctx));
    if (p == "active_self" || p == "active") return o.set_active(eng::Codec<bool>::read(value, ctx));
    if (p == "local_position") return t.set_local_position(eng::Codec<eng::Vec3>::read(value, ctx));
    if (p == "local_euler") return t.set_local_euler(eng::Codec<eng::Vec3>::read(value, ctx));
    if (p == "local_scale") return t.set_local_scale(eng::Codec<eng::Vec3>::read(value, ctx));
    if (p == "world_position") return t.set_world_position(eng::Codec<eng::Vec3>::read(value, ctx));
    // Past the object's own properties, exactly one dot is accepted: "Type.field" passes, while
    // "field" and "Type.field.0" fail.
    size_t dot = p.find('.');
    if (dot == std::string::npos || p.find('.', dot + 1) != std::string::npos)
      fail(c, "'" + p + "' cannot be set (set a whole field: Type.field)");
    eng::Component* comp = nullptr;
    for (const auto& [key, candidate] : component_keys(o))
      if (!comp && key == p.substr(0, dot)) comp = candidate;
    const eng::TypeInfo* type = comp ? eng::Registry::global().find(comp->type_name()) : nullptr;
    const eng::FieldInfo* field = type ? type->field(p.substr(dot + 1)) : nullptr;
    // Being in the dump is not enough: the type must also register the field with a read function.
    if (!field || !field->read) fail(c, "'" + p + "' is state that cannot be set");
    // The context has to know the component before the field is read.
    ctx.self = comp;
    field->read(*comp, value, ctx);
  } catch (const CheckFailure&) {
    // CheckFailure is itself a std::exception. Without this rethrow the next handler would catch
    // it and put the file, line and command in front a second time.
    throw;
  } catch (const std::exception& e) {
    fail(c, e.what());
  }
}

// Prints one JSON text per object, the parent before its children, so dumping a path covers its
// whole subtree.
void Session::print_dump(const eng::SceneObject& o) {
  if (out_.dumps) *out_.dumps << eng::json_text(object_dump(o)) << "\n";
  for (eng::SceneObject* child : o.children()) print_dump(*child);
}

void Session::act(const Command& c, const cmd::Dump& a) {
  // The path is looked up even when there is no dump stream, so a wrong one fails in that case
  // too.
  if (!a.path.empty()) {
    print_dump(object(c, a.path));
  } else {
    for (auto& scene : world_.scenes().loaded())
      for (eng::SceneObject* root : scene->roots) print_dump(*root);
  }
  if (out_.dumps) out_.dumps->flush();
}

void Session::act(const Command&, const cmd::DumpApp&) {
  if (out_.dumps) {
    *out_.dumps << eng::json_text(app_dump(world_, out_.out_dir)) << "\n";
    out_.dumps->flush();
  }
}

void Session::check_property(const Command& c, const Dump& dump, const std::string& owner,
                             const cmd::PropertyCheck& check) {
  const Dump* value = dump_value(dump, check.property);
  if (!value) fail(c, owner + " has no property '" + check.property + "'");
  // Without a "~TOL" in the script the tolerance is 1e-4. Euler properties are flagged for the
  // comparison as angles.
  Comparison how{check.tolerance.value_or(1e-4), is_angle(check.property)};
  if (auto problem = mismatch(*value, check.values, how)) fail(c, *problem);
}

void Session::act(const Command& c, const cmd::Expect& a) {
  Dump d = object_dump(object(c, a.path));
  // Appended, not added: GCC 12 warns falsely (-Wrestrict) on "'" + std::string.
  check_property(c, d, std::string("'").append(d["path"].get<std::string>()).append("'"), a.check);
}

void Session::act(const Command& c, const cmd::ExpectApp& a) {
  check_property(c, app_dump(world_, out_.out_dir), "the app", a.check);
}

void Session::act(const Command& c, const cmd::ExpectLog& a) {
  if (!world_.log().contains(a.text)) fail(c, "no line of the log contains \"" + a.text + "\"");
}

// Only a file this run wrote is read: a name cannot reach outside the output folder, and a
// file left there by an earlier run does not pass for this run's.
void Session::act(const Command& c, const cmd::ExpectFile& a) {
  if (!stays_inside(a.name)) fail(c, "'" + a.name + "' is not a file name inside " + out_.out_dir.string());
  // Both sides are made absolute and normalised, so "out/a.png" and "./out/a.png" count as the
  // same file. This works on the path text alone and does not resolve symbolic links.
  const std::filesystem::path file = std::filesystem::absolute(out_.out_dir / a.name).lexically_normal();
  const auto& written = world_.platform().files().written();
  const bool ours = std::any_of(written.begin(), written.end(), [&](const std::string& w) {
    return std::filesystem::absolute(w).lexically_normal() == file;
  });
  // Existence is tested before origin, so a missing file and one left by an earlier run get
  // different messages.
  if (!eng::is_file(file)) fail(c, "no file '" + a.name + "' in " + out_.out_dir.string());
  if (!ours) fail(c, "'" + a.name + "' in " + out_.out_dir.string() + " was not written by this run");
  DecodedPng png;
  std::string error;
  if (!decode_png_file(file.string(), png, error, {kLargestScreenSide, kLargestScreenSide}))
    fail(c, "'" + a.name + "' is not a readable PNG: " + error);
  // Sizes must agree exactly; no tolerance applies to pictures.
  if (png.width != a.width || png.height != a.height)
    fail(c, "expected " + std::to_string(a.width) + "x" + std::to_string(a.height) + ", found " +
                std::to_string(png.width) + "x" + std::to_string(png.height));
}

void Session::act(const Command&, const cmd::Picture& a) {
  if (out_.picture) out_.picture(a.caption);
}

}  // namespace fa
