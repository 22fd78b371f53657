#pragma once
// Text standing in the world (the big letters of the pickups): distance-field glyph quads with an
// optional outline, depth-tested against the meshes, fogged like them, far texts first.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/RenderStats.h"
#include "app/render/SceneFrame.h"

namespace wr {

class WorldTextPass {
public:
    WorldTextPass();
    ~WorldTextPass();
    WorldTextPass(const WorldTextPass&) = delete;
    WorldTextPass& operator=(const WorldTextPass&) = delete;

    const std::string& error() const { return program_.error(); }
    // Lays the texts out (adding glyphs to the atlas); call before the atlas texture is synced.
    void prepare(const std::vector<WorldText>& texts, const CameraMatrices& camera, GlyphAtlas& atlas);
    PassCount count() const {
        const int vertices = static_cast<int>(vertices_.size());
        return {vertices > 0 ? 1 : 0, vertices / 6, vertices / 3, vertices};
    }
    void draw(const SceneFrame& frame, GLuint glyphTexture) const;

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 texel;
        glm::u8vec4 color;
        glm::u8vec4 outline;
        float outlineWidth; // in distance-field value units
    };
    void append(const WorldText& text, const CameraMatrices& camera, GlyphAtlas& atlas);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace wr
