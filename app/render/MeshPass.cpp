#include "app/render/MeshPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/Frustum.h"
#include "app/render/ShadowMap.h"

namespace wr {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec2 uShadowBias; // normal offset where the light grazes (world units), depth bias (map units)
uniform vec3 uCameraPosition;
uniform vec3 uFog; // start, 1 / (end - start), strength
out vec3 vToEye;
out vec3 vNormal;
flat out vec4 vColor;
flat out float vEmissive;
out vec3 vShadow;
out float vFog;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vToEye = uCameraPosition - world.xyz;
    vColor = aColor;
    vEmissive = aParams.x;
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
    vShadow = (uLightViewProjection * vec4(world.xyz + vNormal * (uShadowBias.x * tilt), 1.0)).xyz * 0.5 + 0.5;
    vShadow.z -= uShadowBias.y;
    vShadow.z = min(vShadow.z, 1.0); // past the light's far plane counts as lit
    gl_Position = uViewProjection * world;
}
)";

// Per pixel only what changes across a face: the normal, the view direction, the shadow. The
// colour is the instance's (flat, not interpolated), and every drawn face is a front face (back
// faces are culled).
const char* kLitFragment = R"(#version 330 core
in vec3 vToEye;
in vec3 vNormal;
flat in vec4 vColor;
flat in float vEmissive;
in vec3 vShadow;
in float vFog;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), strength
out vec4 fragColor;

