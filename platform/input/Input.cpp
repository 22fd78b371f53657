/*
 * Turns pointer events queued between frames into one list of touches per frame. Events wait in
 * queued_ until beginFrame() clears last frame's flags, lets the steer keys act on finger 0,
 * applies the queue in arrival order and builds the touches. Fingers live in fingers_ across
 * frames, and the steer finger goes through the same apply() as real ones.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace wr {

void Input::setScreenSize(int width, int height) {
    // A width of 0 would scale the steer finger's movement to nothing.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Input::pointerDown(int fingerId, float x, float y) { queued_.push_back({Raw::Down, fingerId, {x, y}}); }

void Input::pointerMove(int fingerId, float x, float y) { queued_.push_back({Raw::Move, fingerId, {x, y}}); }

void Input::pointerUp(int fingerId, float x, float y) { queued_.push_back({Raw::Up, fingerId, {x, y}}); }

void Input::beginFrame() {
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    for (Finger& f : fingers_) {
        f.down = false;
        f.moved = false;
        f.lastPos = f.pos;
    }
    edges_.clear();
    // This runs before the queue is applied, so a real press of id 0 finds the steer finger
    // already released and starts a new touch instead of moving the old one.
    updateSteerFinger();
    for (const Raw& r : queued_) apply(r);
    queued_.clear();
    buildTouches();
}

Input::Finger* Input::liveFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.up) return &f;
    return nullptr;
}

void Input::apply(const Raw& r) {
    Finger* f = liveFinger(r.fingerId);
    switch (r.kind) {
    case Raw::Down:
        if (f) {  // a second press without a release: the finger just moves there
            f->pos = r.pos;
            f->moved = f->pos != f->lastPos;
            return;
        }
        // A finger released earlier this frame and pressed again is a new touch after the old one.
        fingers_.push_back({r.fingerId, r.pos, r.pos, true, false, false, r.steer});
        edges_.push_back({r.fingerId, true, r.pos, r.steer});
        break;
    case Raw::Move:
        if (!f) return;  // the mouse moving with no button held
        f->pos = r.pos;
        f->moved = f->pos != f->lastPos;
        break;
    case Raw::Up:
        if (!f) return;
        f->pos = r.pos;
        f->up = true;
        edges_.push_back({r.fingerId, false, r.pos, f->steer});
        break;
    }
}

bool Input::realFingerDown() const {
    for (const Finger& f : fingers_)
        if (!f.steer && !f.up) return true;
    // Presses still in the queue count too, so steering gives way in the frame the real finger
    // lands.
    for (const Raw& r : queued_)
        if (r.kind == Raw::Down) return true;
    return false;
}

void Input::updateSteerFinger() {
    const bool real = realFingerDown();
    if (steering_ && (steerKey_ == 0 || real)) {
        steering_ = false;
        apply({Raw::Up, 0, steerPos_, true});
        return;
    }
    if (steering_) {
        float dt = time_.unscaledDeltaTime;
        if (dt <= 0) dt = 1.0f / 60.0f;
        // For example, 1/30 s on a screen 540 wide gives 6 * 60 / 30 * 0.5 = 6 pixels.
        const float pixels = kSteerPixelsPerFrame * 60.0f * dt * (static_cast<float>(width_) / 1080.0f);
        steerPos_.x += pixels * static_cast<float>(steerKey_ > 0 ? 1 : -1);
        apply({Raw::Move, 0, steerPos_, true});
        return;
    }
    if (steerKey_ != 0 && !real) {
        steering_ = true;
        steerPos_ = {static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.8f};
        apply({Raw::Down, 0, steerPos_, true});
    }
}

Touch Input::toTouch(const Finger& f, TouchPhase phase) const {
    Touch t;
    t.fingerId = f.id;
    t.phase = phase;
    // Flips y to the bottom-left origin: on a height of 1920, y = 1536 becomes 384.
    t.position = {f.pos.x, static_cast<float>(height_) - f.pos.y};
    if (phase != TouchPhase::Began) t.deltaPosition = {f.pos.x - f.lastPos.x, f.lastPos.y - f.pos.y};
    return t;
}

void Input::buildTouches() {
    touches_.clear();
    for (Finger& f : fingers_) {
        TouchPhase phase = TouchPhase::Stationary;
        // The press is tested first: a finger also released this frame keeps `up` set and is
        // reported Ended next frame, when `down` has been cleared.
        if (f.down) {
            phase = TouchPhase::Began;
        } else if (f.up) {
            phase = TouchPhase::Ended;
            f.ended = true;
        } else if (f.moved) {
            phase = TouchPhase::Moved;
        }
        touches_.push_back(toTouch(f, phase));
    }
}

} // namespace wr
