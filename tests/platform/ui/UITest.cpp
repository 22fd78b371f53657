// Canvases and widgets: layout, screen mapping, which widget a press reaches, clicks, slider
// drags, steer presses, script clicks and text input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Records the pointer calls its object gets, like a game's touch area.
class PointerProbe : public Component {
public:
    // Holds one "down@x,y" or "up@x,y" entry per call in arrival order, so a test can compare the
    // whole history at once.
    std::vector<std::string> calls;
    void onPointerDown(const PointerEvent& e) override { calls.push_back("down@" + where(e)); }
    void onPointerUp(const PointerEvent& e) override { calls.push_back("up@" + where(e)); }
    // Casting to int drops the fraction, so the expected strings contain whole numbers such as
    // "down@540,1536".
    static std::string where(const PointerEvent& e) {
        return std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
    }
    static void reflect(TypeBuilder<PointerProbe>&) {}
};

// --- scene text helpers: every widget is 400 x 400 at the canvas centre unless told otherwise ---

std::string rect(const std::string& extra = "") {
    // The extra fields follow the default size. A caller that passes its own "size" therefore
    // writes that key twice and needs the later one to win, as the 880 x 100 slider does.
    return R"({"type": "UIRect", "size": [400, 400])" + (extra.empty() ? "" : ", " + extra) + "}";
}
// Two components without a leading comma. Whoever appends this to a rect has to add the separator.
const std::string kButton = R"({"type": "Image"}, {"type": "Button"})";

// The id is the name itself. Both comps and children are comma-separated lists without their
// brackets, and extra goes among the object's own fields, which is where "active" belongs. Empty
// comps gives a plain object with no UIRect.
std::string obj(const std::string& name, const std::string& comps, const std::string& children = "",
                const std::string& extra = "") {
    return R"({"id": ")" + name + R"(", "name": ")" + name + "\", " + (extra.empty() ? "" : extra + ", ") +
           R"("components": [)" + comps + R"(], "children": [)" + children + "]}";
}
// Puts the default 400 x 400 rect ahead of the given components. A widget that needs another rect
// is built with obj() and rect(...) instead.
std::string widget(const std::string& name, const std::string& comps, const std::string& children = "",
                   const std::string& extra = "") {
    return obj(name, rect() + (comps.empty() ? "" : ", " + comps), children, extra);
}
std::string button(const std::string& name, const std::string& children = "", const std::string& extra = "") {
    return widget(name, kButton, children, extra);
}
// canvasExtra lands inside the Canvas component, not on the object, so "enabled": false here
// switches off the component while the object stays active.
std::string canvas(const std::string& name, int sortOrder, const std::string& children,
                   const std::string& canvasExtra = "") {
    return obj(name, R"({"type": "Canvas", "sortOrder": )" + std::to_string(sortOrder) +
                         (canvasExtra.empty() ? "" : ", " + canvasExtra) + "}",
               children);
}

// Tests build scene text, load() it and send pointer input. The names of the clicked buttons
// gather in clicks, which is compared with the expected order.
class UI : public ::testing::Test {
protected:
    // The probe type is registered before any scene is read, because scene text refers to it by
    // the name "PointerProbe".
    TestWorld tw{[](ComponentRegistry& r) { r.add<PointerProbe>(); }};
    // Not cleared by load(), so a test that loads twice still sees the clicks from the first
    // scene.
    std::vector<std::string> clicks;

    World& world() { return *tw.world; }
    Input& input() { return world().input(); }
    Object* find(const std::string& name) { return world().find(name); }

