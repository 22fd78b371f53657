#pragma once
// The instruction text of a level; sits on the root of each level template.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class LevelInstructions : public Component {
public:
    std::string InstructionsMessage = "Pull the Pins To Win!";

    static void reflect(TypeBuilder<LevelInstructions>& t) {
        t.field("InstructionsMessage", &LevelInstructions::InstructionsMessage);
    }
};

} // namespace wr
