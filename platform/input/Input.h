#pragma once
// Touches of the current frame. The front-end (window, or the headless input script) queues raw
// pointer events; beginFrame turns them into this frame's touches. The mouse acts as one finger
// (id 0): press = Began, move while pressed = Moved, still = Stationary, release = Ended.
//
// A finger pressed this frame is Began even if it also moved; a finger released this frame is
// Ended and gone the frame after. A press and release within one frame give Began in that frame
// and Ended in the next. Touches are listed in press order, so the first touch is the oldest
// finger. Positions and movements are in screen pixels with the origin at the bottom-left, as
// touch screens report them: x grows to the right, y grows upwards.
//
// Steer keys: while one is held and no real finger is down, finger 0 is simulated as pressed in
// the lower middle of the screen (x = 1/2, y = 4/5 of the height from the top) and moving sideways
// by 6 pixels per 1/60 s, scaled by screenWidth / 1080. Its press and release edges are marked
// `steer`; the UI delivers them only to plain touch areas, never to buttons, sliders or fields.
#include <vector>

#include "platform/scene/Math.h"

namespace wr {

struct Time;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // movement since the previous frame, in pixels (x right, y up)
};

class Input {
public:
    // Held steer keys move by the frame's unscaled time.
    explicit Input(const Time& time) : time_(time) {}

    // --- front-end side (screen pixels, origin top-left as windows report them) ---
    void setScreenSize(int width, int height);
    void pointerDown(int fingerId, float x, float y);
    void pointerMove(int fingerId, float x, float y);
    void pointerUp(int fingerId, float x, float y);
    // Keys that steer like a slide: -1 (left), 0, +1 (right); held keys slide every frame.
    void setSteerKey(int direction) { steerKey_ = direction; }

    // --- engine side ---
    void beginFrame();
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Pointer presses and releases of this frame, for the UI (top-left origin pixels).
    struct PointerEdge {
        int fingerId;
        bool down;
        Vec2 position;
        bool steer = false;  // made up by a held steer key, not a real finger
    };
    const std::vector<PointerEdge>& pointerEdges() const { return edges_; }

    // The pixels a held steer key moves per 1/60 s on a screen 1080 pixels wide.
    static constexpr float kSteerPixelsPerFrame = 6.0f;

private:
    struct Raw {
        enum Kind { Down, Move, Up } kind;
        int fingerId;
        Vec2 pos;
        bool steer = false;
    };
    struct Finger {
        int id;
        Vec2 pos, lastPos;       // top-left origin pixels
        bool down, up, moved;    // pressed this frame, released (Ended due), moved this frame
        bool steer = false;      // the finger a steer key simulates
        bool ended = false;      // reported Ended this frame: dropped next frame
    };

    void apply(const Raw& r);
    void updateSteerFinger();
    bool realFingerDown() const;
    void buildTouches();
    Finger* liveFinger(int id);
    Touch toTouch(const Finger& f, TouchPhase phase) const;

    const Time& time_;
    int width_ = 1080, height_ = 1920;
    int steerKey_ = 0;
    bool steering_ = false;
    Vec2 steerPos_{0, 0};
    std::vector<Raw> queued_;
    std::vector<Touch> touches_;
    std::vector<PointerEdge> edges_;
    std::vector<Finger> fingers_;
};

} // namespace wr
