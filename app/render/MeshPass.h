#pragma once
// Draws the frame's meshes, instanced by primitive: the shadow casters into the light's depth map,
// the opaque meshes lit (wrapped Lambert, soft specular, hemisphere ambient, filtered shadow
// lookups, fog toward the horizon), then the blended ones from back to front.
#include <array>
#include <memory>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/RenderStats.h"
#include "app/render/GlProgram.h"
#include "app/render/GpuMesh.h"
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

    // Sorts the meshes that the camera (or, for shadow casters, the light) can see into instance
    // runs and uploads them.
    void prepare(const std::vector<MeshDraw>& meshes, const CameraMatrices& camera,
                 const glm::mat4& lightViewProjection, float viewportHeight);
    int visibleCount() const { return visible_; }
    bool hasShadowCasters() const { return !shadowRuns_.empty(); }
    // Opaque faces that hide what lies behind them wherever they project (see SkyRows).
    const std::vector<SkyFace>& groundTops() const { return groundTops_; }
    void drawShadowCasters(const glm::mat4& lightViewProjection) const;
    void drawOpaque(const SceneFrame& frame) const;
    void drawBlended(const SceneFrame& frame) const;
    PassCount shadowCount() const { return count(shadowRuns_); }
    PassCount opaqueCount() const { return count(opaqueRuns_); }
    PassCount blendedCount() const { return count(blendedRuns_); }

private:
    using Detail = MeshBuilder::Detail;
    struct Run {
        Primitive primitive = Primitive::Box;
        Detail detail = Detail::Fine;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct Candidate {
        const MeshDraw* draw = nullptr;
        Detail detail = Detail::Fine;
        float distance = 0.0f; // from the camera
        bool ground = false;   // large enough to be drawn after what stands on it
    };
    // Appends the candidates in their order, starting a new run whenever the mesh changes.
    void appendRuns(const std::vector<Candidate>& candidates, std::vector<Run>& runs);
    void appendInstance(const MeshDraw& draw);
    void collectGroundTops(const std::vector<Candidate>& opaque, glm::vec3 cameraPosition);
    const GpuMesh& mesh(Primitive primitive, Detail detail) const;
    void setLitUniforms(const SceneFrame& frame) const;
    void drawRuns(const std::vector<Run>& runs) const;
    PassCount count(const std::vector<Run>& runs) const;

    GLuint instanceBuffer_ = 0;
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount * 2> meshes_; // fine, coarse per primitive
    GlProgram lit_;
    GlProgram depth_;
    std::vector<MeshInstance> instances_;
    std::vector<Run> opaqueRuns_;
    std::vector<Run> blendedRuns_;
    std::vector<Run> shadowRuns_;
    std::vector<SkyFace> groundTops_;
    int visible_ = 0;
};

} // namespace wr
