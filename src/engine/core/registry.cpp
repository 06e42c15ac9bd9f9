/*
 * Finds component types by name and applies their registered accessors to live components. Fields
 * and operations are searched in registration order, and the accessors a field lacks are null, so
 * they are tested before use. An unregistered type is no error: lookups give null, false or an
 * empty result.
 */
#include "engine/core/registry.hpp"

#include "engine/components/register_components.hpp"

namespace eng {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

std::optional<std::string> argument_mismatch(const OperationInfo& op, const GivenArgument& given,
                                             std::string_view control_hint) {
  const std::string name = "'" + op.name + "'";
  switch (op.arg) {
    case ArgKind::none:
      if (given.present) return name + " takes no argument";
      break;
    case ArgKind::number:
      if (!given.number) return name + " takes a number argument";
      break;
    case ArgKind::text:
      if (!given.text) return name + " takes a text argument";
      break;
    case ArgKind::control:
      if (!given.control) return name + " takes a control: " + std::string(control_hint);
      break;
  }
  return std::nullopt;
}

Registry& Registry::global() {
  // Built on first use and never deleted, so it stays usable during program exit. The registration
  // function gets the registry as an argument and must not call global(), which would re-enter
  // this initialisation.
  static Registry* r = [] {
    auto* reg = new Registry();
    register_engine_components(*reg);
    return reg;
  }();
  return *r;
}

TypeInfo& Registry::entry(const std::string& name) {
  // Registering a name again empties the same record: TypeInfo pointers from find() stay valid,
  // but pointers to its old fields and operations do not.
  TypeInfo& info = types_[name];
  info.name = name;
  info.fields.clear();
  info.operations.clear();
  return info;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

bool Registry::set_float(Component& c, std::string_view field, float value) const {
  const TypeInfo* info = find(c.type_name());
  const FieldInfo* f = info ? info->field(field) : nullptr;
  // Only members of type float get a setter, so an int field returns false just as an unknown name
  // does.
  if (!f || !f->set_float) return false;
  f->set_float(c, value);
  return true;
}

Json Registry::dump(const Component& c) const {
  Json out = Json::object();
  if (const TypeInfo* info = find(c.type_name()))
    for (auto& f : info->fields)
      if (f.write) out[f.name] = f.write(c);
  return out;
}

std::string Registry::field_holding(const Component& c, const void* slot) const {
  // The slot is the address of the reference itself, not of its target, so two fields pointing at
  // one object are still told apart.
  if (const TypeInfo* info = find(c.type_name()))
    for (auto& f : info->fields)
      if (f.name_slot)
        if (std::string name = f.name_slot(c, slot); !name.empty()) return name;
  return "";
}

}  // namespace eng
