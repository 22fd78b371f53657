#pragma once
// View and projection matrices for a camera in the engine's left-handed frame (right +x, up +y,
// forward +z). OpenGL's eye space looks down -z, so the view matrix mirrors z after moving the
// world into the camera's frame; the picture keeps +x on the right and is not mirrored. The mirror
// flips triangle winding on screen: front faces (counter-clockwise seen from outside in the
// engine's coordinates) come out clockwise, so the mesh passes use glFrontFace(GL_CW).
#include <glm/glm.hpp>

#include "app/render/DrawList.h"

namespace wr {

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};

    static CameraMatrices build(const RenderCamera& camera, float aspect);
    // A rotation-only view for a camera at `position` looking along `forward` (used for the light).
    static glm::mat4 lookAlong(glm::vec3 position, glm::vec3 forward, glm::vec3 upHint);
};

} // namespace wr
