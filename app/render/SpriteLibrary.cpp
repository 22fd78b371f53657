#include "app/render/SpriteLibrary.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <stb_image.h>

#include "app/render/SpritePainter.h"

namespace wr {

namespace {
constexpr int kCellMargin = 8; // keeps mip levels of neighbouring cells apart

void setMipmapFilters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
} // namespace

SpriteLibrary::SpriteLibrary(std::string folder, RenderErrorSink errors)
    : folder_(std::move(folder)), errors_(std::move(errors)) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    setMipmapFilters();
    glGenerateMipmap(GL_TEXTURE_2D);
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
    cache_.emplace(name, sprite);
    return sprite;
}

SpriteRef SpriteLibrary::paintBuiltIn(const std::string& name) {
    constexpr int cellsPerRow = kAtlasSize / kCellSize;
    if (nextCell_ >= cellsPerRow * cellsPerRow) {
        errors_("sprite " + name + ": the built-in sprite atlas is full; drawing a rounded rectangle instead");
        return {};
    }
    int size = kCellSize - 2 * kCellMargin;
    auto image = SpritePainter::paint(name, size);
    if (!image) return {};
    int x = (nextCell_ % cellsPerRow) * kCellSize + kCellMargin;
    int y = (nextCell_ / cellsPerRow) * kCellSize + kCellMargin;
    ++nextCell_;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, size, size, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
    atlasChanged_ = true;
    // Half a texel inside the cell, so bilinear filtering never reads the margin.
    float inv = 1.0f / static_cast<float>(kAtlasSize);
    return {atlas_, glm::vec4(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                              static_cast<float>(x + size) - 0.5f, static_cast<float>(y + size) - 0.5f) * inv};
}

bool SpriteLibrary::safeName(const std::string& name) {
    std::filesystem::path path(name);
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
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        errors_("sprite " + name + ": " + path + " could not be loaded (" + stbi_failure_reason() +
                "); drawing a rounded rectangle instead");
        return {};
    }
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) // the UI blends premultiplied colours
        for (int c = 0; c < 3; ++c)
            pixels[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<stbi_uc>((pixels[i * 4 + static_cast<std::size_t>(c)] * pixels[i * 4 + 3] + 127) / 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    setMipmapFilters();
    glGenerateMipmap(GL_TEXTURE_2D);
    stbi_image_free(pixels);
    fileTextures_.push_back(texture);
    return {texture, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)};
}

void SpriteLibrary::finishUploads() {
    if (!atlasChanged_) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glGenerateMipmap(GL_TEXTURE_2D);
    atlasChanged_ = false;
}

} // namespace wr
