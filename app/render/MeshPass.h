#pragma once
// Draws the frame's meshes: the shadow casters into the light's depth map, the opaque meshes lit
// (wrapped Lambert, soft specular, hemisphere ambient, filtered shadow lookups, fog toward the
// horizon), then the blended ones from back to front. Each of the three is one draw call of the
// frame's meshes merged in world space (MeshBatch).
#include <array>
#include <string>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"
#include "app/render/MeshBatch.h"
#include "app/render/MeshBuilder.h"
#include "app/render/RenderStats.h"
#include "app/render/SceneFrame.h"
#include "app/render/SkyRows.h"

namespace wr {

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    std::string error() const;

    // Sorts the meshes that the camera can see, and the shadow casters whose shadow it can see,
    // and uploads them. lightDirection: the way the light travels.
    void prepare(const std::vector<MeshDraw>& meshes, const CameraMatrices& camera,
                 const glm::mat4& lightViewProjection, glm::vec3 lightDirection, float viewportHeight);
    int visibleCount() const { return visible_; }
    bool hasShadowCasters() const { return shadowRange_.indexCount > 0; }
    // Opaque faces that hide what lies behind them wherever they project (see SkyRows).
    const std::vector<SkyFace>& groundTops() const { return groundTops_; }
    void drawShadowCasters(const glm::mat4& lightViewProjection) const;
    // Before anything else of the frame: see the definition.
    void bindLit(const SceneFrame& frame) const;
    void drawOpaque(const SceneFrame& frame) const;
    void drawBlended(const SceneFrame& frame) const;
    PassCount shadowCount() const { return count(shadowRange_); }
    PassCount opaqueCount() const { return count(opaqueRange_); }
    PassCount blendedCount() const { return count(blendedRange_); }

private:
    using Detail = MeshBuilder::Detail;
    struct Candidate {
        const MeshDraw* draw = nullptr;
        Detail detail = Detail::Fine;
        float distance = 0.0f; // from the camera
        bool ground = false;   // large enough to be drawn after what stands on it
        float top = 0.0f;      // highest point (world y)
        bool shadow = false;   // a shadow caster: its lit copy, if any, is drawn again
    };
    MeshBatch::Range appendRange(const std::vector<Candidate>& candidates, const MeshDraw* firstDraw);
    void collectGroundTops(const std::vector<Candidate>& opaque, glm::vec3 cameraPosition);
    static std::size_t meshIndex(Primitive primitive, Detail detail);
    const MeshData& mesh(Primitive primitive, Detail detail) const;
    void setLitUniforms(const SceneFrame& frame) const;
    void drawRange(const MeshBatch::Range& range) const;
    static PassCount count(const MeshBatch::Range& range);

    std::array<MeshData, kPrimitiveCount * MeshBuilder::kDetailCount> meshes_; // per primitive, each detail
    GlProgram lit_;
    GlProgram depth_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    MeshBatch batch_;
    // Per draw of the frame, where the vertices of its lit copy start in the batch, and in which
    // detail: a shadow caster in view draws from them unless they are the fine mesh.
    struct Copy {
        std::uint32_t firstVertex;
        Detail detail;
    };
    std::vector<Copy> copies_;
    MeshBatch::Range opaqueRange_, blendedRange_, shadowRange_;
    std::vector<SkyFace> groundTops_;
    int visible_ = 0;
};

} // namespace wr
