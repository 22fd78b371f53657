#pragma once
// A trigger on a track segment: the runner passing it recycles the oldest segment.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class TrackSpawner : public Component {
public:
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<TrackSpawner>&) {}
};

} // namespace wr
