#pragma once
// Where a sprite's pixels are: a texture and the part of it the sprite covers, or none for the
// rounded rectangle that the UI shader draws without a texture.
#include <glm/glm.hpp>

namespace wr {

struct SpriteRef {
    unsigned texture = 0;                 // OpenGL texture name; 0 = drawn as a rounded rectangle
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // left, top, right, bottom
};

} // namespace wr
