/*
 * Turns JSON from scene data into field values and back, and builds the calls behind UI bindings.
 * Each reader checks the shape of its JSON before taking anything from it and throws FieldError
 * when it does not fit. Objects are found by path through the LoadContext, components through
 * their object, and materials, textures and clips by name. make_binding joins these steps: it
 * finds the type and operation in the registry, resolves the target, checks the argument and
 * captures the result in a closure that runs only when the event is invoked.
 */
#include "engine/core/codec.hpp"

#include "engine/components/audio_source.hpp"
#include "engine/components/material.hpp"
#include "engine/core/registry.hpp"

namespace eng {

namespace {

// Appends the JSON text of `j` to `out`, and stops once `out` is longer than `limit`: a
// message shows only the start of a value, and a huge or deeply nested value must cost no
// more than that start (its whole text could take gigabytes, or the whole stack).
void append_text(const Json& j, std::string& out, size_t limit) {
  // The limit counts the whole shared string, not this value alone, so every nested call returns
  // at once when an outer level has already filled it.
  if (out.size() > limit) return;
  if (j.is_array()) {
    // Each level of nesting adds at least its opening bracket, so the length limit also bounds the
    // depth of the recursion.
    out += '[';
    for (size_t i = 0; i < j.size() && out.size() <= limit; ++i) {
      if (i) out += ',';
      append_text(j[i], out, limit);
    }
    out += ']';
  } else if (j.is_object()) {
    out += '{';
    for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
      if (it != j.begin()) out += ',';
      // One character more than the limit is enough to push the text past it, so describe still
      // sees that something was cut, while a huge key is never converted whole.
      out += json_text(Json(it.key().substr(0, limit + 1)));
      out += ':';
      append_text(it.value(), out, limit);
    }
    out += '}';
  } else if (j.is_string()) {
    out += json_text(Json(j.get_ref<const std::string&>().substr(0, limit + 1)));
  } else {
    out += json_text(j);
  }
}

}  // namespace

std::string describe(const Json& j) {
  constexpr size_t kShown = 60;
  std::string s;
  append_text(j, s, kShown);
  // A text of exactly 60 characters stays whole; one of 61 or more becomes its first 57 and three
  // dots, 60 again.
  return s.size() > kShown ? s.substr(0, kShown - 3) + "..." : s;
}

void wrong_value(const char* expected, const Json& j) {
  throw FieldError(std::string("expected ") + expected + ", found " + describe(j));
}

// Never yields a null: a value that is not text and a path that leads nowhere both end in
// FieldError, so callers use the reference directly.
SceneObject& resolve_object(const Json& j, LoadContext& ctx) {
  if (!j.is_string()) wrong_value("an object path", j);
  SceneObject* o = ctx.object(j.get<std::string>());
  if (!o) throw FieldError("no object '" + j.get<std::string>() + "' in the scene");
  return *o;
}

Component& resolve_component(const Json& j, LoadContext& ctx, const char* type) {
  SceneObject& o = resolve_object(j, ctx);
  Component* c = o.find_by_type_name(type);
  if (!c) {
    // A component reference may name a base kind (a Transform for any object).
    for (auto& comp : o.components())
      if (std::string_view(comp->type_name()) == type) c = comp.get();
  }
  // Reading j as text cannot fail here, because resolve_object has already thrown for anything
  // else.
  if (!c) throw FieldError(std::string("no ") + type + " on '" + j.get<std::string>() + "'");
  return *c;
}

Json object_path(const SceneObject* o) { return o ? Json(o->path()) : Json(); }

namespace {
// Accepts an array of min to max numbers, both ends included. A bad element is reported with the
// whole array, since `what` describes the array's form.
std::vector<float> numbers(const Json& j, size_t min, size_t max, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max) wrong_value(what, j);
  std::vector<float> out;
  for (auto& e : j) {
    if (!e.is_number()) wrong_value(what, j);
    out.push_back(e.get<float>());
  }
  return out;
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Vec2 Codec<Vec2>::read(const Json& j, LoadContext&) {
  auto n = numbers(j, 2, 2, "two numbers [x, y]");
  return {n[0], n[1]};
}

Vec3 Codec<Vec3>::read(const Json& j, LoadContext&) {
  auto n = numbers(j, 3, 3, "three numbers [x, y, z]");
  return {n[0], n[1], n[2]};
}

// Text is read two hex digits at a time after the '#': "#FF8000" gives 255, 128, 0, and alpha
// keeps its preset 255. The length test, seven or nine characters, also keeps k within the four
// entries of v.
Color Codec<Color>::read(const Json& j, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) wrong_value("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    if (s[0] != '#') wrong_value("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
      int hi = hex(s[i]), lo = hex(s[i + 1]);
      if (hi < 0 || lo < 0) wrong_value("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
      v[k] = hi * 16 + lo;
    }
    return Color::from_bytes(v[0], v[1], v[2], v[3]);
  }
  auto n = numbers(j, 3, 4, "a colour [r, g, b] or [r, g, b, a] from 0 to 1");
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// A key may leave out its tangents, which are then 0: [0.5, 1] is read as [0.5, 1, 0, 0]. Keys may
// come in any order, because the Curve constructor sorts them.
Curve Codec<Curve>::read(const Json& j, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "linear") return Curve::linear();
    if (s == "ease_in_out") return Curve::ease_in_out();
    wrong_value("a curve: \"linear\", \"ease_in_out\" or a list of keys [time, value, in, out]", j);
  }
  if (!j.is_array()) wrong_value("a list of curve keys [time, value, in, out]", j);
  std::vector<CurveKey> keys;
  for (auto& k : j) {
    auto n = numbers(k, 2, 4, "a curve key [time, value] or [time, value, in, out]");
    keys.push_back({n[0], n[1], n.size() > 2 ? n[2] : 0, n.size() > 3 ? n[3] : 0});
  }
  return Curve(std::move(keys));
}

