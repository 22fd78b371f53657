#pragma once
// The level countdown: shows the time left as minutes and seconds and loses the level when it
// runs out. Sits on the root of each level template.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace wr {

class TimeManager : public Component {
public:
    Ref<Text> Timer;
    float TotalSeconds = 0;  // time left; the template's value is the level's limit
    bool TimerOn = false;

    void onUpdate() override;

    // "mm : ss" with at least two digits each; minutes are not capped.
    static std::string formatTime(float minutes, float seconds);

    static void reflect(TypeBuilder<TimeManager>& t) {
        t.field("Timer", &TimeManager::Timer)
            .field("TotalSeconds", &TimeManager::TotalSeconds)
            .field("TimerOn", &TimeManager::TimerOn);
    }

private:
    float min = 0;
    float sec = 0;
};

} // namespace wr
