// Level 1 of the real game, played in process with real touch input on the slide area: a finger
// that keeps the runner on the hurdles loses the level, the fail panel comes up after the panel
// delay and its retry reloads the same level through the loading scene; a finger that steers
// into a blocker stops the run for good without ending the level, and pause and retry still work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "game/GameComponents.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "runner/Bouncer.h"
#include "runner/Hurdle.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kFingerStep = 30.0f;  // pixels a finger slides per frame at most
constexpr int kShownLevel = 7;        // template 1 on its second round, so the two numbers differ

void visit(Object& o, const std::function<void(Object&)>& fn) {
    if (!o.activeInHierarchy()) return;
    fn(o);
    for (const auto& c : o.children()) visit(*c, fn);
}

bool colliderOn(const Object& o) {
    const auto* c = o.getComponent<Collider>();
    return c && c->enabled();
}

class Level1HurdlesAndBlockers : public ::testing::Test {
protected:
    TestWorld tw{[](ComponentRegistry& r) { registerGameComponents(r); }, WR_ASSETS_DIR};

    void SetUp() override {
        resetSharedState();
        tw.prefs->setInt(Constants::LevelNumberKey, 1);
        tw.prefs->setInt(Constants::LevelNumberToShowKey, kShownLevel);
        ASSERT_TRUE(tw.world->loadSceneNow(Constants::GameScene));
        tw.frames(2);
        ASSERT_NE(GameManager::Instance.get(), nullptr);
    }
    void TearDown() override { resetSharedState(); }

    GameManager& gm() { return *GameManager::Instance.get(); }
    double now() const { return tw.world->time().time; }

    void forEachActive(const std::function<void(Object&)>& fn) {
        for (const auto& r : tw.world->roots()) visit(*r, fn);
    }

    Object* runner() {
        Object* found = nullptr;
        forEachActive([&](Object& o) {
            if (!found && o.tag == Constants::PlayerTag && o.getComponent<PlayerHealthManager>()) found = &o;
        });
        return found;
    }

    Object* buttonFor(Object& panel, const std::string& method) {
        Object* found = nullptr;
        visit(panel, [&](Object& o) {
            if (auto* b = o.getComponent<Button>(); b && !found)
                for (const auto& call : b->onClick.calls)
                    if (call.method == method) found = &o;
        });
        return found;
    }

    void click(Object& panel, const std::string& method) {
        Object* button = buttonFor(panel, method);
        ASSERT_NE(button, nullptr) << "no button for " << method << " in " << panel.name;
        ASSERT_TRUE(tw.world->ui().click(*button)) << button->name;
    }

    void pressPlay() {
        ASSERT_TRUE(gm().MainMenuPanel.assigned());
        click(*gm().MainMenuPanel, "StartGame");
        tw.frames(1);
        ASSERT_FALSE(Constants::StopRunning);
    }

    // One frame of a finger on the slide area sliding the runner toward `x`.
    void frameSteeringTo(float x) {
        Input& in = tw.world->input();
        if (!finger_) {
            finger_ = Vec2{in.screenWidth() * 0.5f, in.screenHeight() * 0.72f};
            in.pointerDown(0, finger_->x, finger_->y);
        } else if (Object* r = runner()) {
            const float px = (x - r->position().x) * static_cast<float>(Constants::SlideSenitivity);
            if (std::abs(px) > 1) {
                finger_->x += std::clamp(px, -kFingerStep, kFingerStep);
                in.pointerMove(0, finger_->x, finger_->y);
            }
        }
        tw.world->step(kDt);
    }

    // The active hurdles (crates too) and blockers still able to act, and the pads.
    struct Hazard {
        Object* object;
        Vec3 at;
    };
    std::vector<Hazard> hazards(bool hurdles, bool blockers, bool pads) {
        std::vector<Hazard> out;
        forEachActive([&](Object& o) {
            const bool want = (hurdles && o.getComponent<Hurdle>()) || (blockers && o.tag == Constants::BlockerTag) ||
                              (pads && o.getComponent<Bouncer>());
            if (want && colliderOn(o)) out.push_back({&o, o.position()});
        });
        return out;
    }

