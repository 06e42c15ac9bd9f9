/*
 * Pairs each field type with a read, which gives a value or throws FieldError, and a write, which
 * gives JSON. The compiler picks the Codec from the field's type: single types have their own,
 * while numbers, enumerations and component references are matched as families, and lists recurse
 * into the codec of their elements. Fields are set through assign, which for most types is a read
 * followed by an assignment, but for an Event adds listeners in place. Errors gain context on the
 * way out, as list and event codecs put the position in front of the message.
 */
#pragma once
// How field values are read from scene data and written into dumps, per value type.
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/curve.hpp"
#include "engine/core/event.hpp"
#include "engine/core/json_text.hpp"
#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace eng {

using Json = nlohmann::json;

class Material;
class Texture;
class RenderTarget;
struct AudioClip;

// A value in scene data that does not fit its field; the loader adds file and object.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What field values resolve against while a scene is loaded.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // An object of the scene being loaded by path (inactive ones too); nullptr if none.
  virtual SceneObject* object(const std::string& path) = 0;
  // The asset lookups report an unknown name by returning null; the codecs turn that into a
  // FieldError that quotes the name.
  virtual Asset<Material> material(const std::string& name) = 0;
  virtual Asset<Texture> texture(const std::string& name) = 0;
  virtual Asset<AudioClip> audio_clip(const std::string& name) = 0;
  // The component whose fields are being read (for "the control itself" arguments).
  Component* self = nullptr;
};

std::string describe(const Json& j);
// Being noreturn, it lets a reader carry on after a failed check without an else branch or a dummy
// return value.
[[noreturn]] void wrong_value(const char* expected, const Json& j);
SceneObject& resolve_object(const Json& j, LoadContext& ctx);
Component& resolve_component(const Json& j, LoadContext& ctx, const char* type);
// Gives JSON null for no object, the same form the reference codecs read as an empty reference.
Json object_path(const SceneObject* o);
// A UI event's binding read from scene data: the call, its label ("Type.operation") and
// the behaviour it calls.
struct Binding {
  // Takes no parameters, because the operation's argument is fixed when the binding is read.
  std::function<void()> call;
  std::string label;
  Ref<Component> target;
};
Binding make_binding(const Json& j, LoadContext& ctx);

// Declared without a body, so using a field type that has no codec fails to compile. The second
// parameter exists only for the enable_if conditions of the families below.
template <class V, class = void>
struct Codec;

template <class V>
struct CodecBase {
  // The read finishes before the assignment starts, so a value that does not fit leaves the target
  // as it was.
  static void assign(V& target, const Json& j, LoadContext& ctx) { target = Codec<V>::read(j, ctx); }
};

// Dump-only values that are already JSON.
template <>
struct Codec<Json> : CodecBase<Json> {
  static Json read(const Json& j, LoadContext&) { return j; }
  static Json write(const Json& j) { return j; }
};