// Two bilinear compare taps half a texel apart on a diagonal: a soft 3 x 3 texel filter for the
// price of two lookups. Shadows fade out toward the map's edge and are gone at it, so what lies
// outside the map is lit.
float sunlight() {
    float o = uShadowTexel * 0.5;
    float lit = 0.5 * (texture(uShadowMap, vShadow + vec3(-o, -o, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(o, o, 0.0)));
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return 1.0 - (1.0 - lit) * uShadowStrength * fade;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    float nDotL = dot(n, uToLight);
    float shade = sunlight();
    float direct = clamp((nDotL + 0.25) / 1.25, 0.0, 1.0) * shade; // wrapped, softer terminator
    vec3 halfway = normalize(uToLight + toEye);
    float h = max(dot(n, halfway), 0.0);
    h *= h; h *= h; h *= h; h *= h; h *= h; // h^32 without pow
    float specular = h * 0.22 * shade * step(0.0, nDotL);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.18;
    vec3 color = vColor.rgb * (ambient + uLightColor * direct) + uLightColor * specular + uAmbientSky * rim;
    color = mix(color, vColor.rgb, vEmissive);
    // Soft shoulder instead of clipping: values above 0.9 approach 1 gently, so a brightly lit
    // white or yellow keeps a little shading instead of a flat patch.
    vec3 over = max(color - 0.9, 0.0);
    color = min(color, 0.9) + over / (1.0 + over * 10.0);
    float fog = clamp(vFog, 0.0, 1.0) * uFog.z;
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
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

bool isBlended(const MeshDraw& draw) { return draw.color.w < 0.999f; }

// Bounding radius (world units, metres in the game) from which an opaque mesh counts as ground:
// far larger than a character or a pickup, the size of a floor or a sea.
constexpr float kGroundRadius = 8.0f;

// Shadow lookup biases in shadow-map texels: the normal offset where the light grazes the
// surface (the filter's reach of 1.5 texels needs about that much; 1.25 shows no stripes), and a
// small constant depth bias for the 16-bit depth steps.
constexpr float kNormalOffsetTexels = 1.25f;
constexpr float kDepthBiasTexels = 0.25f;

} // namespace

MeshPass::MeshPass()
    : lit_("lit meshes", kLitVertex, kLitFragment,
           {"uViewProjection", "uLightViewProjection", "uToLight", "uShadowBias", "uLightColor", "uAmbientSky",
            "uAmbientGround", "uCameraPosition", "uShadowStrength", "uShadowTexel", "uShadowMap", "uFogColor", "uFog"}),
      depth_("shadow depth", kDepthVertex, kDepthFragment, {"uLightViewProjection"}) {
    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < kPrimitiveCount; ++i) {
        auto primitive = static_cast<Primitive>(i);
        meshes_[static_cast<std::size_t>(i) * 2] =
            std::make_unique<GpuMesh>(MeshBuilder::build(primitive, Detail::Fine), instanceBuffer_);
        meshes_[static_cast<std::size_t>(i) * 2 + 1] =
            std::make_unique<GpuMesh>(MeshBuilder::build(primitive, Detail::Coarse), instanceBuffer_);
    }
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

std::string MeshPass::error() const { return !lit_.error().empty() ? lit_.error() : depth_.error(); }

void MeshPass::appendInstance(const MeshDraw& draw) {
    MeshInstance instance;
    instance.model = draw.model;
    instance.color = draw.color;
    instance.params = glm::vec4(std::clamp(draw.emissive, 0.0f, 1.0f), 0.0f, 0.0f, 0.0f);
    // The cofactor matrix is the inverse transpose times the determinant: the same normal
    // directions, and still defined for a box flattened to zero thickness.
    glm::mat3 m(draw.model);
    float side = glm::determinant(m) < 0.0f ? -1.0f : 1.0f;
    instance.normalMatrix[0] = glm::vec4(glm::cross(m[1], m[2]) * side, 0.0f);
    instance.normalMatrix[1] = glm::vec4(glm::cross(m[2], m[0]) * side, 0.0f);
    instance.normalMatrix[2] = glm::vec4(glm::cross(m[0], m[1]) * side, 0.0f);
    instances_.push_back(instance);
}

const GpuMesh& MeshPass::mesh(Primitive primitive, Detail detail) const {
    return *meshes_[static_cast<std::size_t>(primitive) * 2 + (detail == Detail::Fine ? 0 : 1)];
}

void MeshPass::appendRuns(const std::vector<Candidate>& candidates, std::vector<Run>& runs) {
    for (const Candidate& c : candidates) {
        if (runs.empty() || runs.back().primitive != c.draw->primitive || runs.back().detail != c.detail ||
            runs.back().first + runs.back().count != instances_.size())
            runs.push_back({c.draw->primitive, c.detail, instances_.size(), 0});
        appendInstance(*c.draw);
        ++runs.back().count;
    }
}

void MeshPass::prepare(const std::vector<MeshDraw>& meshes, const CameraMatrices& camera,
                       const glm::mat4& lightViewProjection, float viewportHeight) {
    instances_.clear();
    opaqueRuns_.clear();
    blendedRuns_.clear();
    shadowRuns_.clear();

    // Pixels per world unit of radius at distance 1; objects whose bounding sphere covers fewer
    // than kFinePixels pixels of radius use the coarse mesh.
    constexpr float kFinePixels = 40.0f;
    float pixelsAtUnitDistance = camera.projection[1][1] * viewportHeight * 0.5f;
    Frustum view(camera.viewProjection), light(lightViewProjection);
    std::vector<Candidate> opaque, blended, casters;
    for (const MeshDraw& draw : meshes) {
        if (draw.color.w <= 0.0f) continue;
        glm::vec3 centre(draw.model[3]);
        float scale = std::max({glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                                glm::length(glm::vec3(draw.model[2]))});
        float radius = MeshBuilder::boundingRadius(draw.primitive) * scale;
        float distance = glm::length(centre - camera.position);
        if (view.intersectsSphere(centre, radius)) {
            bool fine = radius * pixelsAtUnitDistance > kFinePixels * std::max(distance - radius, 0.01f);
            Candidate c{&draw, fine ? Detail::Fine : Detail::Coarse, distance, radius > kGroundRadius};
            (isBlended(draw) ? blended : opaque).push_back(c);
        }
        if (draw.castShadow && draw.color.w > 0.2f && light.intersectsSphere(centre, radius))
            casters.push_back({&draw, Detail::Coarse, distance, false});
    }
    visible_ = static_cast<int>(opaque.size() + blended.size());
    collectGroundTops(opaque, camera.position);

    // Opaque meshes grouped by mesh, near to far within a group so hidden pixels are not shaded.
    // The ground (meshes larger than kGroundRadius) goes last: what stands on it is drawn first
    // and hides it, instead of being drawn over pixels of it already shaded.
    auto byMeshThenNear = [](const Candidate& a, const Candidate& b) {
        if (a.ground != b.ground) return b.ground;
        if (a.draw->primitive != b.draw->primitive) return a.draw->primitive < b.draw->primitive;
        if (a.detail != b.detail) return a.detail < b.detail;
        return a.distance < b.distance;
    };
    std::sort(opaque.begin(), opaque.end(), byMeshThenNear);
    appendRuns(opaque, opaqueRuns_);
    std::sort(casters.begin(), casters.end(), byMeshThenNear);
    appendRuns(casters, shadowRuns_);
    // Blended meshes far to near; neighbours of the same mesh share one instanced draw.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
    appendRuns(blended, blendedRuns_);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data(),
                 GL_STREAM_DRAW);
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

void MeshPass::drawRuns(const std::vector<Run>& runs) const {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // see CameraMatrices.h: the view mirrors z
    for (const Run& run : runs) mesh(run.primitive, run.detail).draw(run.first, run.count);
}

PassCount MeshPass::count(const std::vector<Run>& runs) const {
    PassCount c;
    for (const Run& run : runs) {
        const GpuMesh& m = mesh(run.primitive, run.detail);
        const int instances = static_cast<int>(run.count);
        ++c.drawCalls;
        c.instances += instances;
        c.triangles += m.triangleCount() * instances;
        c.vertices += m.vertexCount() * instances;
    }
    return c;
}

void MeshPass::drawShadowCasters(const glm::mat4& lightViewProjection) const {
    if (!depth_.ok()) return;
    depth_.use();
    glUniformMatrix4fv(depth_[DLightViewProjection], 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A little slope-scaled offset for what the receiver's normal offset cannot see: the coarse
    // caster meshes and rasterisation at texel centres.
    glPolygonOffset(0.75f, 2.0f);
    drawRuns(shadowRuns_);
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

void MeshPass::drawOpaque(const SceneFrame& frame) const {
    if (opaqueRuns_.empty() || !lit_.ok()) return;
    setLitUniforms(frame);
    drawRuns(opaqueRuns_);
}

void MeshPass::drawBlended(const SceneFrame& frame) const {
    if (blendedRuns_.empty() || !lit_.ok()) return;
    setLitUniforms(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRuns(blendedRuns_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace wr
