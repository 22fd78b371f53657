#pragma once
// A jump pad: launches the runner once per passage through its trigger.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "runner/Dir.h"

namespace wr {

class Rigidbody;

class Bouncer : public Component {
public:
    Dir ForceDirection = Dir::Up;
    float ForceAmount = 600;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeBuilder<Bouncer>& t) {
        t.field("ForceDirection", &Bouncer::ForceDirection).field("ForceAmount", &Bouncer::ForceAmount);
    }

private:
    bool IsCollided = false;

    void ApplyForce(Rigidbody& ContactedObject);
};

} // namespace wr
