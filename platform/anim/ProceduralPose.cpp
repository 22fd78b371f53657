/*
 * Turns an animation name and a time into limb angles and writes them to the model's child objects
 * on each advance. onAdvance takes the clock and kind from the animator, or its own clock when no
 * clip is playing, and poseOf hands them to one of the pose functions. Those functions depend only
 * on their arguments, so all memory is in the members: the rest placement, the pose shown last and
 * the progress of the blend. The rest must be captured before the first apply, since every pose is
 * laid on top of it.
 */
#include "platform/anim/ProceduralPose.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Host.h"

namespace wr {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

// Sign conventions (limbs hang along -y, the character faces +z): a negative x angle swings a
// limb forward, a positive x angle tips the body forward and the head down; a positive z angle
// moves a hanging limb towards +x, so the left arm (at -x) rises sideways with negative z and
// the right arm with positive z.

ProceduralPose::Pose idle(float t, float a, float bob) {
    ProceduralPose::Pose p;
    // One breath takes 3 seconds of scaled time, so a speed of 2 makes it 1.5 seconds.
    const float breathe = std::sin(t * kTau / 3.0f);
    p.angles[ProceduralPose::Body] = {1.5f * a * breathe, 0, 0};
    p.angles[ProceduralPose::Head] = {-1.0f * a * breathe, 0, 0};
    // At amplitude 1 the arm moves between -2 and -6 degrees; the right arm mirrors it.
    p.angles[ProceduralPose::LeftArm] = {0, 0, -4 - 2 * a * breathe};
    p.angles[ProceduralPose::RightArm] = {0, 0, 4 + 2 * a * breathe};
    p.bodyOffset = {0, 0.2f * bob * breathe, 0};
    return p;
}

// One stride per clip cycle: legs and arms swing in opposition, the body bobs twice and leans in.
ProceduralPose::Pose run(float cycle, float a, float bob) {
    ProceduralPose::Pose p;
    // At cycle 0.25 this is 1: with amplitude 1 the left leg is 35 degrees forward and the right
    // one 35 back, while the left arm is 30 back. Whole cycles give the same value, so the stride
    // joins up when the clip loops.
    const float s = std::sin(cycle * kTau);
    p.angles[ProceduralPose::Body] = {10, 0, 0};
    p.angles[ProceduralPose::Head] = {-6, 0, 0};
    p.angles[ProceduralPose::LeftLeg] = {-35 * a * s, 0, 0};
    p.angles[ProceduralPose::RightLeg] = {35 * a * s, 0, 0};
    p.angles[ProceduralPose::LeftArm] = {30 * a * s, 0, -8};
    p.angles[ProceduralPose::RightArm] = {-30 * a * s, 0, 8};
    // Highest at cycle 0 and 0.5, when the legs pass each other, and zero at 0.25 and 0.75, when
    // the stride is widest.
    p.bodyOffset = {0, bob * std::abs(std::cos(cycle * kTau)), 0};
    return p;
}

ProceduralPose::Pose jump(float t, float a) {
    ProceduralPose::Pose p;
    // Added to one arm and subtracted from the other, so both raised arms dip and rise together.
    // It follows time rather than the cycle, so the waving goes on however long the jump lasts.
    const float wave = 8 * a * std::sin(t * 6);
    p.angles[ProceduralPose::Body] = {-5, 0, 0};
    p.angles[ProceduralPose::Head] = {-8, 0, 0};
    p.angles[ProceduralPose::LeftLeg] = {-50, 0, 0};
    p.angles[ProceduralPose::RightLeg] = {-35, 0, 0};
    p.angles[ProceduralPose::LeftArm] = {-10, 0, -150 + wave};
    p.angles[ProceduralPose::RightArm] = {-10, 0, 150 - wave};
    return p;
}

// A lurch forward that peaks half-way through the clip and recovers, arms flailing meanwhile.
ProceduralPose::Pose stumble(float t, float cycle, float a, float bob) {
    ProceduralPose::Pose p;
    // Without the clamp a cycle of 1.5 would give -1 and tip the body 30 degrees backwards; with
    // it the lurch stays at about zero after the clip's end.
    const float lurch = std::sin(kPi * std::clamp(cycle, 0.0f, 1.0f));
    p.angles[ProceduralPose::Body] = {30 * lurch, 0, 0};
    p.angles[ProceduralPose::Head] = {-15 * lurch, 0, 0};
    // The arms use different phases and rates so that they don't move as mirror images. This part
    // isn't scaled by the lurch, so the arms flail from the first moment to the last, unlike the
    // legs.
    p.angles[ProceduralPose::LeftArm] = {-70 * lurch + 40 * a * std::sin(t * 16), 0, -50 * lurch + 25 * a * std::sin(t * 11)};
    p.angles[ProceduralPose::RightArm] = {-70 * lurch + 40 * a * std::sin(t * 16 + 2.2f), 0,
                                          50 * lurch + 25 * a * std::sin(t * 13)};
    p.angles[ProceduralPose::LeftLeg] = {20 * a * lurch * std::sin(t * 12), 0, 0};
    p.angles[ProceduralPose::RightLeg] = {-20 * a * lurch * std::sin(t * 12), 0, 0};
    p.bodyOffset = {0, -bob * lurch, 0};
    return p;
}

ProceduralPose::Pose dance(float t, float a, float bob) {
    ProceduralPose::Pose p;
    // 1.2 beats per second; the terms with half the beat take two beats to repeat.
    const float beat = t * kTau * 1.2f;
    const float s = std::sin(beat);
    p.angles[ProceduralPose::Body] = {0, 10 * a * std::sin(beat * 0.5f), 8 * a * s};
    p.angles[ProceduralPose::Head] = {0, 0, 8 * a * std::sin(beat + 0.5f)};
    p.angles[ProceduralPose::LeftArm] = {-10 * a * std::sin(beat * 0.5f), 0, -145 + 25 * a * s};
    // The swing has the same sign as on the left arm, so both arms sway to the same side instead
    // of opening and closing.
    p.angles[ProceduralPose::RightArm] = {10 * a * std::sin(beat * 0.5f), 0, 145 + 25 * a * s};
    // The legs take turns: the left lifts while the sine is positive, the right while it is
    // negative.
    p.angles[ProceduralPose::LeftLeg] = {-15 * a * std::max(0.0f, s), 0, 0};
    p.angles[ProceduralPose::RightLeg] = {-15 * a * std::max(0.0f, -s), 0, 0};
    p.bodyOffset = {0, 2 * bob * std::abs(s), 0};
    return p;
}

ProceduralPose::Pose defeat(float t, float a, float bob) {
    ProceduralPose::Pose p;
    p.angles[ProceduralPose::Body] = {22 + 2 * a * std::sin(t * 1.2f), 0, 0};
    p.angles[ProceduralPose::Head] = {35, 0, 0};
    p.angles[ProceduralPose::LeftArm] = {6, 0, 4};
    p.angles[ProceduralPose::RightArm] = {6, 0, -4};
    // Here the bob height is a constant drop, not a motion.
    p.bodyOffset = {0, -bob, 0};
    return p;
}

// Right hand up at the chin, left arm across the waist, head tilted, a slow sway.
ProceduralPose::Pose thinking(float t, float a) {
    ProceduralPose::Pose p;
    // The three sway rates differ, so the whole motion repeats only after about 63 seconds of
    // scaled time.
    p.angles[ProceduralPose::Body] = {0, 4 * a * std::sin(t * 0.5f), 3 * a * std::sin(t * 0.7f)};
    p.angles[ProceduralPose::Head] = {8, 0, 12 + 3 * a * std::sin(t * 0.9f)};
    p.angles[ProceduralPose::RightArm] = {-135, 0, -30};
    p.angles[ProceduralPose::LeftArm] = {-45, 0, 35};
    return p;
}

// Blends each Euler angle on its own without wrapping: an arm going from -150 to -8 is at -79 when
// w is 0.5. A w of 0 gives a, 1 gives b.
ProceduralPose::Pose mix(const ProceduralPose::Pose& a, const ProceduralPose::Pose& b, float w) {
    ProceduralPose::Pose p;
    for (std::size_t i = 0; i < p.angles.size(); ++i) p.angles[i] = a.angles[i] + (b.angles[i] - a.angles[i]) * w;
    p.bodyOffset = a.bodyOffset + (b.bodyOffset - a.bodyOffset) * w;
    return p;
}

} // namespace

