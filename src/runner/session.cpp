#include "runner/session.hpp"
#include "engine/platform/file_checks.hpp"

#include <cmath>
#include <map>

#include "engine/components/image_target.hpp"
#include "engine/components/ui.hpp"
#include "engine/core/registry.hpp"
#include "platform/system/png_codec.hpp"
#include "runner/dump.hpp"
#include "runner/expect_value.hpp"
#include "scene_loader/object_lookup.hpp"

namespace fa {

namespace {

// What `set` resolves references against: objects as scripts name them.
class RunContext : public eng::LoadContext {
 public:
  explicit RunContext(eng::World& w) : world_(w) {}
  eng::SceneObject* object(const std::string& path) override { return find_loaded(world_, path); }
  eng::Asset<eng::Material> material(const std::string&) override { return nullptr; }
  eng::Asset<eng::Texture> texture(const std::string&) override { return nullptr; }
  eng::Asset<eng::AudioClip> audio_clip(const std::string&) override { return nullptr; }

 private:
  eng::World& world_;
};

// Every component of the loaded scenes in scene order.
template <class F>
void each_component(eng::SceneObject& o, F&& f) {
  for (auto& c : o.components()) f(*c);
  for (eng::SceneObject* child : o.children()) each_component(*child, f);
}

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

}  // namespace

void Session::check(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    if (c.op != Op::call) continue;
    const eng::TypeInfo* type = eng::Registry::global().find(c.type);
    if (!type) throw ScriptError(c.where() + ": unknown type '" + c.type + "'");
    const eng::OperationInfo* op = type->operation(c.operation);
    if (!op) throw ScriptError(c.where() + ": '" + c.type + "' has no operation '" + c.operation + "'");
    bool has_arg = c.argument.has_value();
    switch (op->arg) {
      case eng::ArgKind::none:
        if (has_arg) throw ScriptError(c.where() + ": '" + c.operation + "' takes no argument");
        break;
      case eng::ArgKind::number:
        if (!has_arg || !parse_number(c.argument->text))
          throw ScriptError(c.where() + ": '" + c.operation + "' takes a number argument");
        break;
      case eng::ArgKind::text:
        if (!has_arg) throw ScriptError(c.where() + ": '" + c.operation + "' takes a text argument");
        break;
      case eng::ArgKind::control:
        if (!has_arg)
          throw ScriptError(c.where() + ": '" + c.operation + "' takes a control: give the PATH of its object");
        break;
    }
  }
}

void Session::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) run(c);
}

void Session::run(const Command& c) {
  if (out_.trace)
    *out_.trace << c.where() << "  t=" << eng::to_text(static_cast<float>(world_.time())) << "  " << c.text << "\n";
  switch (c.op) {
    case Op::start: start(c); break;
    case Op::frame: world_.run_frames(static_cast<int>(c.count)); break;
    case Op::wait: wait(c); break;
    case Op::click: click(c); break;
    case Op::toggle: toggle(c); break;
    case Op::choose: choose(c); break;
    case Op::call: call(c); break;
    case Op::track: track(c); break;
    case Op::tracker: tracker(c); break;
    case Op::screen: screen(c); break;
    case Op::set: set(c); break;
    case Op::dump: dump(c); break;
    case Op::expect: expect(c); break;
    case Op::picture:
      if (out_.picture) out_.picture(c.text_arg);
      break;
  }
}

void Session::fail(const Command& c, const std::string& what) const {
  throw CheckFailure(c.where() + ": " + c.text + ": " + what);
}

void Session::start(const Command& c) {
  auto& scenes = world_.scenes();
  size_t errors_before = world_.log().lines().size();
  bool ok = c.scene.empty() ? scenes.load(0) : scenes.load(c.scene);
  if (!ok) {
    const auto& lines = world_.log().lines();
    fail(c, lines.size() > errors_before ? lines.back().text : "the scene did not load");
  }
  world_.step();
}

void Session::wait(const Command& c) {
  const double until = world_.time() + c.seconds;
  while (world_.time() + 1e-9 < until) world_.step();
}

