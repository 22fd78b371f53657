#include "app/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/Frustum.h"
#include "app/render/ShadowMap.h"

namespace wr {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition; // world space
layout(location = 1) in vec4 aNormal;   // xyz: unit normal, w: emissive
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec2 uShadowBias; // normal offset where the light grazes (world units), depth bias (map units)
uniform vec3 uCameraPosition;
uniform vec3 uFog; // start, 1 / (end - start), strength
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
out vec3 vToEye;
out vec3 vNormal;
flat out vec4 vColor;
flat out float vEmissive;
out vec3 vShadow;
out float vFog;
// The frame's lighting, the same for every vertex. A software rasteriser loads a uniform in a
// fragment shader lane by lane for every group of pixels, but a flat input once per block.
flat out vec4 vSun;    // xyz: toward the light, w: shadow strength
flat out vec4 vLight;  // rgb: light colour, a: shadow-map texel
flat out vec4 vSky;    // rgb: ambient light from above, a: fog strength
flat out vec3 vGround; // ambient light from below
flat out vec3 vFogColor;
void main() {
    vSun = vec4(uToLight, uShadowStrength);
    vLight = vec4(uLightColor, uShadowTexel);
    vSky = vec4(uAmbientSky, uFog.z);
    vGround = uAmbientGround;
    vFogColor = uFogColor;
    vNormal = aNormal.xyz;
    vToEye = uCameraPosition - aPosition;
    vColor = aColor;
    vEmissive = aNormal.w;
    // The fog's distance term per vertex, clamped per pixel: where fog begins (45 m and more) the
    // distance is so nearly linear across a face that the difference does not show.
    vFog = (length(vToEye) - uFog.x) * uFog.y;
    // The filtered lookup compares against texels up to about a texel and a half around the
    // point; on a surface tilted away from the light those lie nearer the light by that distance
    // times the tilt, and would shade the surface itself in stripes. Moving the lookup out along
    // the normal by the sine of the tilt clears them at any angle, while a surface facing the
    // light keeps its point in place, so shadows of things standing on it stay in contact.
    float facing = dot(vNormal, uToLight);
    float tilt = sqrt(max(1.0 - facing * facing, 0.0));
    vShadow = (uLightViewProjection * vec4(aPosition + vNormal * (uShadowBias.x * tilt), 1.0)).xyz * 0.5 + 0.5;
    vShadow.z -= uShadowBias.y;
    vShadow.z = min(vShadow.z, 1.0); // past the light's far plane counts as lit
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLitFragmentInputs = R"(#version 330 core
in vec3 vToEye;
in vec3 vNormal;
flat in vec4 vColor;
flat in float vEmissive;
in vec3 vShadow;
in float vFog;
flat in vec4 vSun;
flat in vec4 vLight;
flat in vec4 vSky;
flat in vec3 vGround;
flat in vec3 vFogColor;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
)";

// Two bilinear compare taps half a texel apart on a diagonal: a soft 3 x 3 texel filter for the
// price of two lookups. Shadows fade out toward the map's edge and are gone at it, so what lies
// outside the map is lit.
const char* kSunlightTwoTaps = R"(
float sunlight() {
    float o = vLight.a * 0.5;
    float lit = 0.5 * (texture(uShadowMap, vShadow + vec3(-o, -o, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(o, o, 0.0)));
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return 1.0 - (1.0 - lit) * vSun.w * fade;
}
)";

// The same filter for the price of one lookup where derivatives are taken within each row of a
// 2 x 2 pixel quad: each pixel takes one of the two taps, alternating like a chessboard, and the
// horizontal derivative (the difference to the pixel beside it in its quad, which took the other)
// gives the pair's mean. The two pixels of a pair thus share one shadow value.
const char* kSunlightSharedTaps = R"(
float sunlight() {
    vec2 parity = 2.0 - 4.0 * fract(gl_FragCoord.xy * 0.5); // +1 in even columns and rows, -1 in odd
    float o = vLight.a * 0.5 * parity.x * parity.y;
    float own = texture(uShadowMap, vShadow + vec3(o, o, 0.0));
    float lit = own + 0.5 * parity.x * dFdx(own);
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return 1.0 - (1.0 - lit) * vSun.w * fade;
}
)";

