/*
 * Uploads a UI geometry and draws it with blending, in one of two ways. During the first frames
 * one program that handles every kind draws the texture ranges in their given order, while the
 * other programs are each exercised once; after that UiRuns supplies a drawing order and runs,
 * each drawn with its own program. Both ways share one vertex array and vertex buffer but use
 * different index buffers, so whichever is bound to the vertex array decides what a quad number
 * means in a draw call. The vertex array must be bound before anything is uploaded.
 */
#include "app/render/UiPass.h"

#include <memory>
#include <string>

namespace wr {

namespace {

// Maps reference pixels to framebuffer pixels and then to clip space, flipping y because the UI
// counts from the top: in an 800 pixel wide viewport p.x = 200 gives -0.5, and p.y = 0 gives +1,
// the top edge. The flat outputs take their value from a single vertex of each triangle, so a
// quad's corners must carry the same half size, params and fill.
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
flat out float vScale; // see the lit meshes' shader: flat, not a uniform, in the fragment shader
void main() {
    vScale = uScale;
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

// One source, built six times: UI_SHAPES for bevelled rounded rectangles, UI_FLAT_SHAPES for those
// without a bevel, UI_SHADOWS for drop shadows, UI_SPRITE and UI_TEXT for the textured kinds (see
// UiRuns), and UI_ALL with every kind in one program, for radial fills and the first frames. Text
// has no radial fill.
const char* kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalfSize;
in vec4 vColor;
in vec4 vOutline;
flat in vec4 vParams;
flat in vec2 vFill;
flat in float vScale;
uniform sampler2D uSprite;
uniform sampler2D uFont;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    radius = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float coverage(float d) { return clamp(0.5 - d * vScale, 0.0, 1.0); }

vec4 shape(float d) {
    vec3 rgb = vColor.rgb;
    float bevel = vParams.z;
    // Glossy face: lighter top, darker bottom, and a darker lip along the bottom edge (none when
    // bevel is 0).
    float t = vLocal.y / max(vHalfSize.y, 1.0);
    float lipHeight = min(vHalfSize.y * 0.28, 14.0);
    float lip = smoothstep(vHalfSize.y - lipHeight - 1.0, vHalfSize.y - lipHeight + 1.0, vLocal.y);
    rgb *= (1.0 - 0.16 * bevel * t) * (1.0 - 0.22 * bevel * lip);
    rgb = mix(rgb, vec3(1.0), 0.18 * bevel * smoothstep(-0.2, -0.9, t));
    return vec4(rgb, 1.0) * vColor.a * coverage(d);
}

// shape() with a bevel of 0: the same pixels without the bevel's terms.
vec4 flatShape(float d) { return vec4(vColor.rgb, 1.0) * vColor.a * coverage(d); }

vec4 softShadow(float d) {
    float a = 1.0 - smoothstep(-vParams.z, vParams.z, d);
    return vec4(vColor.rgb, 1.0) * vColor.a * a;
}

vec4 text() {
    float d = texture(uFont, vUv / vec2(textureSize(uFont, 0))).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
    float edge = 0.5 - vParams.y;
    float outline = vParams.y > 0.0 ? smoothstep(edge - w, edge + w, d) * vOutline.a : 0.0;
    return vec4(vColor.rgb * fill + vOutline.rgb * outline * (1.0 - fill), fill + outline * (1.0 - fill));
}

// Clockwise from the top (y grows downward), or the other way round.
float radialFill() {
    float angle = atan(vLocal.x * vFill.y, -vLocal.y);
    float turn = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
    return vFill.x < 1.0 ? step(turn, vFill.x) : 1.0;
}

void main() {
#if defined(UI_ALL)
    float d = roundedBox(vLocal, vHalfSize, vParams.y);
    int mode = int(vParams.x + 0.5);
    vec4 c = mode == 0 ? shape(d)
           : mode == 1 ? texture(uSprite, vUv) * vec4(vColor.rgb * vColor.a, vColor.a)
           : mode == 2 ? text() : softShadow(d);
    if (mode != 2) c *= radialFill();
#elif defined(UI_SHAPES)
    vec4 c = shape(roundedBox(vLocal, vHalfSize, vParams.y));
#elif defined(UI_FLAT_SHAPES)
    vec4 c = flatShape(roundedBox(vLocal, vHalfSize, vParams.y));
#elif defined(UI_SHADOWS)
    vec4 c = softShadow(roundedBox(vLocal, vHalfSize, vParams.y));
#elif defined(UI_SPRITE)
    vec4 c = texture(uSprite, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
#else
    vec4 c = text();
#endif
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Indexed by UiShader.
constexpr auto kAllKinds = static_cast<std::size_t>(UiShader::Radial);
// The warm-up counts upward from program 0 and stops at kAllKinds, so a per-kind program placed
// after Radial would not be warmed up.
static_assert(kAllKinds + 1 == kUiShaderCount, "the program with every kind is warmed up last");
// Each entry must stand at the index of its UiShader value, as must the names below. The fragment
// source does not test UI_TEXT by name: text is its #else branch, which a misspelt define would
// also select.
const char* const kShaderDefines[kUiShaderCount] = {"#define UI_SHAPES\n", "#define UI_FLAT_SHAPES\n",
                                                    "#define UI_SHADOWS\n", "#define UI_SPRITE\n",
                                                    "#define UI_TEXT\n", "#define UI_ALL\n"};
const char* const kShaderNames[kUiShaderCount] = {"ui shapes", "ui flat shapes", "ui shadows", "ui sprites",
                                                  "ui text", "ui"};

// Used as indices into a program's uniforms, so the order has to match the list of names passed in
// the constructor.
enum Uniform : int { Scale, Offset, Viewport, Sprite, Font };

// With a buffer bound, OpenGL reads these pointer arguments as byte offsets into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

// Needs a current OpenGL context, and so does the destructor. All the programs are created here,
// not on first use.
UiPass::UiPass() {
    for (int i = 0; i < kUiShaderCount; ++i)
        programs_[static_cast<std::size_t>(i)] = std::make_unique<GlProgram>(
            kShaderNames[i], kVertex, std::string("#version 330 core\n") + kShaderDefines[i] + kFragment,
            std::initializer_list<const char*>{"uScale", "uOffset", "uViewport", "uSprite", "uFont"});
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &orderedIndexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, unlike the GL_ARRAY_BUFFER one, so draws find their
    // indices by binding the vertex array alone.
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
    // The position in the table is the attribute location, so the rows must keep the order of the
    // layout locations in kVertex.
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        // The byte colours are normalised, so 255 reaches the shader as 1.0; the float attributes
        // pass through unchanged.
        glVertexAttribPointer(location, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                              sizeof(UiVertex), byteOffset(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &orderedIndexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// The index pattern is the same for any geometry, so the buffer is rewritten only when it has to
// grow. It at least doubles, to keep that rare: with room for 100 quads, a request for 120 makes
// room for 200, and one for 500 makes room for 500.
void UiPass::ensureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max<std::size_t>(quads, indexQuads_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    // Two triangles per quad sharing the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6,
    // 4, 6, 7.
    for (std::uint32_t q = 0; q < indexQuads_; ++q)
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    // Binding an element buffer changes the bound vertex array, so vao_ has to be bound by now;
    // draw does that before it uploads.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// Sets the frame's uniforms on a program the first time this frame that it is used.
bool UiPass::useProgram(std::size_t index, const UiScaler& scaler, glm::vec2 viewport) {
    const GlProgram& program = *programs_[index];
    // Callers skip their draw on false, so a program that failed costs only the quads it would
    // have drawn.
    if (!program.ok()) return false;
    program.use();
    // The program is made current before this early return, since another one may have been used
    // in between. Frame numbers start at 1 and the stored ones at 0, so the first use always sets
    // the uniforms.
    if (uniformsFrame_[index] == frame_) return true;
    uniformsFrame_[index] = frame_;
    glm::vec2 offset = scaler.toFramebuffer({0.0f, 0.0f});
    glUniform1f(program[Scale], scaler.scale());
    glUniform2f(program[Offset], offset.x, offset.y);
    glUniform2f(program[Viewport], viewport.x, viewport.y);
    // Texture units, not texture names: draw keeps the sprite on unit 0 and the glyph atlas on
    // unit 1.
    glUniform1i(program[Sprite], 0);
    glUniform1i(program[Font], 1);
    return true;
}

// firstQuad counts in the index buffer now bound: the place in the vertex list during warm-up, the
// place in the drawing order otherwise. Quad 10 starts at byte 10 * 6 * 4 = 240.
void UiPass::drawQuads(std::size_t firstQuad, std::size_t quadCount) {
    const int quads = static_cast<int>(quadCount);
    count_ = {count_.drawCalls + 1, count_.instances + quads, count_.triangles + 2 * quads, count_.vertices + 4 * quads};
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                   byteOffset(firstQuad * 6 * sizeof(std::uint32_t)));
}

void UiPass::draw(const UiGeometry& geometry, const UiScaler& scaler, glm::vec2 viewport, GLuint glyphTexture,
                  GLuint fallbackSprite) {
    // Reset before the early return, so that a frame without UI reports zero and not the previous
    // frame's counts.
    count_ = PassCount{};
    if (geometry.vertices.empty()) return;
    // Frames with nothing to draw are not counted, so they do not advance the warm-up either.
    ++frame_;
    const bool warming = warmed_ < kAllKinds; // the programs before the one with every kind
    glBindVertexArray(vao_);
    upload(geometry, warming);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    // Unit 0 stays active from here on, so the glBindTexture calls of the draws below change the
    // sprite and leave the glyph atlas in place.
    glActiveTexture(GL_TEXTURE0);

    // Depth testing and face culling are still off when draw returns, and the vertex array is
    // still bound; a later pass has to set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shaders output colour already multiplied by alpha, hence GL_ONE for the source. White at
    // alpha 0.5 over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (warming) {
        drawWithOneProgram(geometry, scaler, viewport, fallbackSprite);
        // With five per-kind programs, frame 1 warms none, frames 2 to 6 warm one each, and frame
        // 7 is the first to draw in runs.
        if (frame_ > 1) warmUpNext(geometry.quadCount(), scaler, viewport, fallbackSprite);
    } else {
        const UiDrawOrder order = UiRuns::order(geometry);
        uploadOrder(order);
        for (const UiRun& run : order.runs) {
            if (!useProgram(static_cast<std::size_t>(run.shader), scaler, viewport)) continue;
            // Texture 0 means that the run's quads do not depend on the sprite, so the fallback
            // only keeps a texture bound.
            glBindTexture(GL_TEXTURE_2D, run.texture != 0 ? run.texture : fallbackSprite);
            drawQuads(run.first, run.count);
        }
        // Without this, ensureIndices would still fill indexBuffer_, but the vertex array would be
        // left pointing at this frame's ordered indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_); // the vertex array's own again
    }
    glDisable(GL_BLEND);
}

// The quads' indices in drawing order, six a quad, into the buffer the vertex array draws from.
void UiPass::uploadOrder(const UiDrawOrder& order) {
    // A member and not a local, so its memory is reused from frame to frame.
    orderedIndices_.clear();
    for (std::uint32_t quad : order.quads)
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) orderedIndices_.push_back(quad * 4 + corner);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, orderedIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(orderedIndices_.size() * sizeof(std::uint32_t)),
                 orderedIndices_.data(), GL_STREAM_DRAW);
}

// While warming up, a degenerate quad (four copies of one vertex) follows the geometry.
void UiPass::upload(const UiGeometry& geometry, bool warming) {
    const std::vector<UiVertex>* vertices = &geometry.vertices;
    std::vector<UiVertex> withDegenerate;
    if (warming) {
        withDegenerate = geometry.vertices;
        // front() needs at least one vertex, which draw has checked. With four equal corners both
        // triangles have no area and so cover no pixels.
        withDegenerate.insert(withDegenerate.end(), 4, geometry.vertices.front());
        vertices = &withDegenerate;
    }
    // Counts the degenerate quad too, so that warmUpNext finds indices for it.
    ensureIndices(vertices->size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(UiVertex)), vertices->data(),
                 GL_STREAM_DRAW);
}

void UiPass::drawWithOneProgram(const UiGeometry& geometry, const UiScaler& scaler, glm::vec2 viewport,
                                GLuint fallbackSprite) {
    if (!useProgram(kAllKinds, scaler, viewport)) return;
    // No reordering is needed here: the program picks the kind per pixel from params.x, so only a
    // change of texture splits the draws.
    for (const UiRange& range : geometry.ranges) {
        glBindTexture(GL_TEXTURE_2D, range.texture != 0 ? range.texture : fallbackSprite);
        drawQuads(range.firstQuad, range.quadCount);
    }
}

// The software rasteriser compiles a program's pixel code at its first draw, which on a machine's
// first run (no shader cache) takes a good part of a frame per program. The first frames therefore
// draw with the one program that has every kind, and each frame after the first draws the
// degenerate quad (no pixels) with one of the per-kind programs, so their compiles are spread
// over the next frames and none adds to the wait for the first picture.
void UiPass::warmUpNext(std::size_t degenerateQuad, const UiScaler& scaler, glm::vec2 viewport,
                        GLuint fallbackSprite) {
    // Advances even if the program turns out unusable, so one failure cannot hold up the warm-up.
    // The degenerate quad's index equals the geometry's quad count, as it was appended right after
    // the last real one.
    const std::size_t index = warmed_++;
    if (!useProgram(index, scaler, viewport)) return;
    glBindTexture(GL_TEXTURE_2D, fallbackSprite);
    drawQuads(degenerateQuad, 1);
}

// Reports only the first failure in UiShader order; an empty string means that no program has an
// error.
std::string UiPass::error() const {
    for (const auto& program : programs_)
        if (!program->error().empty()) return program->error();
    return {};
}

} // namespace wr