eng::SceneObject& Session::object(const Command& c, const std::string& path) {
  eng::SceneObject* o = find_loaded(world_, path);
  if (!o) fail(c, "no object '" + path + "' in the loaded scenes");
  return *o;
}

template <class T>
T& Session::control(const Command& c, const char* verb) {
  eng::SceneObject& o = object(c, c.path);
  T* t = o.find<T>();
  if (!t) fail(c, "'" + o.path() + "' has no " + T::kind);
  if (!o.active()) fail(c, std::string("cannot ") + verb + " '" + o.path() + "': it is not active");
  return *t;
}

void Session::click(const Command& c) { control<eng::Button>(c, "click").click(); }

void Session::toggle(const Command& c) { control<eng::Toggle>(c, "set").set_is_on(c.on); }

void Session::choose(const Command& c) {
  auto& dropdown = control<eng::Dropdown>(c, "choose on");
  long n = dropdown.options().count();
  if (c.index >= n) fail(c, "the dropdown has " + std::to_string(n) + " entries");
  dropdown.set_value(static_cast<int>(c.index));
}

eng::Component& Session::behaviour(const Command& c) {
  if (!c.path.empty()) {
    eng::SceneObject& o = object(c, c.path);
    eng::Component* comp = o.find_by_type_name(c.type);
    if (!comp) fail(c, "'" + o.path() + "' has no " + c.type);
    return *comp;
  }
  eng::Component* first = nullptr;
  eng::Component* first_active = nullptr;
  for (auto& scene : world_.scenes().loaded())
    for (eng::SceneObject* root : scene->roots)
      each_component(*root, [&](eng::Component& comp) {
        if (c.type != comp.type_name()) return;
        if (!first) first = &comp;
        if (!first_active && comp.object().active()) first_active = &comp;
      });
  if (first_active) return *first_active;
  if (!first) fail(c, "no " + c.type + " in the loaded scenes");
  return *first;
}

void Session::call(const Command& c) {
  eng::Component& target = behaviour(c);
  const eng::OperationInfo* op = eng::Registry::global().find(c.type)->operation(c.operation);
  eng::Argument arg;
  if (op->arg == eng::ArgKind::number) arg = *parse_number(c.argument->text);
  if (op->arg == eng::ArgKind::text) arg = c.argument->text;
  const std::string what = "operation " + c.operation;
  if (op->arg != eng::ArgKind::control) {
    world_.guarded(&target, what, [&] { op->call(target, arg); });
    return;
  }
  // The control is the first component on the named object that the operation accepts.
  eng::SceneObject& holder = object(c, c.argument->text);
  for (size_t i = 1; i < holder.components().size(); ++i) {
    eng::Component* candidate = holder.components()[i].get();
    try {
      op->call(target, eng::Argument(candidate));
      return;
    } catch (const eng::MissingError& e) {
      if (std::string(e.what()).rfind("argument is not a", 0) == 0) continue;
      eng::log_failure(world_.log(), &target, what, e.what());
      return;
    } catch (const std::exception& e) {
      eng::log_failure(world_.log(), &target, what, e.what());
      return;
    }
  }
  fail(c, "'" + holder.path() + "' has no control that '" + c.operation + "' takes");
}

void Session::track(const Command& c) {
  bool known = false;
  for (auto& scene : world_.scenes().loaded())
    for (eng::SceneObject* root : scene->roots)
      for (auto* t : root->find_in_subtree<eng::ImageTarget>(true))
        if (t->target_name == c.target) known = true;
  if (!known) fail(c, "no page target '" + c.target + "' in the loaded scenes");
  world_.platform().tracker().report_status(world_.log(), c.target, *eng::tracking_status_from_text(c.status));
}

void Session::tracker(const Command& c) {
  auto& t = world_.platform().tracker();
  if (c.event == "started")
    t.report_started(world_.log());
  else
    t.report_paused(world_.log(), c.event == "paused");
}

void Session::screen(const Command& c) {
  auto& s = world_.platform().screen();
  s.set_size(c.width, c.height);
  if (!c.orientation.empty()) s.set_orientation(*eng::orientation_from_text(c.orientation));
}

