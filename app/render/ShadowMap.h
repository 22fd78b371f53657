#pragma once
// Depth map of the directional light, 1024 texels square, covering a square of the light's
// shadow distance in front of the camera. Its projection moves in whole texels so shadow edges do
// not shimmer while the camera runs.
#include <glm/glm.hpp>

#include <epoxy/gl.h>

#include "app/render/CameraMatrices.h"
#include "app/render/DrawList.h"

namespace wr {

class ShadowMap {
public:
    static constexpr int kSize = 1024;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    static glm::mat4 lightViewProjection(const RenderLight& light, const CameraMatrices& camera);

    void begin(); // binds the depth target and clears it
    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

} // namespace wr
