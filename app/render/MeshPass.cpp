#include "app/render/MeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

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
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vWorld = world.xyz;
    vColor = aColor;
    vEmissive = aParams.x;
    vShadow = (uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
in vec3 vShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), strength
out vec4 fragColor;

float sunlight() {
    if (uShadowStrength <= 0.0 || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0))))
        return 1.0;
    // Four bilinear compare taps: a soft 4 x 4 texel filter. Shadows fade out at the map's edge.
    float o = uShadowTexel;
    float lit = texture(uShadowMap, vShadow + vec3(-o, -o, 0.0))
              + texture(uShadowMap, vShadow + vec3( o, -o, 0.0))
              + texture(uShadowMap, vShadow + vec3(-o,  o, 0.0))
              + texture(uShadowMap, vShadow + vec3( o,  o, 0.0));
    vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, mix(1.0, lit * 0.25, uShadowStrength), fade);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float nDotL = dot(n, uToLight);
    float direct = 0.0;
    float specular = 0.0;
    if (nDotL > -0.25) {
        float shade = sunlight();
        direct = clamp((nDotL + 0.25) / 1.25, 0.0, 1.0) * shade;
        vec3 halfway = normalize(uToLight + toEye);
        specular = pow(max(dot(n, halfway), 0.0), 28.0) * 0.22 * shade * step(0.0, nDotL);
    }
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    vec3 color = vColor.rgb * (ambient + uLightColor * direct) + uLightColor * specular + uAmbientSky * rim;
    color = mix(color, vColor.rgb, vEmissive);
    float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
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

enum LitUniform : int { LViewProjection, LLightViewProjection, LNormalOffset, LToLight, LLightColor, LAmbientSky, LAmbientGround, LCameraPosition, LShadowStrength, LShadowTexel, LShadowMap, LFogColor, LFog };
enum DepthUniform : int { DLightViewProjection };

bool isBlended(const MeshDraw& draw) { return draw.color.a < 0.999f; }

} // namespace

MeshPass::MeshPass()
    : lit_("lit meshes", kLitVertex, kLitFragment,
           {"uViewProjection", "uLightViewProjection", "uNormalOffset", "uToLight", "uLightColor", "uAmbientSky", "uAmbientGround", "uCameraPosition", "uShadowStrength", "uShadowTexel", "uShadowMap", "uFogColor", "uFog"}),
      depth_("shadow depth", kDepthVertex, kDepthFragment, {"uLightViewProjection"}) {
    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < kPrimitiveCount; ++i)
        meshes_[static_cast<std::size_t>(i)] =
            std::make_unique<GpuMesh>(MeshBuilder::build(static_cast<Primitive>(i)), instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

std::string MeshPass::error() const { return !lit_.ok() ? lit_.error() : depth_.error(); }

void MeshPass::appendInstance(const MeshDraw& draw) {
    instances_.push_back({draw.model, draw.color, glm::vec4(std::clamp(draw.emissive, 0.0f, 1.0f), 0.0f, 0.0f, 0.0f)});
}

void MeshPass::appendGrouped(const std::vector<const MeshDraw*>& draws, std::vector<Run>& runs) {
    for (int p = 0; p < kPrimitiveCount; ++p) {
        Run run{static_cast<Primitive>(p), instances_.size(), 0};
        for (const MeshDraw* draw : draws)
            if (draw->primitive == run.primitive) appendInstance(*draw);
        run.count = instances_.size() - run.first;
        if (run.count > 0) runs.push_back(run);
    }
}

void MeshPass::prepare(const std::vector<MeshDraw>& meshes, const CameraMatrices& camera) {
    instances_.clear();
    opaqueRuns_.clear();
    blendedRuns_.clear();
    shadowRuns_.clear();

    std::vector<const MeshDraw*> opaque, blended, casters;
    for (const MeshDraw& draw : meshes) {
        (isBlended(draw) ? blended : opaque).push_back(&draw);
        if (draw.castShadow && draw.color.a > 0.2f) casters.push_back(&draw);
    }
    appendGrouped(opaque, opaqueRuns_);
    appendGrouped(casters, shadowRuns_);

    // Blended meshes far to near; neighbours of the same primitive share one instanced draw.
    auto distance = [&camera](const MeshDraw* d) {
        glm::vec3 offset = glm::vec3(d->model[3]) - camera.position;
        return glm::dot(offset, offset);
    };
    std::stable_sort(blended.begin(), blended.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    for (const MeshDraw* draw : blended) {
        if (blendedRuns_.empty() || blendedRuns_.back().primitive != draw->primitive)
            blendedRuns_.push_back({draw->primitive, instances_.size(), 0});
        appendInstance(*draw);
        ++blendedRuns_.back().count;
    }

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void MeshPass::drawRuns(const std::vector<Run>& runs) const {
    for (const Run& run : runs) meshes_[static_cast<std::size_t>(run.primitive)]->draw(run.first, run.count);
}

void MeshPass::drawShadowCasters(const glm::mat4& lightViewProjection) const {
    if (!depth_.ok()) return;
    depth_.use();
    glUniformMatrix4fv(depth_[DLightViewProjection], 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    drawRuns(shadowRuns_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::setLitUniforms(const SceneFrame& frame) const {
    lit_.use();
    const RenderLight& light = frame.light;
    glm::vec3 toLight = glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    float shadowRadius = std::max(light.shadowDistance, 1.0f) * 0.5f;
    glUniformMatrix4fv(lit_[LViewProjection], 1, GL_FALSE, glm::value_ptr(frame.camera.viewProjection));
    glUniformMatrix4fv(lit_[LLightViewProjection], 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
    glUniform1f(lit_[LNormalOffset], shadowRadius * 2.0f / static_cast<float>(ShadowMap::kSize) * 1.5f);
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
    if (!lit_.ok() || opaqueRuns_.empty()) return;
    setLitUniforms(frame);
    drawRuns(opaqueRuns_);
}

void MeshPass::drawBlended(const SceneFrame& frame) const {
    if (!lit_.ok() || blendedRuns_.empty()) return;
    setLitUniforms(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRuns(blendedRuns_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace wr
