/*
 * Rebuilds a DrawList from the world's components and UI elements. fill() resets the list, copies
 * the camera, the ambient light and the sky colours, walks the components in frame order to append
 * meshes, texts and particles, then walks the UI elements. The helpers share no state but the list
 * they are handed, so the order inside fill() carries the dependencies: the light is reset before
 * addSceneLook() writes its ambient part, and addLight() later sets other fields of it one by one.
 * UI quads and texts go into one sequence, in drawing order.
 */
#include "app/render/SceneDrawList.h"

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Particles.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/ExactType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/world/World.h"

namespace wr {

namespace {

glm::vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 toVec3(const Color& c) { return {c.r, c.g, c.b}; }
UiRect toUiRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The switch has no default, so a compiler with enum warnings on can point out a Mesh value added
// later; the return after it covers a value outside the enum.
Primitive primitiveOf(Mesh mesh) {
    switch (mesh) {
    case Mesh::Box: return Primitive::Box;
    case Mesh::Sphere: return Primitive::Sphere;
    case Mesh::Cylinder: return Primitive::Cylinder;
    case Mesh::Capsule: return Primitive::Capsule;
    case Mesh::Plane: return Primitive::Plane;
    }
    return Primitive::Box;
}

void addMesh(MeshRenderer& renderer, DrawList& list) {
    MeshDraw draw;
    draw.primitive = primitiveOf(renderer.mesh);
    draw.model = renderer.object().localToWorld();
    draw.color = toVec4(renderer.color);
    draw.castShadow = renderer.castShadows;
    // Without a material the renderer's own colour stands alone. With one the two multiply per
    // channel, so red 0.5 on the renderer and 0.5 on the material draw as 0.25, and the white
    // fallback leaves the colour as it was.
    if (const Material* material = renderer.drawnMaterial()) {
        draw.color *= toVec4(material->color("_Color", Color{1, 1, 1, 1}));
        if (material->shader == "Unlit") draw.emissive = 1.0f;
    }
    list.meshes.push_back(draw);
}

void addTextMesh(const TextMesh& mesh, DrawList& list) {
    if (mesh.text.empty()) return;
    WorldText text;
    text.text = mesh.text;
    text.model = mesh.object().localToWorld();
    text.faceCamera = mesh.billboard;
    text.size = mesh.characterSize;
    text.color = toVec4(mesh.color);
    text.outlineColor = toVec4(mesh.outlineColor);
    list.texts.push_back(text);
}

void addParticles(const ParticleSystem& system, DrawList& list) {
    std::vector<BurstParticle> burst;
    particlePositions(system, burst);
    for (const BurstParticle& p : burst)
        list.particles.push_back(
            {p.position, toVec4(p.color), p.size, system.randomColors ? ParticleLook::Square : ParticleLook::Round});
}

// Writes single fields instead of a whole new RenderLight, because the ambient colours already
// stored in list.light must survive.
void addLight(const Light& light, DrawList& list) {
    list.light.direction = light.object().forward();
    list.light.color = toVec3(light.color);
    // A scene intensity of 1.2 becomes 0.6 here. The sky pass multiplies the sun's colour by this
    // same value, so the scale affects the sun's glow too.
    list.light.intensity = light.intensity * SceneDrawList::kSunPerIntensity;
    if (!light.shadows) list.light.shadowStrength = 0.0f;
}

// Product of the UI scales from the element up to its canvas, for sizes that are not rectangles.
float uiScale(const Object& element) {
    float scale = 1.0f;
    // The walk ends at the object holding the Canvas, whose own scale is left out, or at the root
    // if there is no canvas. An element of scale 2 in a parent of scale 1.5 gives 3.
    for (const Object* o = &element; o && !o->getComponent<Canvas>(); o = o->parent())
        if (const UIRect* r = o->getComponent<UIRect>()) scale *= r->scale;
    return scale;
}

// The nearest enabled button of the element or its ancestors (an icon on a button presses with it).
const Button* owningButton(const Object& element) {
    // A disabled button does not stop the search, so an enabled one further up can still own the
    // element. The canvas object itself is not looked at.
    for (const Object* o = &element; o && !o->getComponent<Canvas>(); o = o->parent())
        if (const Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// FillMethod::None also lands on Horizontal; addUiElement() gives such images a fill amount of 1,
// so the direction has no effect on them.
UiFill fillOf(FillMethod method) {
    switch (method) {
    case FillMethod::Vertical: return UiFill::Vertical;
    case FillMethod::Radial: return UiFill::Radial360;
    default: return UiFill::Horizontal;
    }
}

UiTextAlign alignOf(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return UiTextAlign::Left;
    case TextAlign::Right: return UiTextAlign::Right;
    default: return UiTextAlign::Center;
    }
}

} // namespace

void SceneDrawList::fill(World& world, DrawList& list) {
    list.camera.reset();
    list.meshes.clear();
    list.texts.clear();
    list.particles.clear();
    list.ui.clear();
    // Starting from defaults keeps last frame's light from lingering when the light component is
    // gone, and undoes the zero shadow strength that addLight() may have stored.
    list.light = RenderLight{};
    list.time = static_cast<float>(world.time().unscaledTime);

    // With no active camera the list's camera stays empty and addComponent() appends nothing, yet
    // the light, sky colours and UI are still filled in.
    if (const Camera* camera = activeCamera(world)) {
        RenderCamera view;
        view.position = camera->object().position();
        view.rotation = camera->object().rotation();
        view.fovY = camera->fieldOfView;
        view.nearClip = camera->nearClip;
        view.farClip = camera->farClip;
        list.camera = view;
    }
    // Must follow the reset of list.light, which would otherwise wipe the ambient colours written
    // here.
    addSceneLook(world, list);

    bool lightFound = false;
    for (Component* component : world.frameOrder()) {
        if (!component->isActiveAndEnabled() || component->isDestroyed()) continue;
        // The first usable light in frame order wins. A later one falls through to addComponent(),
        // which has no branch for lights and so ignores it.
        if (const Light* light = exactly<Light>(*component); light && !lightFound) {
            addLight(*light, list);
            lightFound = true;
            continue;
        }
        addComponent(*component, list.camera ? &*list.camera : nullptr, list);
    }
    for (Object* element : world.ui().elementsInDrawOrder()) addUiElement(*element, list);
}

void SceneDrawList::addComponent(Component& component, const RenderCamera* camera, DrawList& list) {
    if (!camera) return; // nothing in the world is seen without a camera
    if (auto* renderer = exactly<MeshRenderer>(component)) addMesh(*renderer, list);
    else if (auto* text = exactly<TextMesh>(component)) addTextMesh(*text, list);
    else if (auto* particles = exactly<ParticleSystem>(component)) addParticles(*particles, list);
}

// Sets the ambient light and the default sky first, then overrides the sky colours from the
// material, so both early returns leave a complete look behind.
void SceneDrawList::addSceneLook(World& world, DrawList& list) {
    const SceneSettings& settings = world.sceneSettings();
    glm::vec3 ambient = toVec3(settings.ambientLight);
    // An ambient channel of 0.4 gives 0.58 from above and 0.42 from below, so upward faces get the
    // brighter share.
    list.light.ambientSky = ambient * kAmbientSkyScale;
    list.light.ambientGround = ambient * kAmbientGroundScale;
    list.sky = SkyColors{};
    list.background = Background::Sky;
    if (settings.skyMaterial.empty()) return;
    const Material* sky = world.materials().get(settings.skyMaterial).get();
    if (!sky) return;
    // The current default is passed as the fallback, so a material that sets just some of the
    // colours keeps the default for the others.
    list.sky.top = toVec3(sky->color("_TopColor", Color{list.sky.top.x, list.sky.top.y, list.sky.top.z, 1}));
    list.sky.horizon =
        toVec3(sky->color("_HorizonColor", Color{list.sky.horizon.x, list.sky.horizon.y, list.sky.horizon.z, 1}));
    list.sky.bottom =
        toVec3(sky->color("_BottomColor", Color{list.sky.bottom.x, list.sky.bottom.y, list.sky.bottom.z, 1}));
    list.sky.tint = toVec3(sky->color("_Tint", Color{1, 1, 1, 1}));
}

// Appends one element's parts from back to front: image, slider, input field, label. An element
// can carry several of these, and a label on the same object as an image lands on top of it.
void SceneDrawList::addUiElement(Object& element, DrawList& list) {
    const UIRect* layout = element.getComponent<UIRect>();
    if (!layout) return;
    UiRect rect = toUiRect(layout->canvasRect());
    // The canvas rectangle is used as it comes; this factor is for corner radii, paddings and font
    // sizes, which are stored in the element's own units.
    float scale = uiScale(element);
    const Button* button = owningButton(element);
    bool pressed = button && button->pressed && button->interactable;
    // Multiplied into the colours of images and labels under a button that is not interactable:
    // white turns to 0.78 grey at 0.6 opacity. Sliders and input fields do not use it.
    glm::vec4 dim = button && !button->interactable ? glm::vec4(0.78f, 0.78f, 0.78f, 0.6f) : glm::vec4(1.0f);

    if (const Image* image = element.getComponent<Image>(); image && image->isActiveAndEnabled()) {
        UiQuad quad;
        quad.rect = rect;
        quad.sprite = image->sprite;
        quad.color = toVec4(image->color) * dim;
        quad.cornerRadius = image->cornerRadius * scale;
        quad.fillAmount = image->fillMethod == FillMethod::None ? 1.0f : image->fillAmount; // None: whole image
        quad.fillMethod = fillOf(image->fillMethod);
        quad.pressed = pressed;
        // Compares pointers so that just the image on the button's own object gets the raised
        // look; an icon below it shares the pressed state and the dimming but stays flat.
        if (button && button->object().getComponent<Image>() == image) {
            quad.bevel = 0.7f; // buttons get a glossy face and a shadow so they read as pressable
            quad.dropShadow = true;
        }
        list.ui.push_back(quad);
    }
    if (const Slider* slider = element.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
        // The track takes the middle 40% of the height: in a slider 50 high it is 20 high and
        // starts 15 below the top, with a radius of 10 for fully rounded ends.
        float trackHeight = rect.height * 0.4f;
        UiQuad track;
        track.rect = {rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width, trackHeight};
        track.cornerRadius = trackHeight * 0.5f;
        track.color = toVec4(slider->backgroundColor);
        list.ui.push_back(track);
        // Copied from the track so both share rectangle and corner radius; the fill amount, not a
        // narrower rectangle, shows the value.
        UiQuad fill = track;
        fill.color = toVec4(slider->fillColor);
        fill.fillAmount = slider->normalizedValue();
        fill.bevel = 0.5f;
        list.ui.push_back(fill);
        UiQuad handle;
        // The handle is a square as high as the slider, centred on the value. At 0.25 of a slider
        // 200 wide and 40 high it spans 30 to 70 from the left edge; at 0 and 1 half of it reaches
        // past the slider's end.
        float x = rect.x + rect.width * slider->normalizedValue();
        handle.rect = {x - rect.height * 0.5f, rect.y, rect.height, rect.height};
        handle.sprite = "Circle";
        handle.dropShadow = true;
        list.ui.push_back(handle);
    }
    if (const InputField* field = element.getComponent<InputField>(); field && field->isActiveAndEnabled()) {
        // A field with an Image component relies on that for its background; a plain white box is
        // added just when there is none.
        if (!element.getComponent<Image>()) {
            UiQuad box;
            box.rect = rect;
            box.cornerRadius = std::min(rect.height * 0.3f, 24.0f * scale);
            box.color = {1.0f, 1.0f, 1.0f, 1.0f};
            list.ui.push_back(box);
        }
        float padding = std::min(rect.height * 0.3f, 28.0f * scale);
        UiText text;
        // The padding comes off both sides, and the clamp keeps a very narrow field from getting a
        // negative text width.
        text.rect = {rect.x + padding, rect.y, std::max(rect.width - 2.0f * padding, 0.0f), rect.height};
        bool empty = field->text.empty();
        // Focusing an empty field hides the placeholder at once, leaving the caret alone at
        // position 0. The weight and colour below depend on emptiness alone.
        text.text = empty && !field->focused ? field->placeholder : field->text;
        text.font = empty ? FontStyle::Regular : FontStyle::Bold;
        text.fontSize = rect.height * 0.5f;
        text.color = empty ? glm::vec4(0.55f, 0.55f, 0.6f, 1.0f) : glm::vec4(0.15f, 0.15f, 0.22f, 1.0f);
        text.align = UiTextAlign::Left;
        text.wrap = false;
        text.shrinkToFit = true;
        if (field->focused) text.caret = static_cast<int>(field->text.size());
        list.ui.push_back(text);
    }
    if (const Text* label = element.getComponent<Text>();
        label && label->isActiveAndEnabled() && !label->text.empty()) {
        UiText text;
        text.rect = rect;
        text.text = label->text;
        text.fontSize = label->fontSize * scale;
        text.font = label->bold ? FontStyle::Bold : FontStyle::Regular;
        text.color = toVec4(label->color) * dim;
        if (label->outline) {
            text.outlineColor = toVec4(label->outlineColor) * dim;
            // The outline grows with the scaled font but stays at least 2 wide: size 50 gives 4,
            // while size 20 would give 1.6 and is raised to 2.
            text.outlineWidth = std::max(2.0f, text.fontSize * 0.08f);
        }
        text.align = alignOf(label->align);
        text.pressed = pressed;
        list.ui.push_back(text);
    }
}

} // namespace wr
