#pragma once
// Housekeeping for the whole run of the game. When it starts it initialises the vibration
// service, marks its object to survive scene loads, sets the target frame rate to the display's
// refresh rate (as the front-end reports it; the headless runner keeps its fixed frame time) and
// leaves the game's log on only in development mode (--dev).
//
// It belongs in a scene that is loaded once. The main menu holds it until the start-up scene
// exists; since the main menu is loaded again on the way back from the character scene, a copy
// that finds another one alive removes its own object and does nothing else, so there is only
// ever one.
#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class LowMemory : public Component {
public:
    static inline InstanceRef<LowMemory> Instance;

    void onStart() override;

    static void reflect(TypeBuilder<LowMemory>&) {}
};

} // namespace wr
