#pragma once
// The background: a gradient by view elevation (top, horizon, bottom, times the tint) with a soft
// glow around the sun. Drawn after the opaque meshes at the far plane, so only uncovered pixels pay.
#include "app/render/GlProgram.h"
#include "app/render/SceneFrame.h"

namespace wr {

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }
    void draw(const SceneFrame& frame, const SkyColors& sky) const;

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

} // namespace wr
