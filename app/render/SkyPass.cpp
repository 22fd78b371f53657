#include "app/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace wr {

namespace {

const char* kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float y = direction.y;
    vec3 color = y > 0.0 ? mix(uHorizon, uTop, pow(min(y, 1.0), 0.55))
                         : mix(uHorizon, uBottom, pow(min(-y, 1.0), 0.45));
    float sun = max(dot(direction, uToSun), 0.0);
    color += uSunColor * (pow(sun, 400.0) * 0.9 + pow(sun, 10.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

enum Uniform : int { InverseViewProjection, CameraPosition, Top, Horizon, Bottom, ToSun, SunColor };

} // namespace

SkyPass::SkyPass()
    : program_("sky", kVertex, kFragment,
               {"uInverseViewProjection", "uCameraPosition", "uTop", "uHorizon", "uBottom", "uToSun", "uSunColor"}) {
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::draw(const SceneFrame& frame, const SkyColors& sky) const {
    if (!program_.ok()) return;
    program_.use();
    glm::mat4 inverse = glm::inverse(frame.camera.viewProjection);
    glUniformMatrix4fv(program_[InverseViewProjection], 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(program_[CameraPosition], 1, glm::value_ptr(frame.camera.position));
    glm::vec3 top = sky.top * sky.tint, horizon = sky.horizon * sky.tint, bottom = sky.bottom * sky.tint;
    glUniform3fv(program_[Top], 1, glm::value_ptr(top));
    glUniform3fv(program_[Horizon], 1, glm::value_ptr(horizon));
    glUniform3fv(program_[Bottom], 1, glm::value_ptr(bottom));
    glm::vec3 toSun = glm::length(frame.light.direction) > 1e-6f ? -glm::normalize(frame.light.direction)
                                                                 : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(program_[ToSun], 1, glm::value_ptr(toSun));
    glm::vec3 sunColor = frame.light.color * frame.light.intensity;
    glUniform3fv(program_[SunColor], 1, glm::value_ptr(sunColor));

    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace wr
