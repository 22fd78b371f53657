#pragma once
// A shared material asset: named colour and texture properties and texture offsets. Every
// renderer using the same material name shares one instance, so a change shows on all of them.
#include <map>
#include <string>

#include "platform/scene/Math.h"

namespace wr {

class Material {
public:
    std::string name;
    std::string shader = "Lit";  // "Lit", "Unlit", "Sky", "Water"
    std::map<std::string, Color, std::less<>> colors;       // "_Color", "_Tint", "_TopColor" ...
    std::map<std::string, std::string, std::less<>> textures;  // "_MainTex" -> texture name
    std::map<std::string, Vec2, std::less<>> offsets;         // texture offsets by property

    Color color(std::string_view prop, Color def = {}) const;
    void setColor(std::string_view prop, Color c);
    Vec2 textureOffset(std::string_view prop) const;
    void setTextureOffset(std::string_view prop, Vec2 offset);
    std::string texture(std::string_view prop) const;  // "" when unset
    void setTexture(std::string_view prop, std::string textureName);
    bool hasProperty(std::string_view prop) const;
};

} // namespace wr