// A curve read by name is written as its keys, in the four-number form that read accepts: "linear"
// becomes [0, 0, 1, 1] and [1, 1, 1, 1].
Json Codec<Curve>::write(const Curve& c) {
  Json out = Json::array();
  for (auto& k : c.keys()) out.push_back({k.time, k.value, k.in_tangent, k.out_tangent});
  return out;
}

// Null means no material on purpose, while a name the table lacks is an error, so a misspelt name
// does not pass as an empty field. Textures and audio clips follow the same rule.
Asset<Material> Codec<Asset<Material>>::read(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) wrong_value("a material name", j);
  auto m = ctx.material(j.get<std::string>());
  if (!m) throw FieldError("no material '" + j.get<std::string>() + "' in the material table");
  return m;
}
Json Codec<Asset<Material>>::write(const Asset<Material>& m) { return m ? Json(m->name) : Json(); }

Asset<Texture> Codec<Asset<Texture>>::read(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) wrong_value("a texture name", j);
  auto t = ctx.texture(j.get<std::string>());
  if (!t) throw FieldError("no texture '" + j.get<std::string>() + "'");
  return t;
}
Json Codec<Asset<Texture>>::write(const Asset<Texture>& t) { return t ? Json(t->name()) : Json(); }
Json Codec<Asset<RenderTarget>>::write(const Asset<RenderTarget>& t) { return t ? Json(t->name()) : Json(); }

Asset<AudioClip> Codec<Asset<AudioClip>>::read(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) wrong_value("an audio clip name", j);
  auto c = ctx.audio_clip(j.get<std::string>());
  if (!c) throw FieldError("no audio clip '" + j.get<std::string>() + "'");
  return c;
}
Json Codec<Asset<AudioClip>>::write(const Asset<AudioClip>& c) { return c ? Json(c->name) : Json(); }

// Everything that can be checked is checked now, while the scene loads, so a wrong name is
// reported with its place in the data and not when the user first presses the control.
Binding make_binding(const Json& j, LoadContext& ctx) {
  if (!j.is_object()) wrong_value("a binding {\"target\", \"type\", \"operation\"}", j);
  // Unknown keys are refused because "argument" is optional: a misspelt one would otherwise go
  // unnoticed and look like a binding without an argument.
  for (auto& [key, v] : j.items())
    if (key != "target" && key != "type" && key != "operation" && key != "argument")
      throw FieldError("unknown binding key '" + key + "'");
  if (!j.contains("target") || !j.contains("type") || !j.contains("operation"))
    throw FieldError("a binding needs \"target\", \"type\" and \"operation\"");
  std::string type = j["type"].is_string() ? j["type"].get<std::string>() : "";
  const TypeInfo* info = Registry::global().find(type);
  if (!info) throw FieldError("unknown type '" + type + "'");
  std::string op_name = j["operation"].is_string() ? j["operation"].get<std::string>() : "";
  // The closures below keep this pointer, so the operation's registry entry must stay in place for
  // as long as a binding made from it can be called.
  const OperationInfo* op = info->operation(op_name);
  if (!op) throw FieldError("'" + type + "' has no operation '" + op_name + "'");
  Ref<Component> target = &resolve_component(j["target"], ctx, type.c_str());

  // A missing argument and an explicit null both become null here and count as no argument.
  const Json a = j.value("argument", Json());
  // {"control": true} stands for the component whose fields are being read, so it counts only when
  // the loader has set ctx.self. If the argument also names an object and type, this form wins.
  const bool own_control = a.is_object() && a.value("control", false) && ctx.self;
  const bool named_control = a.is_object() && a.contains("object") && a.contains("type") && a["type"].is_string();
  // Only the form of the argument is compared with the operation here. The conversions below rely
  // on that having passed, since they do not test the JSON again.
  GivenArgument given{!a.is_null(), a.is_number(), a.is_string(), own_control || named_control};
  if (auto problem = argument_mismatch(*op, given, "{\"control\": true} or {\"object\", \"type\"}"))
    throw FieldError(*problem);
  Argument arg;
  if (op->arg == ArgKind::number) arg = a.get<double>();
  if (op->arg == ArgKind::text) arg = a.get<std::string>();
  if (op->arg == ArgKind::control) {
    Component* control =
        own_control ? ctx.self : &resolve_component(a["object"], ctx, a["type"].get<std::string>().c_str());
    // The form alone does not tell which kind of control was named, so the operation tests the
    // resolved component itself.
    if (!op->takes_control(*control))
      throw FieldError("'" + op_name + "' takes a " + op->control_kind + " control, not a " + control->type_name());
    arg = control;
  }
  std::string label = type + "." + op_name;
  // A control is captured as a Ref and turned into a pointer only when the call runs, so the
  // closure does not hold a bare pointer that could outlive the component. Numbers and texts are
  // plain values and are captured as they are.
  if (std::holds_alternative<Component*>(arg)) {
    Ref<Component> control = std::get<Component*>(arg);
    return {[target, op, control] { op->call(*target, Argument(&*control)); }, label, target};
  }
  return {[target, op, arg] { op->call(*target, arg); }, label, target};
}

}  // namespace eng