    // Listeners are attached to the new tree before its first frame. The ASSERT only leaves this
    // function: after a failed load the calling test carries on, so look at the first failure
    // reported.
    void load(const std::string& objects) {
        tw.writeAsset("Scenes/UI.json", R"({"format": 1, "objects": [)" + objects + "]}");
        ASSERT_TRUE(world().loadSceneNow("UI"));
        for (const auto& r : world().roots()) listen(*r);
        tw.frames(1);
    }
    // Walks the subtree depth first. Each listener keeps a reference to its object, so it is valid
    // only while that object lives; a newly loaded scene needs its own pass, which load() makes.
    void listen(Object& o) {
        if (auto* b = o.getComponent<Button>()) b->onClick.addListener([this, &o] { clicks.push_back(o.name); });
        for (const auto& ch : o.children()) listen(*ch);
    }

    // Like move() and up(), this acts as finger 0 and then runs a frame, so the test looks at the
    // state after the UI has handled the input. A tap thus spans two frames.
    void down(float x, float y) {
        input().pointerDown(0, x, y);
        tw.frames(1);
    }
    void move(float x, float y) {
        input().pointerMove(0, x, y);
        tw.frames(1);
    }
    void up(float x, float y) {
        input().pointerUp(0, x, y);
        tw.frames(1);
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
};

// --- which widget a tap at the centre clicks ---

struct HitCase {
    const char* name;
    // The content of the scene's "objects" array without the brackets; several canvases are joined
    // with commas.
    std::string objects;
    const char* clicked;  // "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase.
// It makes failure messages show the case name instead of a dump of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class UIHits : public UI, public ::testing::WithParamInterface<HitCase> {};

// (540, 960) is the centre of the 1080 x 1920 reference area, where a default widget covers
// 340..740 by 760..1160. Comparing the whole list also catches a second button that fires along
// with the right one.
TEST_P(UIHits, ATapClicksTheTopmostWidget) {
    load(GetParam().objects);
    tap(540, 960);
    const std::vector<std::string> expected =
        *GetParam().clicked ? std::vector<std::string>{GetParam().clicked} : std::vector<std::string>{};
    EXPECT_EQ(clicks, expected);
}

// Some cases turn on small differences. The inner canvas has order 0, below C2's 1, yet B wins
// because it counts as part of C1 with order 3. The disabled button has no Image, so nothing is
// left to block A, whereas the Cover image does block it. The widget placed at +300 spans x
// 640..1040, so a tap at 540 misses it. The last argument turns case names into test names, which
// must be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIHits,
    ::testing::Values(
        HitCase{"laterSiblingIsOnTop", canvas("C", 0, button("A") + "," + button("B")), "B"},
        HitCase{"childIsOverItsParent", canvas("C", 0, button("A", button("B"))), "B"},
        HitCase{"anIconPressesItsButton", canvas("C", 0, button("A", widget("Icon", R"({"type": "Image"})"))), "A"},
        HitCase{"higherSortOrderBeatsTreeOrder",
                canvas("C1", 5, button("A")) + "," + canvas("C2", 0, button("B")), "A"},
        HitCase{"equalSortOrderLaterCanvasWins",
                canvas("C1", 0, button("A")) + "," + canvas("C2", 0, button("B")), "B"},
        HitCase{"aCanvasInsideACanvasIsPartOfIt",
                canvas("C1", 3, button("A") + "," + canvas("Inner", 0, button("B"))) + "," + canvas("C2", 1, button("X")),
                "B"},
        HitCase{"anImageOnTopBlocks", canvas("C", 0, button("A") + "," + widget("Cover", R"({"type": "Image"})")), ""},
        HitCase{"anImageThatIsNoTargetLetsThrough",
                canvas("C", 0, button("A") + "," + widget("Cover", R"({"type": "Image", "raycastTarget": false})")),
                "A"},
        HitCase{"aPlainTextLetsThrough",
                canvas("C", 0, button("A") + "," + widget("Label", R"({"type": "Text", "text": "hi"})")), "A"},
        HitCase{"aDisabledButtonIsNoTarget",
                canvas("C", 0, button("A") + "," + widget("B", R"({"type": "Button", "enabled": false})")), "A"},
        HitCase{"anInactiveWidgetIsNoTarget", canvas("C", 0, button("A") + "," + button("B", "", R"("active": false)")),
                "A"},
        HitCase{"aWidgetUnderAnInactiveParentIsNoTarget",
                canvas("C", 0, button("A") + "," + obj("P", "", button("B"), R"("active": false)")), "A"},
        HitCase{"aDisabledCanvasIsNoTarget",
                canvas("C1", 5, button("B"), R"("enabled": false)") + "," + canvas("C2", 0, button("A")), "A"},
        HitCase{"aWidgetElsewhereIsMissed",
                canvas("C", 0, button("A") + "," + obj("B", rect(R"("position": [300, 0])") + "," + kButton)), "A"},
        HitCase{"aNonInteractableButtonDoesNotClick",
                canvas("C", 0, widget("A", R"({"type": "Image"}, {"type": "Button", "interactable": false})")), ""},
        HitCase{"noCanvasNoWidget", button("A"), ""}),
    [](const auto& p) { return std::string(p.param.name); });

// --- press and release ---

class UIPresses : public UI {
protected:
    // A is centred at (240, 960), B at (840, 960) and Area at (540, 1660). Each is 400 x 400 and
    // none overlap, so a point inside one of them is unambiguous.
    void SetUp() override {
        load(canvas("C", 0,
                    obj("A", rect(R"("position": [-300, 0])") + "," + kButton) + "," +
                        obj("B", rect(R"("position": [300, 0])") + "," + kButton) + "," +
                        obj("Area", rect(R"("position": [0, 700])") + R"(, {"type": "Image"}, {"type": "PointerProbe"})")));
    }
    // Looked up on every call, so after another load() it refers to the new scene's object. The
    // deactivation test also needs the lookup to find an inactive A.
    Button* a() { return find("A")->getComponent<Button>(); }
    PointerProbe* area() { return find("Area")->getComponent<PointerProbe>(); }
};

// A click needs press and release on the same button. B receives neither a click nor a pressed
// state merely because the finger ends up over it.
TEST_F(UIPresses, PressOnOneButtonAndReleaseOnAnotherClicksNothing) {
    down(240, 960);
    EXPECT_TRUE(a()->pressed);
    move(840, 960);
    up(840, 960);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a()->pressed) << "the release goes to the pressed button wherever the pointer is";
    EXPECT_FALSE(find("B")->getComponent<Button>()->pressed);
}

