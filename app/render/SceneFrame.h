#pragma once
// What the 3D passes of one frame share: the camera, the light with its shadow map, and the fog.
#include <glm/glm.hpp>

#include "app/render/GlApi.h"

#include "app/render/CameraMatrices.h"
#include "app/render/DrawList.h"

namespace wr {

struct SceneFrame {
    CameraMatrices camera;
    RenderLight light;
    FogSettings fog;
    glm::vec3 fogColor{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    GLuint shadowTexture = 0;
    bool shadows = false;
};

} // namespace wr
