#pragma once
// Paints the built-in sprites (names listed in DrawList.h) into RGBA images on the CPU, from
// distance functions, so the game looks finished without art files. Colours are premultiplied by
// alpha. Coin and Gem carry their own colours; the other sprites are white so a tint colours them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wr {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // premultiplied, rows top to bottom
};

class SpritePainter {
public:
    static bool isBuiltIn(std::string_view name);
    // Square image of `size` pixels; nothing for an unknown name or "RoundedRect" (drawn by shader).
    static std::optional<SpriteImage> paint(std::string_view name, int size);
};

} // namespace wr
