/*
 * Draws the sky as one triangle that covers the screen, with no vertex buffer. The constructor
 * builds the program and an empty vertex array; draw() uploads the camera, the tinted colours and
 * the sun, then draws with a depth test and without depth writes. The vertex shader turns screen
 * corners into view rays, and the fragment shader colours each pixel from its ray alone.
 */
#include "app/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace wr {

namespace {

// The view ray is linear across the screen, so it is found per vertex and only normalised per pixel.
// Depth sits just inside the far plane: drawn where no mesh is.
const char* kVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vRay;
// The colours as flat inputs, which a software rasteriser reads once per block of pixels, where
// it would load a uniform lane by lane for every group of them.
flat out vec3 vTop;
flat out vec3 vHorizon;
flat out vec3 vBottom;
flat out vec3 vToSun;
flat out vec3 vSunColor;
void main() {
    vTop = uTop;
    vHorizon = uHorizon;
    vBottom = uBottom;
    vToSun = uToSun;
    vSunColor = uSunColor;
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// At a ray height of 0.2 the mix is 1 - 0.8^5, about 0.67, so two thirds of the way to the top
// colour. The sun's disc is full within about 1.1 degrees of its centre and gone by about 2; the
// wider glow is added on top.
const char* kFragment = R"(#version 330 core
in vec3 vRay;
flat in vec3 vTop;
flat in vec3 vHorizon;
flat in vec3 vBottom;
flat in vec3 vToSun;
flat in vec3 vSunColor;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vRay);
    // 1 - (1 - |y|)^5: a quick climb away from the horizon, settling toward the zenith.
    float t = 1.0 - clamp(abs(direction.y), 0.0, 1.0);
    float t2 = t * t;
    t = 1.0 - t2 * t2 * t;
    vec3 color = mix(vHorizon, direction.y > 0.0 ? vTop : vBottom, t);
    float sun = max(dot(direction, vToSun), 0.0);
    float glow = sun * sun;
    glow *= glow;
    glow *= glow * sun * sun; // sun^10
    color += vSunColor * (smoothstep(0.9994, 0.9998, sun) * 0.9 + glow * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// Indexes into program_, so the order must match the name list in the constructor; a mismatch
// would send values to the wrong uniforms.
enum Uniform : int { InverseViewProjection, CameraPosition, Top, Horizon, Bottom, ToSun, SunColor };

} // namespace

SkyPass::SkyPass()
    : program_("sky", kVertex, kFragment,
               {"uInverseViewProjection", "uCameraPosition", "uTop", "uHorizon", "uBottom", "uToSun", "uSunColor"}) {
    // Holds no attributes, since the corners come from gl_VertexID, but a core profile needs a
    // bound vertex array to draw.
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::draw(const SceneFrame& frame, const SkyColors& sky) const {
    if (!program_.ok()) return;
    program_.use();
    glm::mat4 inverse = glm::inverse(frame.camera.viewProjection);
    glUniformMatrix4fv(program_[InverseViewProjection], 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(program_[CameraPosition], 1, glm::value_ptr(frame.camera.position));
    // The tint applies to the gradient alone; the sun's colour comes from the light.
    glm::vec3 top = sky.top * sky.tint, horizon = sky.horizon * sky.tint, bottom = sky.bottom * sky.tint;
    glUniform3fv(program_[Top], 1, glm::value_ptr(top));
    glUniform3fv(program_[Horizon], 1, glm::value_ptr(horizon));
    glUniform3fv(program_[Bottom], 1, glm::value_ptr(bottom));
    // The light's direction points away from the sun, hence the minus. Normalising a zero vector
    // would give NaN, so a missing direction puts the sun overhead.
    glm::vec3 toSun = glm::length(frame.light.direction) > 1e-6f ? -glm::normalize(frame.light.direction)
                                                                 : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(program_[ToSun], 1, glm::value_ptr(toSun));
    glm::vec3 sunColor = frame.light.color * frame.light.intensity;
    glUniform3fv(program_[SunColor], 1, glm::value_ptr(sunColor));

    glDisable(GL_CULL_FACE);
    // Also accepts equal depths, which occur where a coarse depth buffer rounds the sky's depth to
    // the cleared value.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle that contains the
    // whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes must come back on, because glClear skips the depth buffer while they are off.
    // Face culling stays disabled on return.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace wr