ProceduralPose::Kind ProceduralPose::kindOf(std::string_view name) {
    struct Named {
        std::string_view name;
        Kind kind;
    };
    static constexpr Named kNames[] = {{"Run", Kind::Run},         {"Jump", Kind::Jump},     {"Stumble", Kind::Stumble},
                                       {"Dance", Kind::Dance},     {"Defeat", Kind::Defeat}, {"Thinking", Kind::Thinking},
                                       {"Idle", Kind::Idle}};
    for (const auto& n : kNames)
        if (n.name == name) return n.kind;
    // Same result as for a real "Idle", so a caller that must tell the two apart has to compare
    // the name itself, as onAdvance does.
    return Kind::Idle;
}

ProceduralPose::Pose ProceduralPose::poseOf(Kind kind, float seconds, float cycle) const {
    // Only the time is scaled, not the cycle, so the run keeps step with its clip whatever the
    // speed.
    const float t = seconds * speed;
    switch (kind) {
    case Kind::Run: return run(cycle, amplitude, bobHeight);
    case Kind::Jump: return jump(t, amplitude);
    case Kind::Stumble: return stumble(t, cycle, amplitude, bobHeight);
    case Kind::Dance: return dance(t, amplitude, bobHeight);
    case Kind::Defeat: return defeat(t, amplitude, bobHeight);
    case Kind::Thinking: return thinking(t, amplitude);
    case Kind::Idle: break;
    }
    return idle(t, amplitude, bobHeight);
}

