/*
 * Turns world texts into one buffer of coloured glyph triangles and draws them with a single call.
 * prepare sorts the texts, has append lay each one out through the glyph atlas and place its quads
 * in the world, and uploads the result; draw then uses whatever the last prepare left in
 * vertices_. Positions are already in world space when they reach the GPU, so the vertex shader
 * needs no matrix per text.
 */
#include "app/render/WorldTextPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/TextLayout.h"

namespace wr {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec3 vWorld;
out vec2 vTexel;
out vec4 vColor;
out vec4 vOutline;
out float vOutlineWidth;
// See the lit meshes' shader: flat, not uniforms, in the fragment shader.
flat out vec3 vCameraPosition;
flat out vec3 vFogColor;
flat out vec3 vFog;
void main() {
    vCameraPosition = uCameraPosition;
    vFogColor = uFogColor;
    vFog = uFog;
    vWorld = aPosition;
    vTexel = aTexel;
    vColor = aColor;
    vOutline = aOutline;
    vOutlineWidth = aOutlineWidth;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The glyph's edge lies where the sampled distance is 0.5. w softens it over about a screen pixel
// and never falls below 0.004, as smoothstep is undefined when its two edges meet. The fill is
// laid over the outline: fill 0.5 with outline 1 gives alpha 1 and an even mix of both colours.
// uFog holds the start, one over the range and the greatest amount. The colour leaves multiplied
// by alpha, which the blend function in draw expects.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vTexel;
in vec4 vColor;
in vec4 vOutline;
in float vOutlineWidth;
flat in vec3 vCameraPosition;
flat in vec3 vFogColor;
flat in vec3 vFog;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float d = texture(uFont, vTexel / vec2(textureSize(uFont, 0))).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
    float edge = 0.5 - vOutlineWidth;
    float outline = vOutlineWidth > 0.0 ? smoothstep(edge - w, edge + w, d) * vOutline.a : 0.0;
    float alpha = fill + outline * (1.0 - fill);
    if (alpha < 0.01) discard;
    vec3 color = (vColor.rgb * fill + vOutline.rgb * outline * (1.0 - fill)) / alpha;
    float fog = clamp((length(vWorld - vCameraPosition) - vFog.x) * vFog.y, 0.0, 1.0) * vFog.z;
    fragColor = vec4(mix(color, vFogColor, fog) * alpha, alpha);
}
)";

// These index program_, so their order must match the list of names given to it in the
// constructor.
enum Uniform : int { ViewProjection, Font, CameraPosition, FogColor, Fog };

// Clamping first keeps the cast in range, and the added 0.5 rounds: 0.5 becomes 128, 1.0 becomes
// 255.
glm::u8vec4 toBytes(glm::vec4 c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

WorldTextPass::WorldTextPass()
    : program_("world text", kVertex, kFragment, {"uViewProjection", "uFont", "uCameraPosition", "uFogColor", "uFog"}) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array, so both
    // must be bound before the attributes are described. The attribute numbers match the layout
    // locations in the vertex shader.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, texel)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0, undoing toBytes.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), byteOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), byteOffset(offsetof(Vertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, outlineWidth)));
    glBindVertexArray(0);
}

WorldTextPass::~WorldTextPass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void WorldTextPass::prepare(const std::vector<WorldText>& texts, const CameraMatrices& camera, GlyphAtlas& atlas) {
    vertices_.clear();
    // Pointers into `texts`, used only during this call; sorting them moves no strings or
    // matrices.
    std::vector<const WorldText*> order;
    for (const WorldText& text : texts)
        if (!text.text.empty() && text.size > 0.0f) order.push_back(&text);
    // The squared distance orders texts just as the distance would, without a root.
    auto distance = [&camera](const WorldText* t) {
        glm::vec3 offset = glm::vec3(t->model[3]) - camera.position;
        return glm::dot(offset, offset);
    };
    // Blending needs the far texts drawn first. The stable sort keeps texts at equal distance in
    // their given order, so they do not swap from frame to frame.
    std::stable_sort(order.begin(), order.end(),
                     [&](const WorldText* a, const WorldText* b) { return distance(a) > distance(b); });
    for (const WorldText* text : order) append(*text, camera, atlas);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
}

