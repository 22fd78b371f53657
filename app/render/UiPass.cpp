#include "app/render/UiPass.h"

namespace wr {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aOutline;
layout(location = 6) in vec4 aParams;
layout(location = 7) in vec2 aFill;
uniform float uScale;
uniform vec2 uOffset;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalfSize;
out vec4 vColor;
out vec4 vOutline;
flat out vec4 vParams;
flat out vec2 vFill;
void main() {
    vec2 p = uOffset + aPosition * uScale;
    gl_Position = vec4(p.x / uViewport.x * 2.0 - 1.0, 1.0 - p.y / uViewport.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    vFill = aFill;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalfSize;
in vec4 vColor;
in vec4 vOutline;
flat in vec4 vParams;
flat in vec2 vFill;
uniform float uScale;
uniform sampler2D uSprite;
uniform sampler2D uFont;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    radius = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 shape() {
    float d = roundedBox(vLocal, vHalfSize, vParams.y);
    float coverage = clamp(0.5 - d * uScale, 0.0, 1.0);
    vec3 rgb = vColor.rgb;
    float bevel = vParams.z;
    if (bevel > 0.0) {
        // Glossy face: lighter top, darker bottom, and a darker lip along the bottom edge.
        float t = vLocal.y / max(vHalfSize.y, 1.0);
        float lipHeight = min(vHalfSize.y * 0.28, 14.0);
        float lip = smoothstep(vHalfSize.y - lipHeight - 1.0, vHalfSize.y - lipHeight + 1.0, vLocal.y);
        rgb *= (1.0 - 0.16 * bevel * t) * (1.0 - 0.22 * bevel * lip);
        rgb = mix(rgb, vec3(1.0), 0.18 * bevel * smoothstep(-0.2, -0.9, t));
    }
    return vec4(rgb, 1.0) * vColor.a * coverage;
}

vec4 text() {
    float d = texture(uFont, vUv / vec2(textureSize(uFont, 0))).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
    float edge = 0.5 - vParams.y;
    float outline = vParams.y > 0.0 ? smoothstep(edge - w, edge + w, d) * vOutline.a : 0.0;
    return vec4(vColor.rgb * fill + vOutline.rgb * outline * (1.0 - fill), fill + outline * (1.0 - fill));
}

vec4 softShadow() {
    float d = roundedBox(vLocal, vHalfSize, vParams.y);
    float a = 1.0 - smoothstep(-vParams.z, vParams.z, d);
    return vec4(vColor.rgb, 1.0) * vColor.a * a;
}

void main() {
    int mode = int(vParams.x + 0.5);
    vec4 c;
    if (mode == 0) c = shape();
    else if (mode == 1) c = texture(uSprite, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
    else if (mode == 2) c = text();
    else c = softShadow();
    if (vFill.x < 1.0) {
        // Clockwise from the top (y grows downward), or the other way round.
        float angle = atan(vLocal.x * vFill.y, -vLocal.y);
        float turn = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
        c *= step(turn, vFill.x);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

enum Uniform : int { Scale, Offset, Viewport, Sprite, Font };

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

UiPass::UiPass() : program_("ui", kVertex, kFragment, {"uScale", "uOffset", "uViewport", "uSprite", "uFont"}) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    struct Attribute {
        GLint size;
        GLenum type;
        std::size_t offset;
    };
    const Attribute attributes[] = {
        {2, GL_FLOAT, offsetof(UiVertex, position)},      {2, GL_FLOAT, offsetof(UiVertex, uv)},
        {2, GL_FLOAT, offsetof(UiVertex, local)},         {2, GL_FLOAT, offsetof(UiVertex, halfSize)},
        {4, GL_UNSIGNED_BYTE, offsetof(UiVertex, color)}, {4, GL_UNSIGNED_BYTE, offsetof(UiVertex, outline)},
        {4, GL_FLOAT, offsetof(UiVertex, params)},        {2, GL_FLOAT, offsetof(UiVertex, fill)},
    };
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                              sizeof(UiVertex), byteOffset(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiPass::ensureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max<std::size_t>(quads, indexQuads_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    for (std::uint32_t q = 0; q < indexQuads_; ++q)
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void UiPass::draw(const UiGeometry& geometry, const UiScaler& scaler, glm::vec2 viewport, GLuint glyphTexture,
                  GLuint fallbackSprite) {
    if (!program_.ok() || geometry.vertices.empty()) return;
    glBindVertexArray(vao_);
    ensureIndices(geometry.quadCount());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(UiVertex)),
                 geometry.vertices.data(), GL_STREAM_DRAW);

    program_.use();
    glm::vec2 offset = scaler.toFramebuffer({0.0f, 0.0f});
    glUniform1f(program_[Scale], scaler.scale());
    glUniform2f(program_[Offset], offset.x, offset.y);
    glUniform2f(program_[Viewport], viewport.x, viewport.y);
    glUniform1i(program_[Sprite], 0);
    glUniform1i(program_[Font], 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiRange& range : geometry.ranges) {
        glBindTexture(GL_TEXTURE_2D, range.texture != 0 ? range.texture : fallbackSprite);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.quadCount * 6), GL_UNSIGNED_INT,
                       byteOffset(range.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    glDisable(GL_BLEND);
}

} // namespace wr
