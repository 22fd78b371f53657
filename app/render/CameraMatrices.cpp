/*
 * Turns a camera's pose and lens values into OpenGL matrices. build() takes its axes from a
 * quaternion and lookAlong() from a direction and an up hint; both then invert a camera-to-world
 * matrix and mirror z last.
 */
#include "app/render/CameraMatrices.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace wr {

namespace {
// Engine camera frame -> OpenGL eye space.
const glm::mat4 kMirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
} // namespace

CameraMatrices CameraMatrices::build(const RenderCamera& camera, float aspect) {
    CameraMatrices m;
    glm::quat rotation = glm::normalize(camera.rotation);
    m.position = camera.position;
    m.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    m.right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    m.up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);

    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(rotation);
    m.view = kMirrorZ * glm::inverse(cameraToWorld);

    // Near stays positive and far at least twice near, so the depth range is never empty: near 0.3
    // with far 0.1 gives far 0.6.
    float nearClip = std::max(camera.nearClip, 0.001f);
    float farClip = std::max(camera.farClip, nearClip * 2.0f);
    float fov = glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f));
    m.projection = glm::perspective(fov, std::max(aspect, 0.01f), nearClip, farClip);
    m.viewProjection = m.projection * m.view;
    return m;
}

glm::mat4 CameraMatrices::lookAlong(glm::vec3 position, glm::vec3 forward, glm::vec3 upHint) {
    glm::vec3 f = glm::normalize(forward);
    // A hint within about 8 degrees of the view line would make the cross product nearly zero.
    // Looking straight down with a +y hint, +z takes over and right comes out as +x.
    if (std::abs(glm::dot(f, glm::normalize(upHint))) > 0.99f) upHint = glm::vec3(0.0f, 0.0f, 1.0f);
    // Left-handed frame: right = up x forward.
    glm::vec3 r = glm::normalize(glm::cross(upHint, f));
    // Already unit length, since f and r are perpendicular unit vectors.
    glm::vec3 u = glm::cross(f, r);
    glm::mat4 cameraToWorld(glm::vec4(r, 0.0f), glm::vec4(u, 0.0f), glm::vec4(f, 0.0f), glm::vec4(position, 1.0f));
    return kMirrorZ * glm::inverse(cameraToWorld);
}

} // namespace wr
