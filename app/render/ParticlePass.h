#pragma once
// ParticleDraw bursts: one camera-facing quad per particle (soft round or square), blended over the
// scene, depth-tested but not written.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"
#include "app/render/RenderStats.h"
#include "app/render/SceneFrame.h"

namespace wr {

class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    const std::string& error() const { return program_.error(); }
    void draw(const SceneFrame& frame, const std::vector<ParticleDraw>& particles);
    // What the last draw sent.
    PassCount count() const {
        const int n = static_cast<int>(instances_.size());
        return {n > 0 ? 1 : 0, n, 2 * n, 4 * n};
    }

private:
    struct Instance {
        glm::vec4 positionSize;
        glm::u8vec4 color;
        float shape; // 0 round, 1 square
    };

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<Instance> instances_;
};

} // namespace wr
