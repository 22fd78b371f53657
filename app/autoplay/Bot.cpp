#include "app/autoplay/Bot.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/FinishLine.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "runner/Hurdle.h"
#include "runner/PlayerHealthManager.h"
#include "runner/SlideArea.h"
#include "spelling/LetterPick.h"

namespace wr {

namespace {

constexpr float kLookAhead = 16.0f;     // world units of track the bot looks at
constexpr float kMaxFingerStep = 28.0f; // pixels a finger slides in one frame
constexpr double kGiveUpSeconds = 600;  // a level never takes this long

template <class F>
void forEachActive(Object& o, F&& f) {
    if (!o.activeInHierarchy()) return;
    f(o);
    for (const auto& ch : o.children()) forEachActive(*ch, f);
}

template <class F>
void forEachActive(World& w, F&& f) {
    for (const auto& r : w.roots()) forEachActive(*r, f);
}

bool colliderOn(const Object& o) {
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) return true;
    return false;
}

bool wiredTo(const Button& b, const std::string& method) {
    for (const auto& c : b.onClick.calls)
        if (c.method == method) return true;
    return false;
}

} // namespace

void Bot::beforeFrame() {
    if (phase_ == Phase::Menu) pressPlay();
    else if (phase_ == Phase::Running) steer();
}

void Bot::afterFrame() {
    if (phase_ == Phase::Running) judge();
    if (phase_ == Phase::Done && !finished_) {
        // Let the panel that follows the outcome open before the run ends.
        const double wait = outcome_ == "blocked" ? 1.0 : 3.5;
        if (world_.time().time - doneAt_ >= wait) finished_ = true;
    }
    if (phase_ != Phase::Done && world_.time().time > kGiveUpSeconds) {
        conclude("timeout");
        finished_ = true;
    }
}

void Bot::pressPlay() {
    Object* play = nullptr;
    forEachActive(world_, [&](Object& o) {
        if (auto* b = o.getComponent<Button>(); b && !play && b->interactable && wiredTo(*b, "StartGame")) play = &o;
    });
    if (!play || !world_.ui().click(*play)) return;
    phase_ = Phase::Running;
    startTime_ = world_.time().time;
}

std::optional<Vec2> Bot::slideAreaPoint() const {
    const Input& in = world_.input();
    const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    for (float fy : {0.72f, 0.6f, 0.5f, 0.82f, 0.4f})
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            const Vec2 p{w * fx, h * fy};
            Object* hit = world_.ui().hitTest(world_.ui().screenToCanvas(p));
            if (hit && hit->getComponent<SlideArea>()) return p;
        }
    return std::nullopt;
}

