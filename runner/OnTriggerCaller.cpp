/*
 * Invokes Action on every entry by an object with the player tag.
 */
#include "runner/OnTriggerCaller.h"

#include "core/Constants.h"
#include "platform/physics/Collider.h"

namespace wr {

void OnTriggerCaller::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(Constants::PlayerTag)) Action.invoke();
}

} // namespace wr