void ProceduralPose::onEnable() { world().registerAdvancer(*this); }

// The captured rest is kept, so enabling again doesn't mistake a posed limb for its rest
// placement.
void ProceduralPose::onDisable() { world().unregisterAdvancer(*this); }

std::array<const Ref<Object>*, ProceduralPose::LimbCount> ProceduralPose::limbs() const {
    // Must keep the order of the Limb enum: the index also selects the angles and the rest entry.
    return {&body, &head, &leftArm, &rightArm, &leftLeg, &rightLeg};
}

Animator* ProceduralPose::findAnimator() {
    if (Animator* a = animator.get()) return a;
    // Starts at this object, so its own animator wins over a parent's; the result is stored to
    // spare later frames the walk.
    for (Object* o = &object(); o; o = o->parent())
        if (Ref<Animator> found = o->getRef<Animator>()) {
            animator = found;
            return found.get();
        }
    return nullptr;
}

void ProceduralPose::captureRest() {
    const auto list = limbs();
    // A limb that is unset now keeps the default rest of no rotation at the origin, so limbs
    // should be assigned before the first advance.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Object* o = list[i]->get()) rest_[i] = {o->localRotation(), o->localPosition()};
    restCaptured_ = true;
}

void ProceduralPose::onAdvance(float dt) {
    if (!restCaptured_) captureRest();
    ownClock_ += dt;
    Kind kind = Kind::Idle;
    float seconds = ownClock_;
    float cycle = 0;
    if (Animator* a = findAnimator(); a && a->currentClip()) {
        const AnimationClip* clip = a->currentClip();
        kind = kindOf(clip->name);
        // A clip really named "Idle" idles even in state "Run"; a clip with an unknown name in
        // that state runs.
        if (kind == Kind::Idle && clip->name != "Idle") kind = kindOf(a->currentState());
        seconds = a->stateTime();
        cycle = a->normalizedTime();
    }
    if (kind != kind_ || seconds < lastSeconds_) {  // a new state, or the same one restarted
        kind_ = kind;
        // Starting from what was shown last, even half-way through another blend, avoids a visible
        // jump.
        from_ = shown_;
        blend_ = 0;
    }
    lastSeconds_ = seconds;
    // With a blend time of 0.15 and frames of 0.05 this goes 1/3, 2/3, 1. A time of zero or less
    // skips the blend and the division.
    blend_ = blendTime > 0 ? std::min(1.0f, blend_ + dt / blendTime) : 1.0f;
    // Eases in and out: 0.25 becomes about 0.16, 0.5 stays 0.5.
    const float w = blend_ * blend_ * (3 - 2 * blend_);
    shown_ = mix(from_, poseOf(kind, seconds, cycle), w);
    apply(shown_);
}

void ProceduralPose::apply(const Pose& p) {
    const auto list = limbs();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Object* o = list[i]->get();
        if (!o) continue;
        // Computed from the rest each frame, not from the current rotation, so nothing adds up
        // over time.
        o->setLocalRotation(rest_[i].rotation * quatFromEuler(p.angles[i]));
        if (i == Body) o->setLocalPosition(rest_[i].position + p.bodyOffset);
    }
}

} // namespace wr
