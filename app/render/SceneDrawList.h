#pragma once
// Fills a DrawList from the live scene, once per frame, for the Renderer.
//
// Reads: the active camera; the first active, enabled Light (direction = its forward axis; shadows
// on or off); the scene's ambient light and sky material (_TopColor, _HorizonColor, _BottomColor,
// _Tint); every active, enabled MeshRenderer (its colour times its material's _Color; the Unlit
// shader draws flat); TextMesh letters; the particles of playing ParticleSystems (confetti as
// squares); and the UI elements of the canvases in draw order: Image (sprite, colour, fill, corner
// radius; on a Button with bevel and drop shadow, pressed feedback, dimmed when not interactable),
// Text (bold or regular, outline, alignment, the elements' scale), Slider (track, fill, handle) and
// InputField (its text or placeholder, a caret while focused).
// Does not: textures and texture offsets of materials (water draws as its colour), masks.
#include "app/render/DrawList.h"

namespace wr {

class World;
class Object;
class Component;

class SceneDrawList {
public:
    // A scene light of intensity 1 drawn at this renderer's sun strength, and the scene's ambient
    // colour scaled for its hemisphere ambient; chosen so the game's scenes look as designed.
    static constexpr float kSunPerIntensity = 0.5f;
    static constexpr float kAmbientSkyScale = 1.45f;
    static constexpr float kAmbientGroundScale = 1.05f;

    // Replaces the contents of `list` (its vectors keep their capacity).
    static void fill(World& world, DrawList& list);

private:
    static void addComponent(Component& component, const RenderCamera* camera, DrawList& list);
    static void addSceneLook(World& world, DrawList& list);
    static void addUiElement(Object& element, DrawList& list);
};

} // namespace wr
