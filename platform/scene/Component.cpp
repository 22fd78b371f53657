#include "platform/scene/Component.h"

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/World.h"

namespace wr {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_ && object_->world()) object_->world()->onComponentEnabledChanged(*this, on);
}

void Component::startRoutine(Routine routine) {
    if (!object_ || !object_->world()) return;
    object_->world()->startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (object_ && object_->world()) object_->world()->stopRoutines(*this);
}

std::string Component::typeName() const { return type_ ? type_->name : std::string("?"); }

} // namespace wr