    // Retry on `panel` goes to the loading scene and back to the same level, in the menu state.
    void expectRetryReloadsTheSameLevel(Object& panel) {
        ASSERT_NO_FATAL_FAILURE(click(panel, "Retry"));
        std::vector<std::string> scenes;
        for (int i = 0; i < 600 && (scenes.empty() || scenes.back() != Constants::GameScene || scenes.size() < 2); ++i) {
            tw.world->step(kDt);
            if (scenes.empty() || scenes.back() != tw.world->activeSceneName()) scenes.push_back(tw.world->activeSceneName());
        }
        EXPECT_EQ(scenes, (std::vector<std::string>{Constants::LoadingScene, Constants::GameScene}));
        tw.frames(2);
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        EXPECT_EQ(gm().LevelManagerObject->LevelNumber, 1);
        EXPECT_EQ(gm().LevelManagerObject->LevelTextHeader->text, "Level : " + std::to_string(kShownLevel));
        EXPECT_EQ(tw.prefs->getInt(Constants::LevelNumberKey, 0), 1);
        EXPECT_EQ(tw.prefs->getInt(Constants::LevelNumberToShowKey, 0), kShownLevel);
        EXPECT_TRUE(gm().MainMenuPanel->activeInHierarchy());
        EXPECT_TRUE(Constants::StopRunning);
    }

    std::optional<Vec2> finger_;
};

TEST_F(Level1HurdlesAndBlockers, RunningIntoTheHurdlesLosesAndRetryReloadsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(pressPlay());
    // Keep the runner on the nearest hurdle ahead until the level is lost.
    int hits = 0;
    Object* lastHurdle = nullptr;
    for (int frame = 0; frame < 60 * 60 && !Constants::StopRunning; ++frame) {
        const Object* r = runner();
        ASSERT_NE(r, nullptr);
        std::optional<Hazard> next;
        for (const auto& h : hazards(true, false, false))
            if (h.at.z > r->position().z - 0.2f && (!next || h.at.z < next->at.z)) next = h;
        std::vector<Object*> near;
        for (const auto& h : hazards(true, false, false))
            if (std::abs(h.at.z - r->position().z) < 3) near.push_back(h.object);
        frameSteeringTo(next ? next->at.x : r->position().x);
        for (Object* h : near)
            if (!h->activeInHierarchy() || !colliderOn(*h)) {
                ++hits;
                lastHurdle = h;
            }
    }
    ASSERT_TRUE(Constants::StopRunning) << "the level never ended";
    const double lostAt = now();

    // Lost through a hurdle hit with no letter left: not the clock, not a blocker, not a fail
    // trigger.
    Object* r = runner();
    ASSERT_NE(r, nullptr) << "the runner vanished (a level-fail trigger)";
    EXPECT_GE(hits, 1);
    EXPECT_EQ(LetterPick::LetterCount, 0);
    EXPECT_EQ(r->getComponent<Animator>()->currentState(), Constants::GameOverAnimation);
    EXPECT_GT(r->getComponent<PlayerHealthManager>()->PlayerRunningSpeed, 0) << "stopped by a blocker";
    ASSERT_NE(lastHurdle, nullptr);
    if (auto* anim = lastHurdle->getComponent<Hurdle>()->HurdleAnimator.get()) {
        EXPECT_FALSE(anim->enabled()) << "the hurdle that ends the level freezes";
    }
    bool timerLeft = false;
    forEachActive([&](Object& o) { timerLeft = timerLeft || o.getComponent<TimeManager>(); });
    EXPECT_TRUE(timerLeft) << "the countdown ran out";
    EXPECT_FALSE(SlideArea::Instance->object().activeSelf());

    // The fail panel comes up the panel delay after the loss, not a frame earlier.
    Object& fail = *gm().LevelFailPanel;
    double shownAt = -1;
    while (now() - lostAt < gm().PanelDelay + 1) {
        tw.world->step(kDt);
        if (fail.activeInHierarchy()) {
            shownAt = now();
            break;
        }
    }
    ASSERT_GE(shownAt, 0) << "the fail panel never came up";
    EXPECT_GE(shownAt - lostAt, gm().PanelDelay - 1e-4);
    EXPECT_LE(shownAt - lostAt, gm().PanelDelay + kDt + 1e-4);
    EXPECT_FALSE(gm().GamePlay->activeSelf());

    expectRetryReloadsTheSameLevel(fail);
}