// Per pixel only what changes across a face: the normal, the view direction, the shadow. The
// colour is the mesh's (flat, not interpolated), and every drawn face is a front face (back
// faces are culled).
const char* kLitFragmentMain = R"(
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    float nDotL = dot(n, vSun.xyz);
    float shade = sunlight();
    float direct = clamp((nDotL + 0.25) / 1.25, 0.0, 1.0) * shade; // wrapped, softer terminator
    vec3 halfway = normalize(vSun.xyz + toEye);
    float h = max(dot(n, halfway), 0.0);
    h *= h; h *= h; h *= h; h *= h; h *= h; // h^32 without pow
    float specular = h * 0.22 * shade * step(0.0, nDotL);
    vec3 ambient = mix(vGround, vSky.rgb, n.y * 0.5 + 0.5);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.18;
    vec3 color = vColor.rgb * (ambient + vLight.rgb * direct) + vLight.rgb * specular + vSky.rgb * rim;
    color = mix(color, vColor.rgb, vEmissive);
    // Soft shoulder instead of clipping: values above 0.9 approach 1 gently, so a brightly lit
    // white or yellow keeps a little shading instead of a flat patch.
    vec3 over = max(color - 0.9, 0.0);
    color = min(color, 0.9) + over / (1.0 + over * 10.0);
    float fog = clamp(vFog, 0.0, 1.0) * vSky.a;
    fragColor = vec4(mix(color, vFogColor, fog), vColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition; // world space
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

enum LitUniform : int {
    LViewProjection,
    LLightViewProjection,
    LToLight,
    LShadowBias,
    LLightColor,
    LAmbientSky,
    LAmbientGround,
    LCameraPosition,
    LShadowStrength,
    LShadowTexel,
    LShadowMap,
    LFogColor,
    LFog
};
enum DepthUniform : int { DLightViewProjection };

// Mesa's software rasteriser takes derivatives within each row of a pixel quad, which the shared
// shadow taps need; elsewhere they may be one per quad, and each pixel takes both taps (a GPU
// does not need the saving).
bool derivativesWithinRows() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::strstr(renderer, "llvmpipe");
}

std::string litFragment() {
    return std::string(kLitFragmentInputs) + (derivativesWithinRows() ? kSunlightSharedTaps : kSunlightTwoTaps) +
           kLitFragmentMain;
}

constexpr std::uint32_t kNotCopied = std::numeric_limits<std::uint32_t>::max();

bool isBlended(const MeshDraw& draw) { return draw.color.w < 0.999f; }

// Bounding radius (world units, metres in the game) from which an opaque mesh counts as ground:
// far larger than a character or a pickup, the size of a floor or a sea.
constexpr float kGroundRadius = 8.0f;

// Shadow lookup biases in shadow-map texels: the normal offset where the light grazes the
// surface (the filter's reach of 1.5 texels needs about that much; 1.25 shows no stripes), and a
// small constant depth bias for the 16-bit depth steps.
constexpr float kNormalOffsetTexels = 1.25f;
constexpr float kDepthBiasTexels = 0.25f;


// Bounding sphere, lowest and highest point and scale along each local axis of a mesh in world
// space.
struct Bounds {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    glm::vec3 scale{1.0f};
};

Bounds boundsOf(const MeshDraw& draw) {
    const glm::mat4& m = draw.model;
    Bounds b;
    b.centre = glm::vec3(m[3]);
    b.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    b.radius = MeshBuilder::boundingRadius(draw.primitive) * std::max({b.scale.x, b.scale.y, b.scale.z});
    const glm::vec3 half = MeshBuilder::halfExtents(draw.primitive);
    const float halfHeight = std::abs(m[0].y) * half.x + std::abs(m[1].y) * half.y + std::abs(m[2].y) * half.z;
    b.bottom = b.centre.y - halfHeight;
    b.top = b.centre.y + halfHeight;
    return b;
}

