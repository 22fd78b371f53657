#pragma once
// Finds sprites by name for the UI. Built-in sprites are painted on first use into one mipmapped
// atlas texture (16 cells of 256 pixels); other names load <folder>/<name>.png once. A name that is
// neither, or that points outside the folder, is reported once and drawn as a rounded rectangle.
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "app/render/RenderErrorSink.h"
#include "app/render/SpriteRef.h"

namespace wr {

class SpriteLibrary {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kCellSize = 256;

    SpriteLibrary(std::string folder, RenderErrorSink errors);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    SpriteRef find(const std::string& name);
    // Rebuilds the atlas mipmaps once after sprites were added this frame.
    void finishUploads();

private:
    SpriteRef paintBuiltIn(const std::string& name);
    SpriteRef loadFile(const std::string& name);
    static bool safeName(const std::string& name);

    std::string folder_;
    RenderErrorSink errors_;
    std::unordered_map<std::string, SpriteRef> cache_;
    GLuint atlas_ = 0;
    int nextCell_ = 0;
    bool atlasChanged_ = false;
    std::vector<GLuint> fileTextures_;
};

} // namespace wr