TEST_F(Level1HurdlesAndBlockers, ABlockerStopsTheRunForGoodAndThePlayerCanRetry) {
    ASSERT_NO_FATAL_FAILURE(pressPlay());
    // Level 1 has three lanes 2 m apart. Run in a lane free of hurdles, blockers and pads, and
    // turn into the first blocker's lane only in the last metres before it.
    constexpr float kLanes[] = {-2, 0, 2};
    constexpr float kTurn = 6;
    bool seen = false;
    Vec3 blocker{0, 0, 0};  // the first blocker ahead
    for (int frame = 0; frame < 60 * 60 && !Constants::StopRunning; ++frame) {
        const Object* r = runner();
        ASSERT_NE(r, nullptr);
        const float z = r->position().z, x = r->position().x;
        seen = false;
        for (const auto& b : hazards(false, true, false))
            if (b.at.z > z && (!seen || b.at.z < blocker.z)) {
                blocker = b.at;
                seen = true;
            }
        float target = x;
        if (seen && blocker.z - z < kTurn) {
            target = blocker.x;
        } else {
            const float until = seen ? blocker.z - kTurn : z + 20;
            float best = 1e9f;
            for (float lane : kLanes) {
                bool clear = true;
                for (const auto& h : hazards(true, true, true))
                    if (h.at.z > z - 1.5f && h.at.z < until + 1.5f && std::abs(h.at.x - lane) < 1.5f) clear = false;
                if (clear && std::abs(lane - x) < std::abs(best - x)) best = lane;
            }
            if (best < 1e8f) target = best;
        }
        frameSteeringTo(target);
    }
    ASSERT_TRUE(Constants::StopRunning) << "the run never stopped";
    ASSERT_TRUE(seen) << "stopped with no blocker ahead";

    // Stopped on the blocker for good.
    Object* r = runner();
    ASSERT_NE(r, nullptr);
    auto& health = *r->getComponent<PlayerHealthManager>();
    EXPECT_EQ(health.PlayerRunningSpeed, 0);
    EXPECT_NEAR(r->position().x, blocker.x, 1e-3);
    EXPECT_NEAR(r->position().z, blocker.z, 1e-3);
    EXPECT_FALSE(SlideArea::Instance->object().activeSelf());
    EXPECT_GT(LetterPick::LetterCount, 0) << "the free lane holds letters";

    // Nothing ends the level: no fail panel long after the panel delay, the runner stays.
    tw.seconds(gm().PanelDelay + 2, kDt);
    ASSERT_EQ(runner(), r) << "the runner vanished: a level-fail trigger in the blocker";
    EXPECT_NEAR(r->position().z, blocker.z, 1e-3);
    EXPECT_FALSE(gm().LevelFailPanel->activeInHierarchy());
    EXPECT_NE(r->getComponent<Animator>()->currentState(), Constants::GameOverAnimation);
    EXPECT_TRUE(gm().GamePlay->activeInHierarchy()) << "the pause button stays reachable";

    // The player pauses and retries.
    Object* pause = buttonFor(*gm().GamePlay, "btnPause");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(tw.world->ui().click(*pause));
    tw.frames(1);
    ASSERT_TRUE(gm().PausePanel->activeInHierarchy());
    expectRetryReloadsTheSameLevel(*gm().PausePanel);
}

} // namespace
} // namespace wr::test
