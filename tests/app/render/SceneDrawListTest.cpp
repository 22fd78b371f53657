// The draw list taken from a live scene: the camera that draws, only what is active and enabled,
// the light, materials, and the UI elements with their button looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/render/SceneDrawList.h"
#include "platform/input/Input.h"
#include "platform/scene/Math.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

// Writes a small JSON scene to a test world, loads it, runs a frame and compares the draw list
// with what the scene says. The list shows the world as of the last fill, so a test that switches
// objects off or presses a button runs another frame and fills the same list again. World and list
// belong to the fixture, which GoogleTest creates anew for each test.
class SceneDrawListTest : public ::testing::Test {
protected:
    test::TestWorld tw;
    DrawList list;

    // Takes the scene's objects as JSON separated by commas, without the enclosing brackets, which
    // are added here. The Glow material is written for each scene, whether or not an object names
    // it. ASSERT_TRUE needs a function that returns void, so the result is left in list.
    void load(const std::string& objects) {
        tw.writeAsset("Materials/Glow.json", R"({"shader": "Unlit", "colors": {"_Color": [1, 0.5, 0.5]}})");
        tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [)" + objects + "]}");
        ASSERT_TRUE(tw.world->loadSceneNow("S"));
        // The UI tests compute their positions from this size: the canvas centre is (540, 960).
        tw.world->input().setScreenSize(1080, 1920);
        tw.frames(1);
        SceneDrawList::fill(*tw.world, list);
    }
    // Finds a draw by the translation in the fourth column of its model matrix, so objects under
    // test need places of their own. Returns null when none is there. The pointer leads into
    // list.meshes and must not be kept across another fill.
    const MeshDraw* meshAt(glm::vec3 position) const {
        auto it = std::find_if(list.meshes.begin(), list.meshes.end(), [&](const MeshDraw& m) {
            return glm::distance(glm::vec3(m.model[3]), position) < 1e-4f;
        });
        return it == list.meshes.end() ? nullptr : &*it;
    }
};

// The two cameras that must not draw have depths 5 and 9, above Main's 2, so a choice by depth
// alone would fail. Low is the fallback once Main is off. Three of the five renderers are ruled
// out, each for a different reason: inactive, disabled, or under an inactive parent.
const char* kWorld = R"(
    {"name": "Low", "position": [0, 3, -6], "components": [{"type": "Camera", "depth": 0}]},
    {"name": "Main", "position": [1, 2, 3], "rotation": [10, 20, 0],
     "components": [{"type": "Camera", "depth": 2, "fieldOfView": 70, "nearClip": 0.5, "farClip": 400}]},
    {"name": "Switched Off", "active": false, "components": [{"type": "Camera", "depth": 5}]},
    {"name": "Disabled", "components": [{"type": "Camera", "depth": 9, "enabled": false}]},
    {"name": "Sun", "rotation": [90, 0, 0],
     "components": [{"type": "Light", "intensity": 2, "shadows": false, "color": [1, 0.5, 0.25]}]},
    {"name": "Box", "position": [1, 0, 0], "scale": [2, 1, 1],
     "components": [{"type": "MeshRenderer", "color": [0, 1, 0, 0.5]}]},
    {"name": "Ball", "position": [2, 0, 0],
     "components": [{"type": "MeshRenderer", "mesh": 1, "castShadows": false, "material": "Glow"}]},
    {"name": "Off", "position": [3, 0, 0], "active": false, "components": [{"type": "MeshRenderer"}]},
    {"name": "Not Drawn", "position": [4, 0, 0], "components": [{"type": "MeshRenderer", "enabled": false}]},
    {"name": "Parent Off", "active": false, "children": [
        {"name": "Child", "position": [5, 0, 0], "components": [{"type": "MeshRenderer"}]}]}
)";

