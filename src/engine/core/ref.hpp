#pragma once
// Nullable references to engine-owned objects and components. A reference notices when
// its target is destroyed (the target's liveness token expires) instead of dangling, and
// dereferencing an empty or stale one raises ReferenceError, which says what the reference
// was meant to reach: the kind of target and, when it came from a path (a scene's field
// value, a look-up), that path.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/error.hpp"

namespace eng {

using LifeToken = std::shared_ptr<const int>;
using LifeWatch = std::weak_ptr<const int>;

// What a reference to T expects, for messages: "scene object", "Text", "component".
template <class T>
std::string referent_name() {
  if constexpr (requires {
                  { T::kind } -> std::convertible_to<const char*>;
                })
    return T::kind;
  else if constexpr (requires {
                       { T::referent_name } -> std::convertible_to<const char*>;
                     })
    return T::referent_name;
  else
    return "component";
}

// "a scene object", "an AudioSource".
inline std::string with_article(const std::string& noun) {
  const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + noun;
}

// Where a reference was sought, for its messages.
struct RefOrigin {
  std::string where;      // "at 'a/b'", "on 'a/b'" (a component), "tagged 'UICamera'"
  std::string not_found;  // what it means that it is empty: "but no active object is there"
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = target->life();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) { origin_ = other.origin(); }

  // A reference to what `path` named (nullptr when nothing was found there), and to the
  // active object with `tag`. Where it was sought is kept for the message should the
  // reference be used empty or after its target is gone.
  static Ref at_path(T* target, std::string_view path) {
    const bool object = referent_name<T>() == "scene object";
    return sought(target, (object ? "at '" : "on '") + std::string(path) + "'",
                  object ? "but no active object is there" : "but there is none");
  }
  static Ref tagged(T* target, std::string_view tag) {
    return sought(target, "tagged '" + std::string(tag) + "'", "but no active object has that tag");
  }
  const std::shared_ptr<const RefOrigin>& origin() const { return origin_; }

  T* get() const { return (target_ && !life_.expired()) ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { *this = Ref(); }

 private:
  T& deref() const {
    if (T* t = get()) return *t;
    fail();
  }
  static Ref sought(T* target, std::string where, std::string not_found) {
    Ref r(target);
    r.origin_ = std::make_shared<const RefOrigin>(RefOrigin{std::move(where), std::move(not_found)});
    return r;
  }
  // "empty reference: expected the scene object at 'a/b', but no active object is there"
  [[noreturn]] void fail() const {
    const bool destroyed = target_ != nullptr;
    std::string detail = ": expected ";
    if (!origin_)
      detail += with_article(referent_name<T>()) + (destroyed ? ", which was destroyed" : ", none is set");
    else
      detail += "the " + referent_name<T>() + " " + origin_->where + ", " +
                (destroyed ? std::string("which was destroyed") : origin_->not_found);
    throw ReferenceError(this, destroyed ? "reference to a destroyed object" : "empty reference", detail);
  }
  T* target_ = nullptr;
  LifeWatch life_;
  std::shared_ptr<const RefOrigin> origin_;  // shared: references are copied freely
};

// Shared ownership of an asset (material, image, render target, audio clip); nullable,
// dereferencing an empty one raises MissingError.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}
  Asset(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Asset(const Asset<U>& o) : p_(o.shared()) {}
  template <class... A>
  static Asset make(A&&... a) {
    return Asset(std::make_shared<T>(std::forward<A>(a)...));
  }

  T* get() const { return p_.get(); }
  explicit operator bool() const { return p_ != nullptr; }
  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }
  bool operator==(const Asset& o) const { return p_ == o.p_; }
  const std::shared_ptr<T>& shared() const { return p_; }

 private:
  T& deref() const {
    if (!p_) throw ReferenceError(this, "empty asset reference", "");
    return *p_;
  }
  std::shared_ptr<T> p_;
};

}  // namespace eng
