// A weak, non-owning handle to a game object or component that reads as absent once the target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}
    explicit Ref(const std::shared_ptr<T>& target) : target_(target) {}

    // A handle to a derived type converts to a handle to its base.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.weak()) {}

    // True while the target lives.
    explicit operator bool() const { return !target_.expired(); }
    [[nodiscard]] bool alive() const { return !target_.expired(); }

    // The target, or nullptr once it is gone. Never keep the pointer across frames; keep the Ref.
    [[nodiscard]] T* get() const { return target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void reset() { target_.reset(); }
    [[nodiscard]] const std::weak_ptr<T>& weak() const { return target_; }

    // Two handles are equal when they were made from the same object (even after it died).
    friend bool operator==(const Ref& a, const Ref& b) {
        return !a.target_.owner_before(b.target_) && !b.target_.owner_before(a.target_);
    }

  private:
    std::weak_ptr<T> target_;
};

// Casts a handle to a derived type; absent when the target is not of that type.
template <class To, class From>
[[nodiscard]] Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(std::dynamic_pointer_cast<To>(from.weak().lock()));
}

}  // namespace engine
