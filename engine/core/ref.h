// Ref<T>: a reference to a scene object or to a component on one that reads as missing
// (null) once its object is destroyed, instead of dangling: from the end of the frame in which
// the destroy took effect, whatever still holds the object (the physics world keeps a destroyed
// collider's object until its exit reports are delivered).
#pragma once

#include <memory>

namespace wf {

class GameObject;

namespace detail {
// Defined in object.cpp; kept out of line so that ref.h needs only a forward declaration.
std::weak_ptr<GameObject> weakOf(const GameObject* o);
bool isDestroyed(const GameObject* o);
const GameObject* ownerOf(const GameObject* o);
template <class T> const GameObject* ownerOf(const T* c) {
    return &c->gameObject();
}
} // namespace detail

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        owner_ = p ? detail::ownerOf(p) : nullptr;
        obj_ = p ? detail::weakOf(owner_) : std::weak_ptr<GameObject>{};
    }
    /// The referenced object, or null when unset or destroyed.
    T* get() const {
        // The owner is only read while something keeps it.
        if (!ptr_ || obj_.expired() || detail::isDestroyed(owner_)) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    const GameObject* owner_ = nullptr;
    std::weak_ptr<GameObject> obj_;
};

} // namespace wf
