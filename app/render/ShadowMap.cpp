#include "app/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace wr {

ShadowMap::ShadowMap() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The depth format is the GL interface's (GlApi.h): 16 bits, plenty over the map's depth range,
    // or 32-bit float where that samples faster.
    glTexImage2D(GL_TEXTURE_2D, 0, kShadowDepthFormat, kSize, kSize, 0, GL_DEPTH_COMPONENT, kShadowDepthType, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The lit pass fades shadows out before the map's edge, so what a lookup outside it finds does
    // not matter, and clamping to the edge samples faster than a border colour (which WebGL2 lacks).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE; // depth only (glDrawBuffers: WebGL2 has no glDrawBuffer)
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

namespace {
// Half the side of the square the map covers.
float coveredRadius(const RenderLight& light) { return std::max(light.shadowDistance, 1.0f) * 0.5f; }
// The light's eye sits this many radii before the square's centre, so casters up to that far
// toward the light still land in the map; the depth range reaches as far again past the centre.
constexpr float kEyeRadii = 3.0f;
} // namespace

float ShadowMap::texelSize(const RenderLight& light) {
    return 2.0f * coveredRadius(light) / static_cast<float>(kSize);
}

float ShadowMap::depthRange(const RenderLight& light) { return coveredRadius(light) * kEyeRadii * 2.0f; }

glm::mat4 ShadowMap::lightViewProjection(const RenderLight& light, const CameraMatrices& camera) {
    float radius = coveredRadius(light);
    glm::vec3 direction = glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    glm::vec3 centre = camera.position + camera.forward * radius;

    glm::mat4 rotation = CameraMatrices::lookAlong(glm::vec3(0.0f), direction, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 c = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    float texel = texelSize(light);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    float back = radius * kEyeRadii;
    glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(-c.x, -c.y, -c.z - back)) * rotation;
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, depthRange(light));
    return projection * view;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace wr
