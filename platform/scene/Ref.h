#pragma once
// A handle to a scene object or component that reads as null once its target is destroyed.
#include <memory>

namespace wr {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : p_(other.weak()) {}

    T* get() const { return p_.expired() ? nullptr : p_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool assigned() const { return !p_.expired(); }
    void reset() { p_.reset(); }

    const std::weak_ptr<T>& weak() const { return p_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    std::weak_ptr<T> p_;
};

} // namespace wr