template <>
struct Codec<bool> : CodecBase<bool> {
  // Numbers are refused: 0 and 1 do not stand for false and true.
  static bool read(const Json& j, LoadContext&) {
    if (!j.is_boolean()) wrong_value("a boolean", j);
    return j.get<bool>();
  }
  static Json write(bool v) { return v; }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> : CodecBase<V> {
  static V read(const Json& j, LoadContext&) {
    if (!j.is_number()) wrong_value("a number", j);
    if constexpr (std::is_integral_v<V>) {
      // Range first: converting an out-of-range double to an integer is undefined.
      double d = j.get<double>();
      // For an int, 3.0 is accepted as 3, 2.5 fails the trunc test and 3000000000 fails the range
      // test. The range is written as a negated condition so that a NaN, for which every
      // comparison is false, is refused as well.
      if (!(d >= static_cast<double>(std::numeric_limits<V>::lowest()) &&
            d <= static_cast<double>(std::numeric_limits<V>::max())) ||
          d != std::trunc(d))
        wrong_value("a whole number", j);
    }
    return j.get<V>();
  }
  static Json write(V v) { return v; }
};

// Enumerations are stored as their numbers, so renumbering the enumerators changes what existing
// scene data means. Unlike the whole-number fields, a value written as 2.0 is refused here.
template <class V>
struct Codec<V, std::enable_if_t<std::is_enum_v<V>>> : CodecBase<V> {
  static V read(const Json& j, LoadContext&) {
    if (!j.is_number_integer()) wrong_value("a whole number (enumeration)", j);
    return static_cast<V>(j.get<int>());
  }
  static Json write(V v) { return static_cast<int>(v); }
};

template <>
struct Codec<std::string> : CodecBase<std::string> {
  static std::string read(const Json& j, LoadContext&) {
    if (!j.is_string()) wrong_value("a text", j);
    return j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};

template <>
struct Codec<Vec2> : CodecBase<Vec2> {
  static Vec2 read(const Json& j, LoadContext&);
  static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> : CodecBase<Vec3> {
  static Vec3 read(const Json& j, LoadContext&);
  static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Color> : CodecBase<Color> {
  static Color read(const Json& j, LoadContext&);
  static Json write(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <>
struct Codec<Curve> : CodecBase<Curve> {
  static Curve read(const Json& j, LoadContext&);
  static Json write(const Curve& c);
};

template <>
struct Codec<Ref<SceneObject>> : CodecBase<Ref<SceneObject>> {
  static Ref<SceneObject> read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    return Ref<SceneObject>::at_path(&resolve_object(j, ctx), j.get<std::string>());
  }
  static Json write(const Ref<SceneObject>& r) { return object_path(r.get()); }
};

// References to components: a path to the object that carries the component.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> : CodecBase<Ref<T>> {
  // The component is looked up by the name in T::kind, which yields only a Component; the
  // dynamic_cast then confirms that its class really is a T before the typed reference is made.
  static Ref<T> read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    Component& c = resolve_component(j, ctx, T::kind);
    T* t = dynamic_cast<T*>(&c);
    if (!t) throw FieldError(std::string("the component is not a ") + T::kind);
    return Ref<T>::at_path(t, j.get<std::string>());
  }
  // Only the object's path is written. The component's type is not in the dump, as it follows from
  // the field.
  static Json write(const Ref<T>& r) { return r ? object_path(&r->object()) : Json(); }
};

template <>
struct Codec<Asset<Material>> : CodecBase<Asset<Material>> {
  static Asset<Material> read(const Json& j, LoadContext& ctx);
  static Json write(const Asset<Material>& m);
};
template <>
struct Codec<Asset<Texture>> : CodecBase<Asset<Texture>> {
  static Asset<Texture> read(const Json& j, LoadContext& ctx);
  static Json write(const Asset<Texture>& t);
};
template <>
struct Codec<Asset<RenderTarget>> : CodecBase<Asset<RenderTarget>> {
  // Scene data can only leave the field empty, while write gives a target's name, so the name in a
  // dump is for reading by people and not for loading back.
  static Asset<RenderTarget> read(const Json& j, LoadContext&) {
    if (!j.is_null()) wrong_value("null (render targets are made by code)", j);
    return nullptr;
  }
  static Json write(const Asset<RenderTarget>& t);
};
template <>
struct Codec<Asset<AudioClip>> : CodecBase<Asset<AudioClip>> {
  static Asset<AudioClip> read(const Json& j, LoadContext& ctx);
  static Json write(const Asset<AudioClip>& c);
};

template <class V>
struct Codec<std::vector<V>> : CodecBase<std::vector<V>> {
  // The first bad element ends the whole read. Positions count from 0 and stack up for nested
  // lists, as in "element 2: element 0: expected a number, found true".
  static std::vector<V> read(const Json& j, LoadContext& ctx) {
    if (!j.is_array()) wrong_value("a list", j);
    std::vector<V> out;
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        out.push_back(Codec<V>::read(j[i], ctx));
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    return out;
  }
  static Json write(const std::vector<V>& v) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(Codec<V>::write(e));
    return out;
  }
};

template <class V>
struct Codec<List<V>> : CodecBase<List<V>> {
  static List<V> read(const Json& j, LoadContext& ctx) { return List<V>(Codec<std::vector<V>>::read(j, ctx)); }
  static Json write(const List<V>& v) { return Codec<std::vector<V>>::write(v); }
};

// Events bound in scene data: a list of {"target", "type", "operation", "argument"}.
template <class... A>
struct Codec<Event<A...>> {
  // There is no read here, since an event is not replaced but extended: bind appends, so a second
  // assign adds to the earlier bindings. When one binding fails, those before it in the list are
  // already bound.
  static void assign(Event<A...>& ev, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) wrong_value("a list of bindings", j);
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        Binding b = make_binding(j[i], ctx);
        // The values the event passes are dropped, because the bound call already carries its own
        // argument. This lets one kind of binding serve events of any signature.
        ev.bind([call = std::move(b.call)](A...) { call(); }, std::move(b.label), std::move(b.target));
      } catch (const FieldError& e) {
        throw FieldError("binding " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  // Writes the labels only, without targets or arguments, so the result cannot be read back as
  // bindings.
  static Json write(const Event<A...>& ev) { return ev.bound_labels(); }
};

}  // namespace eng
