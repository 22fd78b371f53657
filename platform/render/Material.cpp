/*
 * Stores material properties in three independent maps, so one name may have a colour, a texture
 * and an offset at once. The maps' transparent comparison lets a string_view be looked up without
 * building a std::string; a setter builds a key just for a new name. Getters return a fallback for
 * a missing name and add no entry.
 */
#include "platform/render/Material.h"

namespace wr {

Color Material::color(std::string_view prop, Color def) const {
    auto it = colors.find(prop);
    return it == colors.end() ? def : it->second;
}

void Material::setColor(std::string_view prop, Color c) {
    if (auto it = colors.find(prop); it != colors.end()) it->second = c;
    else colors.emplace(std::string(prop), c);
}

Vec2 Material::textureOffset(std::string_view prop) const {
    auto it = offsets.find(prop);
    return it == offsets.end() ? Vec2{0, 0} : it->second;
}

void Material::setTextureOffset(std::string_view prop, Vec2 offset) {
    if (auto it = offsets.find(prop); it != offsets.end()) it->second = offset;
    else offsets.emplace(std::string(prop), offset);
}

std::string Material::texture(std::string_view prop) const {
    auto it = textures.find(prop);
    return it == textures.end() ? std::string() : it->second;
}

void Material::setTexture(std::string_view prop, std::string textureName) {
    if (auto it = textures.find(prop); it != textures.end()) it->second = std::move(textureName);
    else textures.emplace(std::string(prop), std::move(textureName));
}

// A property explicitly set to its fallback value still counts, which the getters alone cannot
// show.
bool Material::hasProperty(std::string_view prop) const {
    return colors.count(prop) > 0 || textures.count(prop) > 0 || offsets.count(prop) > 0;
}

} // namespace wr