// Only the release point counts, not the path: (250, 970) is again inside A, which covers x
// 40..440 and y 760..1160.
TEST_F(UIPresses, WanderingOffAndBackBeforeTheReleaseStillClicks) {
    down(240, 960);
    move(840, 960);
    move(250, 970);
    up(250, 970);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// (540, 100) lies outside every widget. The area that took the press still gets the release, with
// the real release position and not the last point inside it.
TEST_F(UIPresses, ATouchAreaGetsItsReleaseWhereverThePointerIs) {
    down(540, 1660);
    up(540, 100);
    EXPECT_EQ(area()->calls, (std::vector<std::string>{"down@540,1660", "up@540,100"}));
}

// Both presses arrive in the same frame and the fingers lift in the opposite order, so the state
// has to be kept per finger id.
TEST_F(UIPresses, TwoFingersPressTwoWidgetsIndependently) {
    input().pointerDown(0, 240, 960);
    input().pointerDown(1, 540, 1660);
    tw.frames(1);
    input().pointerUp(1, 540, 1660);
    tw.frames(1);
    EXPECT_TRUE(a()->pressed) << "finger 1's release is not finger 0's";
    up(240, 960);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // One press and one release, both from finger 1; finger 0's release on A adds nothing here.
    EXPECT_EQ(area()->calls.size(), 2u);
}

TEST_F(UIPresses, ASteerKeyPressesTheTouchAreaButNoButton) {
    // The steer press lands at (540, 1536): inside Area (centre 540, 1660, 400 high).
    input().setSteerKey(1);
    tw.frames(3);
    input().setSteerKey(0);
    tw.frames(1);
    // The release is 12 to the right of the press: holding the key with value 1 moves the
    // simulated finger.
    EXPECT_EQ(area()->calls, (std::vector<std::string>{"down@540,1536", "up@552,1536"}));

    // Area now stretches over the whole canvas, and Go is centred at 960 + 576 = 1536, exactly
    // under the steer press. As the later sibling Go is on top, so it takes the point without
    // reacting to it.
    load(canvas("C", 0, obj("Area", rect(R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])") +
                                        R"(, {"type": "Image"}, {"type": "PointerProbe"})") +
                            "," + obj("Go", rect(R"("position": [0, 576])") + "," + kButton)));
    input().setSteerKey(1);
    tw.frames(2);
    EXPECT_FALSE(find("Go")->getComponent<Button>()->pressed);
    input().setSteerKey(0);
    tw.frames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(area()->calls.empty()) << "the button on top takes the point; the area below is not reached";
}

