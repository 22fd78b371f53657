#pragma once
// Text drawn in the world (a letter on its pickup), facing along the object's -forward axis
// (towards a camera behind it looking forward) unless `billboard` turns it to the camera.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class TextMesh final : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 1};
    float characterSize = 1.0f;  // world units of a capital letter's height
    bool billboard = false;

    static void reflect(TypeBuilder<TextMesh>& t) {
        t.field("text", &TextMesh::text).field("color", &TextMesh::color).field("outlineColor", &TextMesh::outlineColor)
            .field("characterSize", &TextMesh::characterSize).field("billboard", &TextMesh::billboard);
    }
};

} // namespace wr
