// Touches from raw pointer events: phases frame by frame, movement in pixels with y up, press
// order, the press and release edges for the UI, and the finger a held steer key simulates.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// There is no default branch; a value outside the named phases falls through to "?", which no
// expected text contains.
const char* phaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "0 Moved @130,1740 d30,20; 1 Began @500,1420 d0,0" (positions bottom-left origin).
std::string describeTouches(const Input& in) {
    // Touches are listed in the order Input holds them, so comparing the text also checks press
    // order.
    std::ostringstream s;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.getTouch(i);
        if (i) s << "; ";
        s << t.fingerId << ' ' << phaseName(t.phase) << " @" << t.position.x << ',' << t.position.y << " d"
          << t.deltaPosition.x << ',' << t.deltaPosition.y;
    }
    return s.str();
}

// "down0@100,200 up1@5,6" (top-left origin, as queued).
std::string describeEdges(const Input& in) {
    // The stream position is still 0 for the first edge, which keeps the separating space out of
    // the front.
    std::ostringstream s;
    for (const auto& e : in.pointerEdges())
        s << (s.tellp() > 0 ? " " : "") << (e.down ? "down" : "up") << e.fingerId << '@' << e.position.x << ','
          << e.position.y << (e.steer ? "(steer)" : "");
    return s.str();
}

// One frame of a script: the events to queue before it, then the touches and edges expected after
// it. A null queue means that no event arrives in that frame.
struct FrameStep {
    std::function<void(Input&)> queue;
    const char* touches;
    const char* edges;
};

class Touches : public ::testing::Test {
protected:
    TestWorld tw;
    Input& input() { return tw.world->input(); }

    // Events are queued first, then one frame runs, then both texts are compared. Because edges
    // are compared in every frame, one that lingered into the next frame would fail there. The
    // checks don't stop the script, so later frames still run after a mismatch.
    void run(const std::vector<FrameStep>& script) {
        for (std::size_t f = 0; f < script.size(); ++f) {
            // A step written as nullptr holds an empty function, and calling that would throw.
            if (script[f].queue) script[f].queue(input());
            tw.frames(1);
            EXPECT_EQ(describeTouches(input()), script[f].touches) << "frame " << f;
            EXPECT_EQ(describeEdges(input()), script[f].edges) << "frame " << f;
        }
    }
};

TEST_F(Touches, PhasesMovementAndPressOrderOverAScriptedSequence) {
    // The height turns the queued y, counted from the top, into the touch's y from the bottom: 200
    // becomes 1920 - 200 = 1720.
    input().setScreenSize(1080, 1920);
    run({
        {[](Input& in) { in.pointerMove(0, 5, 5); }, "", ""},  // the mouse moving with no button held
        {[](Input& in) {
             // A move in the frame of the press is folded into Began: the touch already stands at
             // x 110 with no delta, while the edge keeps the place of the press, 100.
             in.pointerDown(0, 100, 200);
             in.pointerMove(0, 110, 200);
         },
         "0 Began @110,1720 d0,0", "down0@100,200"},
        {[](Input& in) { in.pointerMove(0, 140, 180); }, "0 Moved @140,1740 d30,20", ""},
        {nullptr, "0 Stationary @140,1740 d0,0", ""},
        {[](Input& in) {
             // The phase comes from comparing the position at the end of the frame with that of
             // the last frame, 140 both times, and not from whether move events came in.
             in.pointerMove(0, 150, 180);
             in.pointerMove(0, 140, 180);  // back where it was: not a move
         },
         "0 Stationary @140,1740 d0,0", ""},
        {[](Input& in) { in.pointerDown(1, 500, 500); }, "0 Stationary @140,1740 d0,0; 1 Began @500,1420 d0,0",
         "down1@500,500"},
        {[](Input& in) {
             // Going down the screen lowers y: from 1920 - 500 = 1420 to 1920 - 520 = 1400, a
             // delta of -20. The released finger stays listed as Ended for this one frame.
             in.pointerMove(1, 490, 520);
             in.pointerUp(0, 140, 180);
         },
         "0 Ended @140,1740 d0,0; 1 Moved @490,1400 d-10,-20", "up0@140,180"},
        {nullptr, "1 Stationary @490,1400 d0,0", ""},
        {[](Input& in) {
             // A tap within one frame is spread over two for the touches, Began now and Ended in
             // the next, while both edges come at once. Finger 0 now stands behind finger 1
             // because the list follows the order of pressing, not the id.
             in.pointerDown(0, 10, 20);
             in.pointerUp(0, 10, 20);
         },
         "1 Stationary @490,1400 d0,0; 0 Began @10,1900 d0,0", "down0@10,20 up0@10,20"},
        {nullptr, "1 Stationary @490,1400 d0,0; 0 Ended @10,1900 d0,0", ""},
        {[](Input& in) { in.pointerUp(1, 490, 520); }, "1 Ended @490,1400 d0,0", "up1@490,520"},
        {nullptr, "", ""},
    });
}