void Session::set(const Command& c) {
  eng::SceneObject& o = object(c, c.path);
  Dump now = object_dump(o);
  const Dump* current = dump_value(now, c.property);
  if (!current) fail(c, "'" + o.path() + "' has no property '" + c.property + "'");
  eng::Json value = eng::Json(values_as_json(c.values, *current));
  RunContext ctx(world_);
  try {
    eng::Transform& t = o.transform();
    const std::string& p = c.property;
    if (p == "name") return o.set_name(eng::Codec<std::string>::read(value, ctx));
    if (p == "tag") return o.set_tag(eng::Codec<std::string>::read(value, ctx));
    if (p == "active_self" || p == "active") return o.set_active(eng::Codec<bool>::read(value, ctx));
    if (p == "local_position") return t.set_local_position(eng::Codec<eng::Vec3>::read(value, ctx));
    if (p == "local_euler") return t.set_local_euler(eng::Codec<eng::Vec3>::read(value, ctx));
    if (p == "local_scale") return t.set_local_scale(eng::Codec<eng::Vec3>::read(value, ctx));
    if (p == "world_position") return t.set_world_position(eng::Codec<eng::Vec3>::read(value, ctx));
    size_t dot = p.find('.');
    if (dot == std::string::npos || p.find('.', dot + 1) != std::string::npos)
      fail(c, "'" + p + "' cannot be set (set a whole field: Type.field)");
    eng::Component* comp = nullptr;
    for (const auto& [key, candidate] : component_keys(o))
      if (!comp && key == p.substr(0, dot)) comp = candidate;
    const eng::TypeInfo* type = comp ? eng::Registry::global().find(comp->type_name()) : nullptr;
    const eng::FieldInfo* field = type ? type->field(p.substr(dot + 1)) : nullptr;
    if (!field || !field->read) fail(c, "'" + p + "' is state that cannot be set");
    ctx.self = comp;
    field->read(*comp, value, ctx);
  } catch (const CheckFailure&) {
    throw;
  } catch (const std::exception& e) {
    fail(c, e.what());
  }
}

void Session::print_dump(const eng::SceneObject& o) {
  if (out_.dumps) *out_.dumps << eng::json_text(object_dump(o)) << "\n";
  for (eng::SceneObject* child : o.children()) print_dump(*child);
}

void Session::dump(const Command& c) {
  if (c.dump_app) {
    if (out_.dumps) *out_.dumps << eng::json_text(app_dump(world_, out_.out_dir)) << "\n";
  } else if (!c.path.empty()) {
    print_dump(object(c, c.path));
  } else {
    for (auto& scene : world_.scenes().loaded())
      for (eng::SceneObject* root : scene->roots) print_dump(*root);
  }
  if (out_.dumps) out_.dumps->flush();
}

void Session::expect(const Command& c) {
  if (c.expect == ExpectKind::file) return expect_file(c);
  if (c.expect == ExpectKind::log) {
    if (!world_.log().contains(c.text_arg)) fail(c, "no line of the log contains \"" + c.text_arg + "\"");
    return;
  }
  Dump d = c.expect == ExpectKind::app ? app_dump(world_, out_.out_dir) : object_dump(object(c, c.path));
  const Dump* value = dump_value(d, c.property);
  std::string owner =
      c.expect == ExpectKind::app ? "the app" : std::string("'").append(d["path"].get<std::string>()).append("'");
  if (!value) fail(c, owner + " has no property '" + c.property + "'");
  Comparison how{c.tolerance.value_or(1e-4), is_angle(c.property)};
  if (auto problem = mismatch(*value, c.values, how)) fail(c, *problem);
}

void Session::expect_file(const Command& c) {
  std::filesystem::path file = out_.out_dir / c.name;
  if (!eng::is_file(file)) fail(c, "no file '" + c.name + "' in " + out_.out_dir.string());
  DecodedPng png;
  std::string error;
  if (!decode_png_file(file.string(), png, error)) fail(c, "'" + c.name + "' is not a readable PNG: " + error);
  if (png.width != c.width || png.height != c.height)
    fail(c, "expected " + std::to_string(c.width) + "x" + std::to_string(c.height) + ", found " +
                std::to_string(png.width) + "x" + std::to_string(png.height));
}

}  // namespace fa