// The release comes when A is active again and under the finger, so only the cleared press can
// prevent the click.
TEST_F(UIPresses, AButtonSwitchedOffWhilePressedForgetsThePress) {
    down(240, 960);
    find("A")->setActive(false);
    // Checked without a frame in between: deactivation itself clears the flag.
    EXPECT_FALSE(a()->pressed);
    find("A")->setActive(true);
    up(240, 960);
    EXPECT_TRUE(clicks.empty()) << "its press was lost with the deactivation";
}

// --- script clicks go through the normal dispatch ---

TEST_F(UI, ScriptClicksHitTheTopmostWidgetAndRefuseNonWidgets) {
    load(canvas("C", 0, button("A") + "," + button("B") + "," + button("Off", "", R"("active": false)") + "," +
                            obj("Plain", rect())));
    input().setScreenSize(540, 960);  // half size: the script must map to screen pixels
    // The result is true although B gets the click: it says that a click was sent to A's place,
    // not that A received it. At this screen size A's centre (540, 960) is screen pixel (270,
    // 480).
    EXPECT_TRUE(world().ui().click(*find("A")));
    tw.frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"}) << "B covers A";
    // The three refusals differ: Off is inactive, Plain has a rect but nothing that takes presses,
    // and C is the canvas object itself.
    EXPECT_FALSE(world().ui().click(*find("Off")));
    EXPECT_FALSE(world().ui().click(*find("Plain")));
    EXPECT_FALSE(world().ui().press(*find("C")));
}

// press() and release() are the two halves of a script click. With a frame between them a script
// can hold a button down and see its pressed state.
TEST_F(UI, PressAndReleaseFromTheScriptSpanFrames) {
    load(canvas("C", 0, obj("A", rect(R"("position": [-300, 0])") + "," + kButton) + "," +
                            obj("B", rect(R"("position": [300, 0])") + "," + kButton)));
    ASSERT_TRUE(world().ui().press(*find("A")));
    tw.frames(1);
    EXPECT_TRUE(find("A")->getComponent<Button>()->pressed);
    ASSERT_TRUE(world().ui().release(*find("A")));
    tw.frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // Both calls are accepted and return true. The missing click comes from the rule that press
    // and release must meet on one button.
    ASSERT_TRUE(world().ui().press(*find("A")));
    ASSERT_TRUE(world().ui().release(*find("B")));
    tw.frames(1);
    EXPECT_EQ(clicks.size(), 1u) << "press on A, release on B";
}

// --- screen mapping ---

struct MappingCase {
    int width, height;
    Vec2 screen, canvas;
};

