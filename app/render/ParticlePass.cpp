/*
 * Turns a list of particles into one instanced draw of camera-facing quads. Each draw() rebuilds
 * the instance list on the CPU, uploads it and lets the vertex shader spread every instance into
 * four corners, so no corner data is stored. Quads blend in list order, without sorting. The depth
 * test is left as the caller set it, while blending ends up off, depth writes on and face culling
 * off.
 */
#include "app/render/ParticlePass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace wr {

namespace {

// The low two bits of gl_VertexID give the corner: 0 is (-1,-1), 1 is (1,-1), 2 is (-1,1), 3 is
// (1,1). The offset is added in eye space, which keeps the quad facing the camera, and halved, so
// the size is the full edge length.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aShape;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec4 eye = uView * vec4(aPositionSize.xyz, 1.0);
    eye.xy += corner * aPositionSize.w * 0.5;
    vCorner = corner;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vShape = aShape;
    gl_Position = uProjection * eye;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float alpha = vShape > 0.5 ? 1.0 : 1.0 - smoothstep(0.55, 1.0, r);
    if (alpha <= 0.0) discard;
    fragColor = vColor * alpha;
}
)";

// Indexes the uniform names passed to the constructor, so both must keep the same order.
enum Uniform : int { View, Projection };

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

ParticlePass::ParticlePass() : program_("particles", kVertex, kFragment, {"uView", "uProjection"}) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), byteOffset(offsetof(Instance, positionSize)));
    // A divisor of 1 advances the attribute once per instance, so all four corners read the same
    // particle.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance), byteOffset(offsetof(Instance, color)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), byteOffset(offsetof(Instance, shape)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void ParticlePass::draw(const SceneFrame& frame, const std::vector<ParticleDraw>& particles) {
    // Cleared before the early return so that count() reports zero when nothing is drawn.
    instances_.clear();
    if (particles.empty() || !program_.ok()) return;
    for (const ParticleDraw& p : particles) {
        if (p.size <= 0.0f || p.color.w <= 0.0f) continue;
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1.0 becomes 255.5, which
        // truncates to 255.
        glm::u8vec4 color(glm::clamp(p.color, 0.0f, 1.0f) * 255.0f + 0.5f);
        instances_.push_back({glm::vec4(p.position, p.size), color, p.shape == ParticleLook::Square ? 1.0f : 0.0f});
    }
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    program_.use();
    glUniformMatrix4fv(program_[View], 1, GL_FALSE, glm::value_ptr(frame.camera.view));
    glUniformMatrix4fv(program_[Projection], 1, GL_FALSE, glm::value_ptr(frame.camera.projection));
    glEnable(GL_BLEND);
    // The shader has already multiplied colour by alpha, so the source factor is one.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace wr
