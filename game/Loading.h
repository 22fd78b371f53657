#pragma once
// The loading screen: loads Constants::SceneToLoad in the background and shows the progress as a
// bar and a percentage.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wr {

class Loading : public Component {
public:
    Ref<Image> LoadingBarFG;
    Ref<Text> LoadingText;

    void onStart() override;

    // The load reports 0 to 0.9 while loading, so the bar is full at 0.9.
    static float barProgress(float loadProgress);
    // "LOADING" + the whole percentage (halves to even) + "%".
    static std::string progressText(float progress);

    static void reflect(TypeBuilder<Loading>& t) {
        t.field("LoadingBarFG", &Loading::LoadingBarFG).field("LoadingText", &Loading::LoadingText);
    }

private:
    Routine LoadScene();
};

} // namespace wr
