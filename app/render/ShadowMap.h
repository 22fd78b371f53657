#pragma once
// Depth map of the directional light, 1024 texels square, covering a square of the light's
// shadow distance in front of the camera. Its projection moves in whole texels so shadow edges do
// not shimmer while the camera runs.
#include <glm/glm.hpp>

#include "app/render/GlApi.h"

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
    // World size of one texel of the map, and the world distance along the light that its depth
    // range 0..1 spans; the lit pass turns its shadow biases into map units with them.
    static float texelSize(const RenderLight& light);
    static float depthRange(const RenderLight& light);

    void begin(); // binds the depth target and clears it
    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

} // namespace wr