TEST_F(SceneDrawListTest, TheDrawingCameraAndOnlyActiveEnabledRenderers) {
    load(kWorld);
    ASSERT_TRUE(list.camera.has_value());
    EXPECT_LT(glm::distance(list.camera->position, glm::vec3(1, 2, 3)), 1e-5f) << "the highest depth among live cameras";
    // Comparing the turned z axis rather than the quaternions avoids a false mismatch, since q and
    // -q are the same rotation.
    glm::vec3 forward = list.camera->rotation * glm::vec3(0, 0, 1);
    glm::vec3 expected = quatFromEuler({10, 20, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::distance(forward, expected), 1e-5f);
    EXPECT_FLOAT_EQ(list.camera->fovY, 70.0f);
    EXPECT_FLOAT_EQ(list.camera->nearClip, 0.5f);
    EXPECT_FLOAT_EQ(list.camera->farClip, 400.0f);

    ASSERT_EQ(list.meshes.size(), 2u);
    const MeshDraw* box = meshAt({1, 0, 0});
    const MeshDraw* ball = meshAt({2, 0, 0});
    ASSERT_TRUE(box && ball);
    EXPECT_EQ(box->primitive, Primitive::Box);
    // The box is not rotated, so the first column is (2, 0, 0) and its length is the x scale.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(box->model[0])), 2.0f) << "the object's scale is in the model";
    EXPECT_EQ(box->color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_TRUE(box->castShadow);
    EXPECT_EQ(ball->primitive, Primitive::Sphere);
    EXPECT_FALSE(ball->castShadow);
    EXPECT_FLOAT_EQ(ball->emissive, 1.0f) << "the Unlit shader draws flat";
    // The material gives three components and the expected alpha is 1. The ball sets no colour of
    // its own in the scene.
    EXPECT_EQ(ball->color, glm::vec4(1, 0.5f, 0.5f, 1)) << "tinted by the material's _Color";
}

TEST_F(SceneDrawListTest, TheLightShinesAlongItsForwardAxis) {
    load(kWorld);
    // A pitch of 90 degrees about x turns the forward axis (0, 0, 1) into (0, -1, 0).
    EXPECT_LT(glm::distance(list.light.direction, glm::vec3(0, -1, 0)), 1e-5f) << "pitched 90 degrees: straight down";
    EXPECT_FLOAT_EQ(list.light.intensity, 2.0f * SceneDrawList::kSunPerIntensity);
    EXPECT_EQ(list.light.color, glm::vec3(1, 0.5f, 0.25f));
    // A light without shadows still shines, so the switch shows up as zero strength and not as a
    // missing light.
    EXPECT_FLOAT_EQ(list.light.shadowStrength, 0.0f) << "shadows switched off on the light";
}

TEST_F(SceneDrawListTest, FillingAgainReplacesTheFrame) {
    load(kWorld);
    tw.world->find("Box")->setActive(false);
    tw.world->find("Main")->setActive(false);
    tw.frames(1);
    SceneDrawList::fill(*tw.world, list);
    // The list already held two meshes. Only the ball may remain, where appending would have given
    // three.
    EXPECT_EQ(list.meshes.size(), 1u);
    ASSERT_TRUE(list.camera.has_value());
    EXPECT_LT(glm::distance(list.camera->position, glm::vec3(0, 3, -6)), 1e-5f) << "the next camera takes over";
}

TEST_F(SceneDrawListTest, WithoutACameraOnlyTheUiIsDrawn) {
    load(R"(
        {"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": 1}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "UIRect", "size": [400, 200]}, {"type": "Image", "color": [0, 0.8, 0.4, 1], "cornerRadius": 30},
                {"type": "Button"}],
             "children": [{"name": "Label", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                {"type": "Text", "text": "PLAY", "fontSize": 80, "outline": true, "align": 0}]}]},
            {"name": "Backdrop", "components": [{"type": "UIRect", "size": [100, 100]}, {"type": "Image"}]}]}
    )");
    EXPECT_FALSE(list.camera.has_value());
    EXPECT_TRUE(list.meshes.empty());
    // Four objects give three items, since the canvas draws nothing itself. A child comes before
    // its parent's next sibling.
    ASSERT_EQ(list.ui.size(), 3u);
    const auto* button = std::get_if<UiQuad>(&list.ui[0].content);
    const auto* label = std::get_if<UiText>(&list.ui[1].content);
    const auto* plain = std::get_if<UiQuad>(&list.ui[2].content);
    // get_if yields null for another content type, so this also checks the order before the
    // pointers are used.
    ASSERT_TRUE(button && label && plain) << "in draw order: the button, its label, the next element";
    // A button's own image reads as pressable; a plain image does not.
    EXPECT_GT(button->bevel, 0.0f);
    EXPECT_TRUE(button->dropShadow);
    EXPECT_FLOAT_EQ(button->cornerRadius, 30.0f);
    // The rect starts at the top left corner: half of the 400 by 200 size off the centre gives
    // (340, 860).
    EXPECT_FLOAT_EQ(button->rect.x, 540.0f - 200.0f) << "centred on the canvas";
    EXPECT_FLOAT_EQ(button->rect.y, 960.0f - 100.0f);
    EXPECT_FLOAT_EQ(plain->bevel, 0.0f);
    EXPECT_FALSE(plain->dropShadow);
    EXPECT_EQ(label->text, "PLAY");
    EXPECT_EQ(label->align, UiTextAlign::Left);
    EXPECT_GT(label->outlineWidth, 0.0f);
    // Anchors from 0 to 1 with size 0 take on the parent's width.
    EXPECT_FLOAT_EQ(label->rect.width, 400.0f) << "stretched over its button";
}

TEST_F(SceneDrawListTest, APressedButtonPressesItsLabelToo) {
    load(R"(
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Go", "components": [{"type": "UIRect", "size": [400, 200]}, {"type": "Image"}, {"type": "Button"}],
             "children": [{"name": "Label", "components": [{"type": "UIRect", "size": [300, 100]},
                                                            {"type": "Text", "text": "GO"}]}]}]}
    )");
    // The canvas centre lies inside both the button and the label on top of it, so the press has
    // to reach the button through its label.
    tw.world->input().pointerDown(0, 540, 960);
    tw.frames(1);
    SceneDrawList::fill(*tw.world, list);
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_TRUE(std::get<UiQuad>(list.ui[0].content).pressed);
    EXPECT_TRUE(std::get<UiText>(list.ui[1].content).pressed);
    tw.world->input().pointerUp(0, 540, 960);
    // The release, like the press, gets a frame before the list is filled again.
    tw.frames(1);
    SceneDrawList::fill(*tw.world, list);
    EXPECT_FALSE(std::get<UiQuad>(list.ui[0].content).pressed);
}

} // namespace
} // namespace wr
