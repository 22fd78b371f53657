/*
 * Passes changes of enabling and routines on to the scene tree of the object's world. Without a
 * world setEnabled still keeps the flag, but startRoutine drops its routine.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Host.h"

namespace wr {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_ && object_->world()) object_->world()->tree().componentEnabledChanged(*this, on);
}

void Component::startRoutine(Routine routine) {
    if (!object_ || !object_->world()) return;
    object_->world()->tree().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (object_ && object_->world()) object_->world()->tree().stopRoutines(*this);
}

} // namespace wr