// The radius of the curve that the mesh's segments follow, which decides how many it needs: for
// a cylinder or a capsule its cross-section (and a capsule's ends), not its length.
float roundRadius(Primitive primitive, glm::vec3 scale) {
    const float x = scale.x, y = scale.y, z = scale.z;
    switch (primitive) {
    case Primitive::Sphere: return 0.5f * std::max({x, y, z});
    case Primitive::Cylinder: return 0.5f * std::max(x, z);
    case Primitive::Capsule: return std::max(0.5f * std::max(x, z), 0.25f * y);
    case Primitive::Box:
    case Primitive::Plane: return 0.0f; // flat: one level of detail
    }
    return 0.0f;
}

// A caster matters only where its shadow can be seen: the shadow falls along the light from the
// caster onto something at least as high as the lowest point of what is in view, so the caster's
// sphere swept along the light down to that height must reach into the view.
bool shadowReachesView(const Bounds& caster, glm::vec3 lightDirection, float lowestSeen, const Frustum& view) {
    constexpr float kMargin = 0.25f; // the filtered lookup's reach and its offsets, in metres
    if (lightDirection.y > -1e-3f) return true; // a light along the ground: shadows without end
    const float drop = std::max(caster.centre.y + caster.radius - lowestSeen, 0.0f);
    const float length = drop / -lightDirection.y;
    return view.intersectsSphere(caster.centre + lightDirection * (length * 0.5f),
                                 caster.radius + length * 0.5f + kMargin);
}

} // namespace

