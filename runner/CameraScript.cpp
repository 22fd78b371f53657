#include "runner/CameraScript.h"

#include "core/Constants.h"
#include "platform/scene/Host.h"

namespace wr {

void CameraScript::onStart() { Instance = ref<CameraScript>(); }

void CameraScript::onUpdate() {
    if (StopFollow) return;
    const Object* target = Target.get();
    if (!target) {
        // Searching: the target is taken this frame and followed from the next.
        if (Object* player = world().findWithTag(Constants::PlayerTag)) Target = player->ref();
        return;
    }
    if (Constants::StopRunning) return;
    Object& self = object();
    self.setPosition({TargetX, self.position().y, target->position().z - PlayerDistance});
}

} // namespace wr