// The expected values follow from the smaller of width / 1080 and height / 1920, with the rest
// split into two equal bars. At 2160 x 1920 the scale is 1 and each bar is (2160 - 1080) / 2 =
// 540, so screen x 540 is canvas x 0. At 1080 x 2400 the bars are 240 high, so screen y 2160 is
// canvas y 1920.
TEST_F(UI, TheReferenceAreaFitsTheScreenCentred) {
    const MappingCase cases[] = {
        {1080, 1920, {540, 960}, {540, 960}},
        {540, 960, {270, 480}, {540, 960}},     // half size
        {2160, 1920, {540, 0}, {0, 0}},         // wide: bars left and right
        {1080, 2400, {1080, 2160}, {1080, 1920}},  // tall: bars top and bottom
        {2160, 3840, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        input().setScreenSize(c.width, c.height);
        const Vec2 got = world().ui().screenToCanvas(c.screen);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.width << "x" << c.height;
        // The way back is checked with the same pair, so the two functions have to stay exact
        // inverses.
        const Vec2 back = world().ui().canvasToScreen(c.canvas);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    // A occupies canvas 0..100 in the top left corner. The tap at (560, 20) becomes canvas (20,
    // 20) and hits; taken as unmapped canvas coordinates it would miss.
    input().setScreenSize(2160, 1920);
    load(canvas("C", 0, obj("A", rect(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100])") +
                                     "," + kButton)));
    tap(560, 20);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// --- layout ---

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size, offset;
    Rect expected;
};

// Per axis, the extent is the anchored span plus size, and the pivot point sits at the same
// fraction of that span, moved by position and offset. For stretchInset the width is 400 - 40 =
// 360 and x is 100 + 200 - 180 = 120. With the pivot at the top left the same inset is taken from
// the right and bottom only, so x stays 100. Equal anchors give a span of 0, and size is then the
// real extent.
TEST(UILayout, AnchorsPivotPositionSizeAndOffsetPlaceTheRect) {
    const Rect parent{100, 200, 400, 300};
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {0, 0}, {250, 325, 100, 50}},
        {"topLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {110, 220, 100, 50}},
        {"bottomRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {0, 0}, {390, 430, 100, 50}},
        {"fullStretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {0, 0}, {120, 210, 360, 280}},
        {"stretchInsetPivotTopLeft", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-40, -20}, {0, 0}, {100, 200, 360, 280}},
        {"bottomBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 0}, {100, 440, 400, 60}},
        {"leftColumn", {0, 0}, {0, 1}, {0, .5f}, {20, 0}, {80, -100}, {0, 0}, {120, 250, 80, 200}},
        {"tweenOffset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {5, -5}, {255, 320, 100, 50}},
    };
    // The rect belongs to no object or world: layoutIn() has to work from the rect's own fields
    // and the given parent alone.
    for (const auto& c : cases) {
        UIRect r;
        r.anchorMin = c.anchorMin, r.anchorMax = c.anchorMax, r.pivot = c.pivot;
        r.position = c.position, r.size = c.size, r.offset = c.offset;
        const Rect got = r.layoutIn(parent);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(got.w, c.expected.w) << c.name;
        EXPECT_FLOAT_EQ(got.h, c.expected.h) << c.name;
    }
}

// EXPECT rather than ASSERT, so a wrong layout reports every differing side, each with the label.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.w, want.w) << what;
    EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

// Group has no UIRect, so Panel is laid out against the canvas as if Group were not there.
TEST_F(UI, RectsNestThroughPlainObjectsAndScaleWithTheirParents) {
    load(canvas("C", 0,
                obj("Group", "",
                    obj("Panel", rect(R"("scale": 0.5)"),
                        obj("Corner", rect(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100])")) +
                            "," + obj("Fill", rect(R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])"))))));
    // Panel: 400 x 400 at the centre, halved about its centre.
    expectRect(find("Panel")->getComponent<UIRect>()->canvasRect(), {440, 860, 200, 200}, "panel");
    // Corner's own size is 100 x 100; the parent's scale of 0.5 shrinks it to 50 x 50 and its
    // anchor follows Panel's scaled corner.
    expectRect(find("Corner")->getComponent<UIRect>()->canvasRect(), {440, 860, 50, 50}, "corner follows the scale");
    expectRect(find("Fill")->getComponent<UIRect>()->canvasRect(), {440, 860, 200, 200}, "fill");
    // No frame runs before the next check, so canvasRect() must reflect a changed ancestor at
    // once: 440 + 100 = 540.
    find("Panel")->getComponent<UIRect>()->offset = {100, 0};
    expectRect(find("Corner")->getComponent<UIRect>()->canvasRect(), {540, 860, 50, 50}, "offset moves the children");
}

// P is drawn 400 * 0.25 = 100 wide, covering x 490..590. At x 690 only A is under the finger; at
// the centre P, the later sibling, is on top.
TEST_F(UI, AScaledPanelIsHitWhereItIsDrawn) {
    load(canvas("C", 0, button("A") + "," + obj("P", rect(R"("scale": 0.25)") + "," + kButton)));
    tap(540 + 150, 960);  // inside A, outside the quarter-size P
    tap(540, 960);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "P"}));
}

// --- slider ---

TEST_F(UI, DraggingASliderSetsTheValueAndFiresOncePerChange) {
    // 880 wide from x = 100: x = 540 is the middle.
    load(canvas("C", 0, obj("S", rect(R"("size": [880, 100])") + R"(, {"type": "Slider", "value": 0, "maxValue": 10})") +
                            "," + obj("Other", rect(R"("position": [0, 600])") + R"(, {"type": "Image"})")));
    Slider* s = find("S")->getComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged.addValueListener([&](float v) { values.push_back(v); });

    // The value follows x along the track from 100 to 980: (540 - 100) / 880 * 10 = 5, and at x
    // 760 it is 7.5. The press alone already sets a value, before any move.
    down(540, 960);
    move(540, 1000);  // straight down: same value, no event
    move(760, 960);
    move(2000, 960);  // past the end: clamped
    move(2100, 960);  // still clamped: no event
    up(2100, 960);
    move(100, 960);   // released: no longer dragged
    EXPECT_EQ(values, (std::vector<float>{5.0f, 7.5f, 10.0f}));
    EXPECT_FLOAT_EQ(s->value, 10.0f);

    // Other covers y 1360..1760 and takes this press. Dragging on to x 320 would give 2.5 if the
    // slider reacted to fingers it did not capture.
    down(540, 1560);  // pressed elsewhere
    move(320, 960);
    up(320, 960);
    EXPECT_EQ(values.size(), 3u) << "a finger pressed elsewhere does not drag the slider";
}

// Clamping comes before the comparison with the current value. Setting 3 at value 1 clamps to 1
// and is no change, while -1 becomes 0 and notifies. The last value, 0.75, is stored but missing
// from the events because it was set without notification.
TEST(UISlider, SetValueClampsAndNotifiesOnlyChanges) {
    Slider s;
    s.minValue = 0, s.maxValue = 1, s.value = 1;
    std::vector<float> values;
    s.onValueChanged.addValueListener([&](float v) { values.push_back(v); });
    s.setValue(1.0f);
    s.setValue(3.0f);
    s.setValue(-1.0f);
    s.setValue(0.25f);
    s.setValueWithoutNotify(0.75f);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_FLOAT_EQ(s.value, 0.75f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.75f);
}

// --- input fields ---

class UIFields : public UI {
protected:
    // F1 covers y 460..860 and F2 y 1060..1460, so taps at 660 and 1260 pick one each and a tap at
    // 1800 hits neither. Only F1 has a character limit.
    void SetUp() override {
        load(canvas("C", 0,
                    obj("F1", rect(R"("position": [0, -300])") + R"(, {"type": "Image"}, {"type": "InputField", "characterLimit": 5})") +
                        "," + obj("F2", rect(R"("position": [0, 300])") + R"(, {"type": "Image"}, {"type": "InputField"})")));
    }
    InputField* f1() { return find("F1")->getComponent<InputField>(); }
    InputField* f2() { return find("F2")->getComponent<InputField>(); }
    UISystem& ui() { return world().ui(); }
};

// Text typed while nothing has the focus is dropped, not kept for the next field: "lost" and "ef"
// appear nowhere. At most one field is focused, so pressing F2 takes the focus from F1.
TEST_F(UIFields, TypingGoesToTheFieldLastPressed) {
    ui().typeText("lost");
    EXPECT_EQ(f1()->text, "");
    tap(540, 660);
    EXPECT_EQ(ui().focusedField(), f1());
    ui().typeText("ab");
    tap(540, 1260);
    EXPECT_TRUE(f2()->focused);
    EXPECT_FALSE(f1()->focused);
    ui().typeText("cd");
    tap(540, 1800);  // nothing there: the focus goes away
    ui().typeText("ef");
    EXPECT_EQ(f1()->text, "ab");
    EXPECT_EQ(f2()->text, "cd");
    EXPECT_EQ(ui().focusedField(), nullptr);
}

struct EditCase {
    const char* name;
    std::vector<std::string> typed;  // "\b" is a backspace
    const char* text;
};

// Text is UTF-8 and the limit of 5 counts characters, not bytes. The first result has 5 characters
// in 6 bytes; counting bytes would lose its final "o". Backspace likewise has to remove both bytes
// of the accented letter, or half a character would remain.
TEST_F(UIFields, TypingBackspaceAndTheCharacterLimit) {
    const EditCase cases[] = {
        {"limitCountsCharacters", {"h\xC3\xA9llo w\xC3\xB6rld"}, "h\xC3\xA9llo"},
        {"limitAcrossCalls", {"abc", "def"}, "abcde"},
        {"backspaceTakesAWholeCharacter", {"a\xC3\xA9", "\b"}, "a"},
        {"backspaceFreesRoomUnderTheLimit", {"abcde", "\b", "\b", "xyz"}, "abcxy"},
        {"backspaceOnEmpty", {"\b", "a"}, "a"},
        {"lineBreaksDropped", {"a\nb\r"}, "ab"},
    };
    for (const auto& c : cases) {
        // All cases share F1, so it is emptied and focused anew to keep one case from affecting
        // the next.
        f1()->text.clear();
        ui().focus(f1());
        for (const auto& t : c.typed) {
            // A backspace must be an entry of its own, since only an exact "\b" is turned into the
            // backspace() call.
            if (t == "\b") ui().backspace();
            else ui().typeText(t);
        }
        EXPECT_EQ(f1()->text, c.text) << c.name;
    }
}

TEST_F(UIFields, SubmitEndsEditingWithTheText) {
    std::vector<std::string> ended;
    // Records the state as the listener sees it. The expected plain "word" means that the focus is
    // already gone when the event fires, while the text is still there.
    f2()->onEndEdit.addListener([&] { ended.push_back(f2()->text + (f2()->focused ? " focused" : "")); });
    tap(540, 1260);
    ui().typeText("word");
    ui().submit();
    ui().submit();  // nothing focused any more
    EXPECT_EQ(ended, std::vector<std::string>{"word"});
    EXPECT_EQ(ui().focusedField(), nullptr);
}

// Hiding drops the focus at once, without a frame. The destroyed field is checked after a frame;
// from then on typing and submitting must find no focused field instead of following an old
// pointer.
TEST_F(UIFields, ADestroyedOrHiddenFieldTakesNoText) {
    tap(540, 660);
    find("F1")->setActive(false);
    EXPECT_EQ(ui().focusedField(), nullptr);
    tap(540, 1260);
    world().destroy(*find("F2"));
    tw.frames(1);
    EXPECT_EQ(ui().focusedField(), nullptr);
    ui().typeText("x");  // must not reach a destroyed field
    ui().submit();
}

} // namespace
} // namespace wr::test