MeshPass::MeshPass()
    : lit_("lit meshes", kLitVertex, litFragment(),
           {"uViewProjection", "uLightViewProjection", "uToLight", "uShadowBias", "uLightColor", "uAmbientSky",
            "uAmbientGround", "uCameraPosition", "uShadowStrength", "uShadowTexel", "uShadowMap", "uFogColor", "uFog"}),
      depth_("shadow depth", kDepthVertex, kDepthFragment, {"uLightViewProjection"}) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        auto primitive = static_cast<Primitive>(i);
        for (int d = 0; d < MeshBuilder::kDetailCount; ++d)
            meshes_[meshIndex(primitive, static_cast<Detail>(d))] = MeshBuilder::build(primitive, static_cast<Detail>(d));
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), offset(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_SHORT, GL_TRUE, sizeof(BatchVertex), offset(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), offset(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

std::string MeshPass::error() const { return !lit_.error().empty() ? lit_.error() : depth_.error(); }

std::size_t MeshPass::meshIndex(Primitive primitive, Detail detail) {
    return static_cast<std::size_t>(static_cast<int>(primitive) * MeshBuilder::kDetailCount + static_cast<int>(detail));
}

const MeshData& MeshPass::mesh(Primitive primitive, Detail detail) const { return meshes_[meshIndex(primitive, detail)]; }

MeshBatch::Range MeshPass::appendRange(const std::vector<Candidate>& candidates, const MeshDraw* firstDraw) {
    batch_.begin();
    for (const Candidate& c : candidates) {
        Copy& copy = copies_[static_cast<std::size_t>(c.draw - firstDraw)];
        if (c.shadow && copy.firstVertex != kNotCopied && copy.detail != Detail::Fine) {
            batch_.appendAgain(mesh(c.draw->primitive, copy.detail), copy.firstVertex);
            continue;
        }
        const std::uint32_t first = batch_.append(mesh(c.draw->primitive, c.detail), *c.draw);
        if (!c.shadow) copy = {first, c.detail};
    }
    return batch_.current();
}

void MeshPass::prepare(const std::vector<MeshDraw>& meshes, const CameraMatrices& camera,
                       const glm::mat4& lightViewProjection, glm::vec3 lightDirection, float viewportHeight) {
    // Pixels per world unit of radius at distance 1. An object whose round part covers more than
    // kFinePixels pixels of radius uses the fine mesh, fewer than kTinyPixels the tiny one, and
    // the coarse one in between (boxes and planes are one mesh in all three).
    constexpr float kFinePixels = 40.0f;
    constexpr float kTinyPixels = 12.0f;
    float pixelsAtUnitDistance = camera.projection[1][1] * viewportHeight * 0.5f;
    Frustum view(camera.viewProjection), light(lightViewProjection);
    std::vector<Candidate> opaque, blended;
    std::vector<std::pair<Candidate, Bounds>> lit; // in the light's map, before asking whether their shadow is seen
    float lowestSeen = std::numeric_limits<float>::max();
    for (const MeshDraw& draw : meshes) {
        if (draw.color.w <= 0.0f) continue;
        const Bounds b = boundsOf(draw);
        const float distance = glm::length(b.centre - camera.position);
        if (view.intersectsSphere(b.centre, b.radius)) {
            const float pixels = roundRadius(draw.primitive, b.scale) * pixelsAtUnitDistance;
            const float nearest = std::max(distance - b.radius, 0.01f);
            const Detail detail = pixels > kFinePixels * nearest  ? Detail::Fine
                                  : pixels < kTinyPixels * nearest ? Detail::Tiny
                                                                   : Detail::Coarse;
            Candidate c{&draw, detail, distance, b.radius > kGroundRadius, b.top};
            (isBlended(draw) ? blended : opaque).push_back(c);
            lowestSeen = std::min(lowestSeen, b.bottom);
        }
        if (draw.castShadow && draw.color.w > 0.2f && light.intersectsSphere(b.centre, b.radius))
            lit.push_back({{.draw = &draw, .detail = Detail::Coarse, .distance = distance, .shadow = true}, b});
    }
    visible_ = static_cast<int>(opaque.size() + blended.size());
    collectGroundTops(opaque, camera.position);
    const glm::vec3 towardGround =
        glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : glm::vec3(0.0f, -1.0f, 0.0f);
    std::vector<Candidate> casters;
    if (visible_ > 0) // with nothing in view no shadow is seen
        for (const auto& [c, b] : lit)
            if (shadowReachesView(b, towardGround, lowestSeen, view)) casters.push_back(c);

    // Opaque meshes near to far, so hidden pixels are not shaded. The ground (meshes larger than
    // kGroundRadius) goes last: what stands on it is drawn first and hides it, instead of being
    // drawn over pixels of it already shaded. Among the ground the highest goes first: seen from
    // above, a ray meets a higher floor before a lower one (the track before the sea below it),
    // whereas the distance to such large meshes' centres says little.
    auto groundLastThenNear = [](const Candidate& a, const Candidate& b) {
        if (a.ground != b.ground) return b.ground;
        if (a.ground && a.top != b.top) return a.top > b.top;
        return a.distance < b.distance;
    };
    std::sort(opaque.begin(), opaque.end(), groundLastThenNear);
    std::sort(casters.begin(), casters.end(), groundLastThenNear);
    // Blended meshes far to near.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
    batch_.clear();
    copies_.assign(meshes.size(), Copy{kNotCopied, Detail::Coarse});
    opaqueRange_ = appendRange(opaque, meshes.data());
    blendedRange_ = appendRange(blended, meshes.data());
    shadowRange_ = appendRange(casters, meshes.data());

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(BatchVertex)),
                 batch_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices().size() * sizeof(std::uint32_t)),
                 batch_.indices().data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// The top faces of ground boxes that the camera sees from above: drawn wherever they project, so
// the sky pass can leave out the rows they cover.
void MeshPass::collectGroundTops(const std::vector<Candidate>& opaque, glm::vec3 cameraPosition) {
    groundTops_.clear();
    for (const Candidate& c : opaque) {
        if (!c.ground || c.draw->primitive != Primitive::Box) continue;
        const glm::mat4& model = c.draw->model;
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-9f) continue;
        if ((glm::inverse(model) * glm::vec4(cameraPosition, 1.0f)).y <= 0.5f) continue;
        auto corner = [&](float x, float z) { return glm::vec3(model * glm::vec4(x, 0.5f, z, 1.0f)); };
        groundTops_.push_back({corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f)});
    }
}

