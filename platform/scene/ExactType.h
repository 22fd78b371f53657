#pragma once
// A component as a T if it is exactly a T, not a type derived from it: one comparison of type
// identities, far cheaper than a dynamic_cast, and the same answer for a final T. The renderer
// asks it of every component and every UI element each frame. A template of the component's type
// too, so that the types need only be complete where it is used.
#include <typeinfo>

namespace wr {

template <class T, class C>
T* exactly(C& component) {
    return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
}

} // namespace wr
