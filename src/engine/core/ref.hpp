#pragma once
// Nullable references to engine-owned objects and components. A reference notices when
// its target is destroyed (the target's liveness token expires) instead of dangling, and
// dereferencing an empty or stale one raises MissingError.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/error.hpp"

namespace eng {

using LifeToken = std::shared_ptr<const int>;
using LifeWatch = std::weak_ptr<const int>;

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
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return (target_ && !life_.expired()) ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { *this = Ref(); }

 private:
  T& deref() const {
    if (T* t = get()) return *t;
    missing(target_ ? "reference to a destroyed object" : "empty reference");
  }
  T* target_ = nullptr;
  LifeWatch life_;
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
    if (!p_) missing("empty asset reference");
    return *p_;
  }
  std::shared_ptr<T> p_;
};

}  // namespace eng
