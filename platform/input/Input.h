#pragma once
// Touches of the current frame. The front-end (window, or the headless input script) queues raw
// pointer events; beginFrame turns them into this frame's touches. The mouse acts as one finger:
// press = Began, move while pressed = Moved, still = Stationary, release = Ended.
#include <vector>

#include "platform/scene/Math.h"

namespace wr {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // movement since the previous frame, in pixels
};

class Input {
public:
    explicit Input(World& world) : world_(world) {}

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
    };
    const std::vector<PointerEdge>& pointerEdges() const { return edges_; }

private:
    World& world_;
    int width_ = 1080, height_ = 1920;
    int steerKey_ = 0;
    struct Raw {
        enum Kind { Down, Move, Up } kind;
        int fingerId;
        Vec2 pos;
    };
    std::vector<Raw> queued_;
    std::vector<Touch> touches_;
    std::vector<PointerEdge> edges_;
    struct Finger {
        int id;
        Vec2 pos, lastPos;
        bool down, up, moved;
    };
    std::vector<Finger> fingers_;
};

} // namespace wr
