#pragma once
// One frame to draw, as plain data. The scene side fills it each frame; headless tests build one by
// hand. Nothing here touches OpenGL.
//
// World coordinates follow the engine: right = +x, up = +y, forward = +z (left-handed). The caller
// passes the camera as a world position, a rotation and lens values; the renderer builds the view
// and projection matrices itself (see CameraMatrices.h), so the handedness flip lives in one place.
// A camera with the identity rotation looks along +z with +x to the right of the image and +y up.
//
// Primitive sizes (before the model matrix), centred on the local origin:
//   Box       1 x 1 x 1 cube
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2, axis along y
//   Capsule   diameter 1, height 2 including the round ends, axis along y
//   Plane     10 x 10 on the x-z plane, facing +y, one-sided
//
// UI items are laid out in a reference canvas of 1080 x 1920 pixels, origin at the top-left, y down.
// The renderer scales that canvas uniformly to fit the framebuffer and centres it (see UiScaler.h);
// on a window of another shape the visible canvas extends past 0..1080 or 0..1920.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The engine's math header builds glm with x/y/z/w members only; match it wherever this header is
// seen first, so both sides use one definition of the vector types.
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

enum class Primitive : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane };
inline constexpr int kPrimitiveCount = 5;

enum class FontStyle : std::uint8_t { Bold, Regular };

struct RenderCamera {
    glm::vec3 position{0.0f, 3.0f, -6.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // (w, x, y, z); identity looks along +z
    float fovY = 60.0f;                         // vertical field of view, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

// Background gradient by view elevation: top at the zenith, horizon at eye level, bottom below.
// Tint multiplies all three (the scene's sky material colour). The fog fades toward horizon * tint.
struct SkyColors {
    glm::vec3 top{0.26f, 0.55f, 0.95f};
    glm::vec3 horizon{0.78f, 0.91f, 1.0f};
    glm::vec3 bottom{0.55f, 0.70f, 0.85f};
    glm::vec3 tint{1.0f, 1.0f, 1.0f};
};

struct RenderLight {
    glm::vec3 direction{-0.35f, -1.0f, 0.45f}; // the way the light travels (from the sun down)
    glm::vec3 color{1.0f, 0.97f, 0.90f};
    float intensity = 0.6f;
    glm::vec3 ambientSky{0.56f, 0.60f, 0.70f};    // hemisphere ambient from above
    glm::vec3 ambientGround{0.46f, 0.43f, 0.42f}; // and from below
    float shadowStrength = 0.6f;                  // 0 = no shadows, 1 = black shadows
    float shadowDistance = 45.0f;                 // shadows are drawn this far in front of the camera
};

struct FogSettings {
    float start = 45.0f; // metres from the camera
    float end = 180.0f;
    float maxAmount = 0.65f; // 0 turns the fog off
};

struct MeshDraw {
    Primitive primitive = Primitive::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f}; // alpha < 1 draws it blended, after the opaque meshes
    float emissive = 0.0f; // 0 = fully lit, 1 = flat colour ignoring light and shadow
    bool castShadow = true;
};

// Text in the world, lying in its local x-y plane, reading along +x with +y up, seen from its -z
// side (from a camera behind it that looks along +z). A single line is centred on the local origin
// by its capital letters, so a letter sits in the middle of its pickup. With faceCamera only the
// translation and scale of the model are used and the text turns to face the camera.
struct WorldText {
    std::string text;
    glm::mat4 model{1.0f};
    bool faceCamera = false;
    float size = 1.0f; // height of a capital letter, world units
    FontStyle font = FontStyle::Bold;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.08f; // fraction of size
};

enum class ParticleLook : std::uint8_t { Round, Square };

struct ParticleDraw {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.2f; // world units, edge length of the quad that always faces the camera
    ParticleLook shape = ParticleLook::Round;
};

struct UiRect {
    float x = 0.0f; // reference pixels, top-left origin
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// How a fill amount below 1 hides part of an image. Horizontal keeps the left part (the right part
// with fillFromEnd), Vertical the bottom part (the top part with fillFromEnd), Radial360 a clockwise
// sector starting at the top (counter-clockwise with fillFromEnd).
enum class UiFill : std::uint8_t { Horizontal, Vertical, Radial360 };

// An image. Built-in sprites, drawn without art: "RoundedRect" (the default: a rectangle whose
// corners are rounded by cornerRadius), "Circle", "Coin", "Gem", "Pause", "Play", "Star", "Lock",
// "Heart", "Arrow", "Check", "Cross", "Glow". Coin and Gem have their own colours, the others are
// white shapes; color multiplies them. Any other name is loaded from <assets>/Sprites/<name>.png.
struct UiQuad {
    UiRect rect;
    glm::vec4 color{1.0f};
    std::string sprite = "RoundedRect";
    float fillAmount = 1.0f;
    UiFill fillMethod = UiFill::Horizontal;
    bool fillFromEnd = false;
    float cornerRadius = 0.0f; // reference pixels, RoundedRect only
    float bevel = 0.0f;        // 0..1: lighter top, darker bottom, for a glossy button face
    bool dropShadow = false;   // a soft shadow below the quad
    bool pressed = false;      // darkened and shrunk about its centre
};

enum class UiTextAlign : std::uint8_t { Left, Center, Right };
enum class UiVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct UiText {
    UiRect rect;
    std::string text;       // UTF-8; "\n" starts a new line
    float fontSize = 48.0f; // em size in reference pixels
    FontStyle font = FontStyle::Bold;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f; // reference pixels
    UiTextAlign align = UiTextAlign::Center;
    UiVerticalAlign verticalAlign = UiVerticalAlign::Middle;
    bool wrap = true;         // break lines at spaces to fit the rect width
    bool shrinkToFit = false; // scale the font down until the text fits the rect
    int caret = -1;           // >= 0: a blinking caret before this byte offset (text fields)
    bool pressed = false;     // shrunk about its centre, like a pressed button
};

struct UiItem {
    UiItem() = default;
    UiItem(UiQuad quad) : content(std::move(quad)) {} // NOLINT: implicit on purpose, ui.push_back(quad)
    UiItem(UiText text) : content(std::move(text)) {} // NOLINT

    std::variant<UiQuad, UiText> content;
    std::optional<UiRect> clip; // parts outside are not drawn (scroll views, masks)
    bool visible = true;
    float alpha = 1.0f; // multiplies the item's colours (a fading canvas group)
};

enum class Background : std::uint8_t { Sky, SolidColor };

struct DrawList {
    std::optional<RenderCamera> camera; // no camera: background and UI only
    Background background = Background::Sky;
    glm::vec3 clearColor{0.2f, 0.3f, 0.45f}; // Background::SolidColor
    SkyColors sky;
    RenderLight light;
    FogSettings fog;
    std::vector<MeshDraw> meshes;
    std::vector<WorldText> texts;
    std::vector<ParticleDraw> particles;
    std::vector<UiItem> ui; // in draw order, later items on top
    float time = 0.0f;      // seconds; drives the caret blink
};

} // namespace wr