// Adds six vertices per placed glyph. The layout is in em units with y down, and is centred,
// scaled and flipped before the world matrix is applied.
void WorldTextPass::append(const WorldText& text, const CameraMatrices& camera, GlyphAtlas& atlas) {
    TextStyle style;
    style.fontSize = 1.0f; // em units; the model and `size` scale them
    style.font = text.font;
    style.align = UiTextAlign::Center;
    TextBlock block = TextLayout::layout(atlas, text.text, style);

    glm::mat4 toWorld = text.model;
    if (text.faceCamera) {
        // A text facing the camera keeps only its position and the length of the model's first
        // column, taken as a uniform scale; the model's rotation is dropped.
        float scale = glm::length(glm::vec3(text.model[0]));
        toWorld = glm::mat4(glm::vec4(camera.right * scale, 0.0f), glm::vec4(camera.up * scale, 0.0f),
                            glm::vec4(camera.forward * scale, 0.0f), text.model[3]);
    }
    const FontFace& face = atlas.face(text.font);
    // `size` is the height of a capital, not of the em: with a cap height of 0.5 em and size 2
    // this is 4, so a capital stands 2 units tall.
    float unitsPerEm = text.size / face.capHeight();
    // A single line is centred on the middle of its capitals, measured down from the top of the
    // block; several lines are centred on the block's height.
    glm::vec2 centre(block.size.x * 0.5f,
                     block.lineCount == 1 ? face.ascent() - face.capHeight() * 0.5f : block.size.y * 0.5f);
    // Outline in atlas pixels (the atlas is kEmPixels per em), then in distance-field value units.
    float outlinePixels = std::clamp(text.outlineWidth, 0.0f, 1.0f) * face.capHeight() * GlyphAtlas::kEmPixels;
    // The cap of 0.45 keeps the outline's edge in the shader at 0.05 or more, above the field's
    // lowest value. A fully transparent outline gets width 0, which turns it off there.
    float outlineWidth =
        text.outlineColor.w > 0.0f ? std::min(outlinePixels * FontFace::kDistanceScale / 255.0f, 0.45f) : 0.0f;
    glm::u8vec4 color = toBytes(text.color), outline = toBytes(text.outlineColor);
    for (const PlacedGlyph& g : block.glyphs) {
        glm::vec2 corners[4] = {g.position, g.position + glm::vec2(g.size.x, 0.0f), g.position + g.size,
                                g.position + glm::vec2(0.0f, g.size.y)};
        // Texture coordinates stay in atlas pixels; the fragment shader divides them by the
        // texture's size.
        glm::vec2 texels[4] = {{g.glyph.x, g.glyph.y},
                               {g.glyph.x + g.glyph.width, g.glyph.y},
                               {g.glyph.x + g.glyph.width, g.glyph.y + g.glyph.height},
                               {g.glyph.x, g.glyph.y + g.glyph.height}};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            glm::vec2 local = (corners[i] - centre) * glm::vec2(unitsPerEm, -unitsPerEm); // y down -> y up
            quad[i] = {glm::vec3(toWorld * glm::vec4(local, 0.0f, 1.0f)), texels[i], color, outline, outlineWidth};
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2. count() relies on these
        // six vertices per quad.
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(quad[i]);
    }
}

void WorldTextPass::draw(const SceneFrame& frame, GLuint glyphTexture) const {
    if (vertices_.empty() || !program_.ok()) return;
    program_.use();
    glUniformMatrix4fv(program_[ViewProjection], 1, GL_FALSE, glm::value_ptr(frame.camera.viewProjection));
    glUniform1i(program_[Font], 0);
    glUniform3fv(program_[CameraPosition], 1, glm::value_ptr(frame.camera.position));
    glUniform3fv(program_[FogColor], 1, glm::value_ptr(frame.fogColor));
    // The lower limit avoids a division by zero when start and end coincide. With start 20, end 70
    // and a greatest amount of 0.8, a point 45 away gets (45 - 20) / 50 * 0.8 = 0.4 fog.
    float fogRange = std::max(frame.fog.end - frame.fog.start, 0.01f);
    glUniform3f(program_[Fog], frame.fog.start, 1.0f / fogRange, std::clamp(frame.fog.maxAmount, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glEnable(GL_BLEND);
    // The source factor is GL_ONE because the shader has already multiplied the colour by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are tested against the depth buffer as the caller set it up, but do not write to it,
    // so a glyph's soft edge cannot hide what is drawn later. Writing is turned on again below, as
    // a depth clear also obeys this mask.
    glDepthMask(GL_FALSE);
    // Letters that do not face the camera can be seen from behind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace wr
