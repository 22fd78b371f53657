/*
 * Turns sprite names into a texture and a UV rectangle, creating each on first request. find()
 * answers from its cache or else has a built-in sprite painted into a cell of one shared atlas, or
 * a PNG loaded into a texture of its own. Both routes build their mip levels on the CPU with
 * halve(). Failures yield an empty SpriteRef, which is cached like a success. The library owns the
 * textures, so the references it hands out are valid only while it lives.
 */
#include "app/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include <stb_image.h>

#include "app/render/SpritePainter.h"

namespace wr {

namespace {
constexpr int kCellMargin = (SpriteLibrary::kCellSize - SpriteLibrary::kSpriteSize) / 2;

// Acts on the texture bound at the moment. maxLevel must be the last level uploaded, since GL
// treats a mipmapped texture with levels lacking below its maximum as incomplete.
void setMipmapFilters(int maxLevel) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
}

// The next mip level: each pixel averages a 2 x 2 block (edge pixels repeat on odd sizes).
SpriteImage halve(const SpriteImage& image) {
    SpriteImage half;
    half.width = std::max(image.width / 2, 1);
    half.height = std::max(image.height / 2, 1);
    half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
    // The clamp matters once a side has shrunk to 1 pixel: halving a 1 x 4 image reads column 0
    // twice, so that the average still has four samples.
    auto at = [&image](int x, int y, int c) {
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                            static_cast<std::size_t>(x)) *
                                               4 +
                                           static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: a sum of 10 gives 3, not 2. Plain truncation would
                // darken the image a little at each level.
                half.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half.width) +
                           static_cast<std::size_t>(x)) *
                              4 +
                          static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return half;
}

// Counts down to 1 x 1 by the longer side: 300 x 100 gives 9 levels, 300, 150, 75, 37, 18, 9, 4, 2
// and 1 wide.
int levelCount(int width, int height) {
    int levels = 1;
    while ((width >> levels) > 0 || (height >> levels) > 0) ++levels;
    return levels;
}
} // namespace

SpriteLibrary::SpriteLibrary(std::string folder, RenderErrorSink errors)
    : folder_(std::move(folder)), errors_(std::move(errors)) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Uploading zeros makes unused cells and margins transparent instead of undefined. The buffer
    // fits level 0, so the smaller levels can read from it too.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    for (int level = 0; level < kAtlasLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, kAtlasSize >> level, kAtlasSize >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, clear.data());
    setMipmapFilters(kAtlasLevels - 1);
}

SpriteLibrary::~SpriteLibrary() {
    glDeleteTextures(1, &atlas_);
    if (!fileTextures_.empty()) glDeleteTextures(static_cast<GLsizei>(fileTextures_.size()), fileTextures_.data());
}

SpriteRef SpriteLibrary::find(const std::string& name) {
    if (name.empty() || name == "RoundedRect") return {};
    auto found = cache_.find(name);
    if (found != cache_.end()) return found->second;
    SpriteRef sprite = SpritePainter::isBuiltIn(name) ? paintBuiltIn(name) : loadFile(name);
    // Empty results are stored as well, so a missing file is tried and reported once, not on each
    // request. A file added later under that name is not picked up.
    cache_.emplace(name, sprite);
    return sprite;
}

SpriteRef SpriteLibrary::paintBuiltIn(const std::string& name) {
    constexpr int cellsPerRow = kAtlasSize / kCellSize;
    // Cells are handed out in order and not given back, so this limits how many built-in sprites
    // one library can paint in its lifetime.
    if (nextCell_ >= cellsPerRow * cellsPerRow) {
        errors_("sprite " + name + ": the built-in sprite atlas is full; drawing a rounded rectangle instead");
        return {};
    }
    const int size = kSpriteSize;
    auto image = SpritePainter::paint(name, size);
    if (!image) return {};
    // Cells fill row by row: with 8 per row, cell 10 would be column 2 of row 1. A failed paint
    // returns before this, so it uses up no cell.
    int x = (nextCell_ % cellsPerRow) * kCellSize + kCellMargin;
    int y = (nextCell_ / cellsPerRow) * kCellSize + kCellMargin;
    ++nextCell_;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    SpriteImage level = std::move(*image);
    // Shifting the position lands exactly on the halved sprite only while x and y are multiples of
    // 2^k. The cell size, margin and level count must keep to that, or the smaller levels drift
    // from the UV rectangle.
    for (int k = 0; k < kAtlasLevels; ++k) {
        if (k > 0) level = halve(level);
        glTexSubImage2D(GL_TEXTURE_2D, k, x >> k, y >> k, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        level.rgba.data());
    }
    // Half a texel inside the cell, so bilinear filtering never reads the margin.
    float inv = 1.0f / static_cast<float>(kAtlasSize);
    // Ordered left, top, right, bottom. For instance, 64 texels starting at 16 in an atlas of 1024
    // would span 16.5/1024 to 79.5/1024.
    return {atlas_, glm::vec4(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                              static_cast<float>(x + size) - 0.5f, static_cast<float>(y + size) - 0.5f) *
                        inv};
}

bool SpriteLibrary::safeName(const std::string& name) {
    std::filesystem::path path(name);
    // Backslashes are refused on all platforms, because outside Windows the path is not split at
    // them and the loop below would miss a ".." next to one. Subfolders with forward slashes pass.
    if (path.is_absolute() || name.find('\\') != std::string::npos) return false;
    for (const auto& part : path)
        if (part == ".." || part == ".") return false;
    return true;
}

SpriteRef SpriteLibrary::loadFile(const std::string& name) {
    if (!safeName(name)) {
        errors_("sprite name " + name + " is refused: it must name a file inside " + folder_ +
                "; drawing a rounded rectangle instead");
        return {};
    }
    std::string path = folder_ + "/" + name + ".png";
    int width = 0, height = 0, channels = 0;
    // Asks for four channels whatever the file holds, so an image without alpha comes out opaque
    // and the size arithmetic below holds.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        errors_("sprite " + name + ": " + path + " could not be loaded (" + stbi_failure_reason() +
                "); drawing a rounded rectangle instead");
        return {};
    }
    SpriteImage level;
    level.width = width;
    level.height = height;
    level.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    // Colour 200 at alpha 128 becomes 100. This has to happen before halving, so that the hidden
    // colour of transparent pixels does not bleed into the smaller levels.
    for (std::size_t i = 0; i < level.rgba.size(); i += 4) // the UI blends premultiplied colours
        for (std::size_t c = 0; c < 3; ++c)
            level.rgba[i + c] = static_cast<std::uint8_t>((level.rgba[i + c] * level.rgba[i + 3] + 127) / 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int levels = levelCount(width, height);
    for (int k = 0; k < levels; ++k) {
        if (k > 0) level = halve(level);
        glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
    }
    // Puts back GL's default, as the setting is global and would carry over to later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    setMipmapFilters(levels - 1);
    // Recorded for the destructor, which is where file textures are deleted.
    fileTextures_.push_back(texture);
    // The full range needs no half-texel inset: the texture has no neighbours, and lookups clamp
    // to its edge.
    return {texture, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)};
}

} // namespace wr
