#pragma once
// The type registry: every component kind and behaviour registers its name, its factory,
// its fields (scene-configured ones, and state that dumps show) and the operations that
// scene data may bind to UI events. The scene loader and the dumps work from it alone.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace eng {

using Argument = std::variant<std::monostate, double, std::string, Component*>;
enum class ArgKind { none, number, text, control };

struct FieldInfo {
  std::string name;
  bool configurable = true;
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
  std::function<void(Component&, float)> set_float;  // for float fields that clips drive
  // For reference fields: how this field names the reference at `slot`, if it holds it
  // ("field 'regio'", "field 'cards', element 3"); "" when it does not.
  std::function<std::string(const Component&, const void* slot)> name_slot;
};

template <class V>
struct IsReference : std::false_type {};
template <class V>
struct IsReference<Ref<V>> : std::true_type {};
template <class V>
struct IsReference<Asset<V>> : std::true_type {};
template <class V>
struct IsReferenceList : std::false_type {};
template <class V>
struct IsReferenceList<std::vector<V>> : IsReference<V> {};
template <class V>
struct IsReferenceList<List<V>> : IsReference<V> {};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  std::function<void(Component&, const Argument&)> call;
  // For an operation that takes a control: the control's kind, and whether a component is one.
  const char* control_kind = nullptr;
  bool (*takes_control)(const Component&) = nullptr;
};

// What a caller holds for an operation's argument, as far as it can tell before the call:
// a script's "5" reads as a number and as a text.
struct GivenArgument {
  bool present = false;
  bool number = false;
  bool text = false;
  bool control = false;
};

// The one check of an argument's kind: nothing when `given` suits the operation, else what
// the operation takes ("'lingua' takes a number argument"). `control_hint` says how the
// caller gives a control.
std::optional<std::string> argument_mismatch(const OperationInfo& op, const GivenArgument& given,
                                             std::string_view control_hint);

struct TypeInfo {
  std::string name;
  bool behaviour = false;
  std::function<Component&(SceneObject&)> add;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

template <class T>
class TypeBuilder;

class Registry {
 public:
  // The registry of the program; the engine's own component kinds are in it from the start.
  static Registry& global();

  template <class T>
  TypeBuilder<T> add();
  const TypeInfo* find(std::string_view name) const;

  // Sets a float field by name; false when the type has no such float field.
  bool set_float(Component& c, std::string_view field, float value) const;
  // The component's fields as JSON, keyed by field name.
  Json dump(const Component& c) const;
  // The field of `c` that holds the reference at `slot` ("field 'regio'"), or "".
  std::string field_holding(const Component& c, const void* slot) const;

 private:
  TypeInfo& entry(const std::string& name);
  std::map<std::string, TypeInfo, std::less<>> types_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A scene-configured field, also shown in dumps.
  template <class V>
  TypeBuilder& field(const char* name, V T::*member) {
    add_member(name, member, true);
    return *this;
  }
  // State set by code: shown in dumps, not settable from scene data.
  template <class V>
  TypeBuilder& state(const char* name, V T::*member) {
    add_member(name, member, false);
    return *this;
  }
  // A field read and written through the type's own accessors.
  template <class G, class S>
  TypeBuilder& property(const char* name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f{name, true, nullptr, nullptr, nullptr, nullptr};
    f.read = [setter](Component& c, const Json& j, LoadContext& ctx) {
      std::invoke(setter, static_cast<T&>(c), Codec<V>::read(j, ctx));
    };
    f.write = [getter](const Component& c) { return Codec<V>::write(std::invoke(getter, static_cast<const T&>(c))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class G>
  TypeBuilder& readonly(const char* name, G getter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f{name, false, nullptr, nullptr, nullptr, nullptr};
    f.write = [getter](const Component& c) { return Codec<V>::write(std::invoke(getter, static_cast<const T&>(c))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& operation(const char* name, void (T::*op)()) {
    info_.operations.push_back(
        {name, ArgKind::none, [op](Component& c, const Argument&) { (static_cast<T&>(c).*op)(); }});
    return *this;
  }
  TypeBuilder& operation(const char* name, void (T::*op)(int)) {
    info_.operations.push_back({name, ArgKind::number, [op](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*op)(static_cast<int>(std::get<double>(a)));
                                }});
    return *this;
  }
  TypeBuilder& operation(const char* name, void (T::*op)(float)) {
    info_.operations.push_back({name, ArgKind::number, [op](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*op)(static_cast<float>(std::get<double>(a)));
                                }});
    return *this;
  }
  TypeBuilder& operation(const char* name, void (T::*op)(std::string)) {
    info_.operations.push_back({name, ArgKind::text, [op](Component& c, const Argument& a) {
                                  (static_cast<T&>(c).*op)(std::get<std::string>(a));
                                }});
    return *this;
  }
  // An operation that takes the control raising the event (a dropdown, a toggle, ...).
  template <class Control>
  TypeBuilder& operation(const char* name, void (T::*op)(Control&)) {
    OperationInfo info{name, ArgKind::control, [op](Component& c, const Argument& a) {
                         auto* ctl = dynamic_cast<Control*>(std::get<Component*>(a));
                         if (!ctl) missing(std::string("argument is not a ") + Control::kind);
                         (static_cast<T&>(c).*op)(*ctl);
                       }};
    info.control_kind = Control::kind;
    info.takes_control = [](const Component& c) { return dynamic_cast<const Control*>(&c) != nullptr; };
    info_.operations.push_back(std::move(info));
    return *this;
  }

 private:
  template <class V>
  void add_member(const char* name, V T::*member, bool configurable) {
    FieldInfo f{name, configurable, nullptr, nullptr, nullptr, nullptr};
    if (configurable)
      f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
        Codec<V>::assign(static_cast<T&>(c).*member, j, ctx);
      };
    f.write = [member](const Component& c) { return Codec<V>::write(static_cast<const T&>(c).*member); };
    if constexpr (std::is_same_v<V, float>)
      f.set_float = [member](Component& c, float v) { static_cast<T&>(c).*member = v; };
    if constexpr (IsReference<V>::value)
      f.name_slot = [member, name = std::string(name)](const Component& c, const void* slot) {
        return &(static_cast<const T&>(c).*member) == slot ? "field '" + name + "'" : std::string();
      };
    if constexpr (IsReferenceList<V>::value)
      f.name_slot = [member, name = std::string(name)](const Component& c, const void* slot) {
        const auto& list = static_cast<const T&>(c).*member;
        for (size_t i = 0; i < list.size(); ++i)
          if (list.data() + i == slot) return "field '" + name + "', element " + std::to_string(i);
        return std::string();
      };
    info_.fields.push_back(std::move(f));
  }
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> Registry::add() {
  TypeInfo& info = entry(T::kind);
  info.behaviour = kind_of<T>().is_behaviour;
  info.add = [](SceneObject& o) -> Component& { return o.add<T>(); };
  return TypeBuilder<T>(info);
}

}  // namespace eng
