#pragma once
// A button's way to another scene: Open() plays the button sound and loads `Scene`, through the
// loading scene when `ThroughLoadingScene` is set (as every move into the gameplay scene goes).
// The gameplay scene's own menu uses it to reach the stand-alone main menu.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class SceneLink : public Component {
public:
    std::string Scene = "MainMenu";
    bool ThroughLoadingScene = false;

    void Open();

    static void reflect(TypeBuilder<SceneLink>& t) {
        t.field("Scene", &SceneLink::Scene)
            .field("ThroughLoadingScene", &SceneLink::ThroughLoadingScene)
            .method("Open", &SceneLink::Open);
    }
};

} // namespace wr
