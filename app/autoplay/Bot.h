#pragma once
// The autoplay bot. It plays as a player would: it presses the play button, then keeps a finger
// on the slide area and slides it along the line its planner draws through what lies ahead on
// the track (toward letters, away from hurdles and blockers, onto a pad when a row is blocked).
// It stops acting when the spelling panel opens or the run ends, and tells what happened
// (outcome, letters held, level numbers, game time taken, coins picked up).
//
// Around the level it deals with the start-up and the ads as a player would: it accepts the
// consent panel, closes a full-screen ad once its close button is there (a rewarded ad once its
// reward is earned), closes the no-ads panel, and takes the double reward with a rewarded ad
// when the button is offered and an ad is ready.
#include <optional>
#include <string>

#include "app/Report.h"
#include "app/autoplay/RoutePlanner.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace wr {

class World;
class Object;
class TimeManager;

class Bot {
public:
    explicit Bot(World& world) : world_(world) {}
    void beforeFrame();
    void afterFrame();
    // True once the outcome is known and its panel has had time to open.
    bool finished() const { return finished_; }
    void summarise(RunSummary& summary) const;

private:
    enum class Phase { Menu, Running, Done };
    // Start-up and ads; true while they keep the bot from anything else this frame.
    bool handleAds();
    bool adOnScreen() const;
    bool clickWired(const std::string& method);
    void pressPlay();
    void steer();
    void judge();
    Object* findRunner();
    RoutePlanner::Runner runnerState(Object& runner);
    std::optional<Vec2> slideAreaPoint(float preferredX) const;
    void slideFinger(float pixels);
    void lift();
    void conclude(const std::string& outcome);
    bool panelShown() const;

    World& world_;
    Phase phase_ = Phase::Menu;
    RoutePlanner planner_;
    Ref<Object> runner_;
    Ref<TimeManager> timer_;
    bool hadTimer_ = false;
    bool fingerDown_ = false;
    float regripX_ = 0.5f;     // where across the screen the finger goes down next (0..1)
    Vec2 finger_{0, 0};
    std::optional<float> lastZ_;
    // The line being followed, and when and in what state it was planned: looking and planning
    // cost far more than a game frame, and the track ahead does not change from frame to frame.
    std::vector<RoutePlanner::Point> line_;
    long long plannedFrame_ = -1000;
    bool plannedAirborne_ = false;
    float runSpeed_ = 8;       // metres per second forward, as seen; a first guess until then
    double startTime_ = 0, endTime_ = 0;
    int coinsAtStart_ = 0, coins_ = 0;
    std::string outcome_ = "not started";
    std::string letters_;
    int templateNumber_ = 0;
    int shownLevel_ = 0;
    bool finished_ = false;
    bool doubleRewardAsked_ = false;
};

} // namespace wr
