#pragma once
// Ref<T>: a reference to an engine object that reads as empty once the object is destroyed.
// Behaviours hold Refs, never raw pointers, so a reference to a destroyed object cannot dangle.
#include <cassert>
#include <memory>

namespace velmora {

// Base of everything a Ref can point at. The engine owns objects through shared_ptr.
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
};

template <class T>
class Ref {
  public:
    // Empty; or watching an object whose owner is the engine (the Ref never keeps it alive).
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(const std::shared_ptr<U>& p) : ptr(p) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Weak()) {}
    // From an object the engine already owns.
    Ref(T* raw) {
        if (raw) ptr = std::static_pointer_cast<T>(raw->shared_from_this());
    }

    // The object, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return ptr.lock().get(); }
    // Asserts that the object is still there.
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // False once the object has been destroyed.
    explicit operator bool() const { return !ptr.expired(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    const std::weak_ptr<T>& Weak() const { return ptr; }

  private:
    std::weak_ptr<T> ptr;
};

}  // namespace velmora