float Bot::chooseTargetX(const Object& runner) const {
    const Vec3 me = runner.position();
    // What lies ahead: the letters still there, hurdles and blockers that can still hit, and the
    // side walls that bound the track here.
    struct Thing {
        Vec3 pos;
        enum { Letter, Danger } kind;
    };
    std::vector<Thing> ahead;
    float left = me.x - 2.0f, right = me.x + 2.0f;
    bool haveLeft = false, haveRight = false;
    forEachActive(const_cast<World&>(world_), [&](Object& o) {
        const Vec3 p = o.position();
        const float dz = p.z - me.z;
        if (o.tag == Constants::LeftBoundaryTag && std::abs(dz) < 6) {
            left = haveLeft ? std::max(left, p.x) : p.x;
            haveLeft = true;
        } else if (o.tag == Constants::RightBoundaryTag && std::abs(dz) < 6) {
            right = haveRight ? std::min(right, p.x) : p.x;
            haveRight = true;
        }
        if (dz < -0.3f || dz > kLookAhead) return;
        if (o.getComponent<LetterPick>() && colliderOn(o)) ahead.push_back({p, Thing::Letter});
        else if ((o.getComponent<Hurdle>() || o.tag == Constants::BlockerTag) && colliderOn(o))
            ahead.push_back({p, Thing::Danger});
    });
    const float lo = left + 0.9f, hi = right - 0.9f;
    if (lo > hi) return me.x;
    // Score candidate lines across the track: letters ahead pull, dangers ahead push, and the
    // nearer a thing is the more it counts. Big sideways moves are only worth it far ahead.
    float bestX = std::clamp(me.x, lo, hi), bestScore = -1e9f;
    for (int i = 0; i <= 24; ++i) {
        const float x = lo + (hi - lo) * static_cast<float>(i) / 24.0f;
        float score = -0.05f * std::abs(x - me.x);
        for (const auto& t : ahead) {
            const float dz = std::max(t.pos.z - me.z, 0.1f);
            const float reach = std::abs(x - me.x) / dz;  // sideways units per unit forward
            const float near = std::abs(t.pos.x - x);
            if (t.kind == Thing::Letter && near < 0.6f && reach < 0.9f) score += 10.0f / (1.0f + dz * 0.15f);
            if (t.kind == Thing::Danger && near < 1.0f) score -= 40.0f / (1.0f + dz * 0.3f);
        }
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

void Bot::steer() {
    Object* runner = runner_.get();
    if (!runner || !runner->activeInHierarchy()) {
        runner_.reset();
        forEachActive(world_, [&](Object& o) {
            if (!runner_ && o.tag == Constants::PlayerTag && o.getComponent<PlayerHealthManager>()) runner_ = o.ref();
        });
        runner = runner_.get();
        if (!runner) return;
    }
    Input& in = world_.input();
    if (!fingerDown_) {
        auto p = slideAreaPoint();
        if (!p) return;
        finger_ = *p;
        in.pointerDown(0, finger_.x, finger_.y);
        fingerDown_ = true;
        return;
    }
    const float target = chooseTargetX(*runner);
    const float want = (target - runner->position().x) * static_cast<float>(Constants::SlideSenitivity);
    const float step = std::clamp(want, -kMaxFingerStep, kMaxFingerStep);
    if (std::abs(step) > 1.0f) {
        finger_.x += step;
        in.pointerMove(0, finger_.x, finger_.y);
    }
}

void Bot::lift() {
    if (!fingerDown_) return;
    world_.input().pointerUp(0, finger_.x, finger_.y);
    fingerDown_ = false;
}

void Bot::judge() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (!timer_) {
        forEachActive(world_, [&](Object& o) {
            if (!timer_) if (auto r = o.getRef<TimeManager>()) timer_ = r;
        });
        hadTimer_ = hadTimer_ || timer_.assigned();
    }
    Object* panel = gm->SpellingBeeArea.SpellingPanel.get();
    if (panel && panel->activeInHierarchy()) return conclude("spelling");
    if (!Constants::StopRunning) return;
    Object* runner = runner_.get();
    if (runner && !runner->activeInHierarchy()) return conclude("lost: fail trigger");
    if (auto* phm = runner ? runner->getComponent<PlayerHealthManager>() : nullptr; phm && phm->PlayerRunningSpeed == 0)
        return conclude("blocked");
    if (hadTimer_ && !timer_) return conclude("lost: timer");
    Object* fail = gm->LevelFailPanel.get();
    const bool defeated = fail && fail->activeInHierarchy();
    if (auto* an = runner ? runner->getComponent<Animator>() : nullptr; an && an->currentState() == Constants::GameOverAnimation) {
        if (FinishLine* fl = FinishLine::Instance.get(); fl && LetterPick::LetterCount < Constants::MinWordLength) {
            auto* c = fl->object().getComponent<Collider>();
            if (c && !c->enabled()) return conclude("lost: too few letters");
        }
        return conclude("lost: hurdle");
    }
    if (defeated) return conclude("lost: hurdle");
}

void Bot::conclude(const std::string& outcome) {
    lift();
    outcome_ = outcome;
    endTime_ = world_.time().time;
    doneAt_ = endTime_;
    phase_ = Phase::Done;
    if (GameManager* gm = GameManager::Instance.get()) {
        if (auto* t = gm->SpellingBeeArea.CollectedLetterText.get()) letters_ = t->text;
        if (auto* lm = gm->LevelManagerObject.get()) templateNumber_ = lm->LevelNumber;
    }
    shownLevel_ = world_.prefs().getInt(Constants::LevelNumberToShowKey, 1);
}

void Bot::summarise(RunSummary& s) const {
    s.extra["outcome"] = outcome_;
    s.extra["letters"] = letters_;
    s.extraNumbers["lettersHeld"] = static_cast<double>(letters_.size());
    s.extraNumbers["template"] = templateNumber_;
    s.extraNumbers["shownLevel"] = shownLevel_;
    s.extraNumbers["timeTaken"] = phase_ == Phase::Done ? endTime_ - startTime_ : world_.time().time - startTime_;
}

} // namespace wr