void MeshPass::drawRange(const MeshBatch::Range& range) const {
    if (range.indexCount == 0) return;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // see CameraMatrices.h: the view mirrors z
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)));
}

PassCount MeshPass::count(const MeshBatch::Range& range) {
    if (range.indexCount == 0) return {};
    return {1, range.meshes, static_cast<int>(range.indexCount / 3), range.vertices};
}

void MeshPass::drawShadowCasters(const glm::mat4& lightViewProjection) const {
    if (!depth_.ok()) return;
    depth_.use();
    glUniformMatrix4fv(depth_[DLightViewProjection], 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A little slope-scaled offset for what the receiver's normal offset cannot see: the coarse
    // caster meshes and rasterisation at texel centres.
    glPolygonOffset(0.75f, 2.0f);
    drawRange(shadowRange_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::setLitUniforms(const SceneFrame& frame) const {
    lit_.use();
    const RenderLight& light = frame.light;
    glm::vec3 toLight = glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    glUniformMatrix4fv(lit_[LViewProjection], 1, GL_FALSE, glm::value_ptr(frame.camera.viewProjection));
    glUniformMatrix4fv(lit_[LLightViewProjection], 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
    float texel = ShadowMap::texelSize(light);
    glUniform2f(lit_[LShadowBias], texel * kNormalOffsetTexels, texel * kDepthBiasTexels / ShadowMap::depthRange(light));
    glUniform3fv(lit_[LToLight], 1, glm::value_ptr(toLight));
    glm::vec3 lightColor = light.color * light.intensity;
    glUniform3fv(lit_[LLightColor], 1, glm::value_ptr(lightColor));
    glUniform3fv(lit_[LAmbientSky], 1, glm::value_ptr(light.ambientSky));
    glUniform3fv(lit_[LAmbientGround], 1, glm::value_ptr(light.ambientGround));
    glUniform3fv(lit_[LCameraPosition], 1, glm::value_ptr(frame.camera.position));
    glUniform1f(lit_[LShadowStrength], frame.shadows ? std::clamp(light.shadowStrength, 0.0f, 1.0f) : 0.0f);
    glUniform1f(lit_[LShadowTexel], 1.0f / static_cast<float>(ShadowMap::kSize));
    glUniform1i(lit_[LShadowMap], 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
    glUniform3fv(lit_[LFogColor], 1, glm::value_ptr(frame.fogColor));
    float fogRange = std::max(frame.fog.end - frame.fog.start, 0.01f);
    glUniform3f(lit_[LFog], frame.fog.start, 1.0f / fogRange, std::clamp(frame.fog.maxAmount, 0.0f, 1.0f));
}

// Mesa's software rasteriser flushes the work queued so far whenever a program is given a texture
// that an earlier pass drew into (the shadow map), and the frame's work then starts its threads
// twice. Binding the lit program and its shadow map by a draw that rasterises nothing, before the
// frame queues anything, leaves that flush nothing to do.
void MeshPass::bindLit(const SceneFrame& frame) const {
    if (opaqueRange_.indexCount == 0 || !lit_.ok()) return;
    setLitUniforms(frame);
    glBindVertexArray(vao_);
    glEnable(GL_RASTERIZER_DISCARD);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(opaqueRange_.firstIndex * sizeof(std::uint32_t)));
    glDisable(GL_RASTERIZER_DISCARD);
}

void MeshPass::drawOpaque(const SceneFrame& frame) const {
    if (opaqueRange_.indexCount == 0 || !lit_.ok()) return;
    setLitUniforms(frame);
    drawRange(opaqueRange_);
}

void MeshPass::drawBlended(const SceneFrame& frame) const {
    if (blendedRange_.indexCount == 0 || !lit_.ok()) return;
    setLitUniforms(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRange(blendedRange_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace wr
