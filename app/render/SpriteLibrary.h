#pragma once
// Finds sprites by name for the UI. Built-in sprites are painted on first use into one mipmapped
// atlas texture (16 cells of 256 pixels); other names load <folder>/<name>.png once. A name that is
// neither, or that points outside the folder, is reported once and drawn as a rounded rectangle.
// Mipmaps are made on the CPU: the driver's mipmap generation would compile shaders at start-up.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/GlApi.h"

#include "app/render/RenderErrorSink.h"
#include "app/render/SpriteRef.h"

namespace wr {

class SpriteLibrary {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kCellSize = 256;
    static constexpr int kSpriteSize = 192; // painted size inside a cell; the rest keeps mip levels apart
    static constexpr int kAtlasLevels = 5;  // 192, 96, 48, 24, 12 pixels

    SpriteLibrary(std::string folder, RenderErrorSink errors);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    SpriteRef find(const std::string& name);
    GLuint atlasTexture() const { return atlas_; }

private:
    SpriteRef paintBuiltIn(const std::string& name);
    SpriteRef loadFile(const std::string& name);
    static bool safeName(const std::string& name);

    std::string folder_;
    RenderErrorSink errors_;
    std::unordered_map<std::string, SpriteRef> cache_;
    GLuint atlas_ = 0;
    int nextCell_ = 0;
    std::vector<GLuint> fileTextures_;
};

} // namespace wr
