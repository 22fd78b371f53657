#pragma once
// Small helpers that many game components share.
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace wr {

// Activates or deactivates the object when it still exists.
inline void setActive(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}

} // namespace wr
