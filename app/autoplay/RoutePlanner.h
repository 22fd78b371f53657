#pragma once
// Plans the runner's line over the next metres of track: where it should be across the track
// at every half metre ahead. Letters and coins pull, hurdles and blockers push, walls bound it,
// and a jump pad or boost ramp is worth taking when the rows behind it are blocked: the runner
// flies over what lies below its feet. The line never turns faster than a finger slides
// comfortably. Planned afresh every frame from where the runner is, on a fixed grid of the
// track so that the plan stays the same from one frame to the next.
#include <vector>

#include "app/autoplay/TrackView.h"
#include "platform/scene/Math.h"

namespace wr {

// The path of a body in the air: its height above the track by distance run forward.
class Flight {
public:
    Flight() = default;
    // From height `y` with body velocity `velocity`, running forward at `runSpeed` on top.
    Flight(float y, const Vec3& velocity, float runSpeed, float gravity, float drag);
    // Height above the track after `distance` metres forward (0 once landed).
    float heightAt(float distance) const;
    float length() const { return length_; }

private:
    std::vector<float> heights_;  // one every few centimetres
    float length_ = 0;
};

class RoutePlanner {
public:
    struct Runner {
        Vec3 position{0, 0, 0};
        float halfWidth = 0.4f, halfLength = 0.4f;
        float feet = 0;              // height of the bottom of its collider above the track
        float runSpeed = 8;          // forward, metres per second, without the body's own motion
        Vec3 velocity{0, 0, 0};      // its body's (a flight's)
        bool airborne = false;
        float gravity = 9.81f, drag = 0;
    };
    struct Point {
        float z, x;
    };

    static constexpr float kStep = 0.5f;        // metres forward between two points of the line
    static constexpr float kHorizon = 26.0f;    // metres looked ahead
    static constexpr float kSideSpeed = 5.0f;   // metres per second across the track at most

    // The line ahead of the runner, nearest point first.
    std::vector<Point> plan(const Runner& runner, const std::vector<SeenThing>& seen) const;

private:
    struct Step;
    struct Flights;
    struct Move {
        float score;
        int flight;  // the flight the runner is in at its end (0: on the ground)
    };
    std::vector<Step> lookAlong(const Runner& r, const std::vector<SeenThing>& seen, Flights& flights) const;
    // From x `xa` to `xb` over step `t`, in flight `f`.
    static Move move(const Step& st, const Flights& flights, const Runner& r, int f, float xa, float xb, int t);
};

} // namespace wr