TEST_F(Touches, AReleasedFingerPressedAgainInOneFrameEndsAndBeginsAnew) {
    run({
        {[](Input& in) { in.pointerDown(0, 100, 100); }, "0 Began @100,1820 d0,0", "down0@100,100"},
        {[](Input& in) {
             // For this one frame two touches carry id 0, the ended one first, so code that looks
             // a finger up by id alone would find the old one.
             in.pointerUp(0, 100, 100);
             in.pointerDown(0, 300, 100);
         },
         "0 Ended @100,1820 d0,0; 0 Began @300,1820 d0,0", "up0@100,100 down0@300,100"},
        {nullptr, "0 Stationary @300,1820 d0,0", ""},
    });
}

TEST_F(Touches, AHeldSteerKeySlidesFingerZeroScaledByScreenWidth) {
    input().setScreenSize(2160, 1920);  // twice the reference width: 12 pixels a frame
    // The simulated finger starts at half the width, 2160 / 2 = 1080, and 1536 from the top, which
    // is 1920 - 1536 = 384 from the bottom. The frame of the press doesn't move it; each later
    // frame with the key held does.
    run({
        {[](Input& in) { in.setSteerKey(1); }, "0 Began @1080,384 d0,0", "down0@1080,1536(steer)"},
        {nullptr, "0 Moved @1092,384 d12,0", ""},
        {[](Input& in) { in.setSteerKey(-1); }, "0 Moved @1080,384 d-12,0", ""},
        {[](Input& in) { in.setSteerKey(0); }, "0 Ended @1080,384 d0,0", "up0@1080,1536(steer)"},
        {nullptr, "", ""},
    });
}

TEST_F(Touches, ASteerKeyStepsWithTheFrameTime) {
    input().setSteerKey(1);
    // This frame only begins the touch, so the movement is measured in the second one. That lasts
    // 1/30 s, twice 1/60 s, which gives 2 * 6 = 12 pixels.
    tw.frames(1, 1.0f / 30.0f);
    tw.frames(1, 1.0f / 30.0f);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_FLOAT_EQ(input().getTouch(0).deltaPosition.x, 12.0f) << "6 pixels per 1/60 s";
}

TEST_F(Touches, ARealFingerTakesOverFromTheSteerKey) {
    // The simulated finger and the real one share id 0, so the first must end before the second
    // begins. After the real finger lifts, the held key starts a new touch one frame later, not in
    // the frame of the release.
    run({
        {[](Input& in) { in.setSteerKey(1); }, "0 Began @540,384 d0,0", "down0@540,1536(steer)"},
        {[](Input& in) { in.pointerDown(0, 200, 300); }, "0 Ended @540,384 d0,0; 0 Began @200,1620 d0,0",
         "up0@540,1536(steer) down0@200,300"},
        {nullptr, "0 Stationary @200,1620 d0,0", ""},  // key still held, but a real finger is down
        {[](Input& in) { in.pointerUp(0, 200, 300); }, "0 Ended @200,1620 d0,0", "up0@200,300"},
        {nullptr, "0 Began @540,384 d0,0", "down0@540,1536(steer)"},  // the key slides again
    });
}

} // namespace
} // namespace wr::test
