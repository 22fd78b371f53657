#pragma once
// The autoplay bot. It plays as a player would: it presses the play button (the main menu's,
// then the level's), then keeps a finger on the slide area and slides it along the line its
// planner draws through what lies ahead on the track (toward letters, away from hurdles and
// blockers, onto a pad when a row is blocked). On the spelling panel it spells the longest
// dictionary word its letters allow (ties: the first in alphabetical order) by clicking the letter
// buttons, and presses CHECK; it waits for the end panel and the coins of the reward to land, and,
// while levels are left to play, presses the next-level button. It tells what happened in each
// level (outcome, word, reward, coins).
//
// Around the levels it deals with the start-up and the ads as a player would: it accepts the
// consent panel, closes a full-screen ad once its close button is there (a rewarded ad once its
// reward is earned), closes the no-ads panel, and takes the double reward with a rewarded ad
// when the button is offered and an ad is ready. With buysCharacters it also shops (below).
#include <chrono>
#include <initializer_list>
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
class GameManager;

class Bot {
public:
    // `levels`: how many levels to play in a row (a lost level ends the run). `buysCharacters`:
    // on a level's menu, before playing, it buys the cheapest character not owned that the
    // balance pays for, in the character panel (open it, step to the character, buy, back).
    explicit Bot(World& world, int levels = 1, bool buysCharacters = false)
        : world_(world), levelsLeft_(levels), buysCharacters_(buysCharacters) {}
    void beforeFrame();
    void afterFrame();
    // True once the outcome is known and its panel has had time to open.
    bool finished() const { return finished_; }
    void summarise(RunSummary& summary) const;
    // Levels played to their end so far.
    std::size_t levelsPlayed() const { return levels_.size(); }

private:
    enum class Phase { Menu, Running, Spelling, RunOut, Panel, Done };
    // Start-up and ads; true while they keep the bot from anything else this frame.
    bool handleAds();
    bool adOnScreen() const;
    bool adsBusy() const;
    bool doubleRewardPaid() const;
    void pressPlay();
    bool shop();
    int cheapestAffordable(const GameManager& gm) const;
    void spell();
    void watchVerdict();
    void watchPanel();
    std::string chooseWord() const;
    bool clickWired(const std::string& method);
    void endLevel(const std::string& outcome);
    Object* findButton(const std::string& method);
    Object* findButtonOf(std::initializer_list<std::string_view> methods);
    void steer();
    void judge();
    Object* findRunner();
    RoutePlanner::Runner runnerState(Object& runner);
    std::optional<Vec2> slideAreaPoint(float preferredX) const;
    void slideFinger(float pixels);
    void lift();
    void conclude(const std::string& outcome);
    void lose(const std::string& outcome);
    LevelResult concludeLevel(const std::string& outcome);
    bool panelShown() const;
    int coinsSinceStart() const;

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
    int levelsLeft_ = 1;
    std::vector<LevelResult> levels_;
    std::optional<std::string> word_;  // chosen on the spelling panel
    std::size_t placed_ = 0;           // letters of it clicked so far
    bool checked_ = false;
    double panelTime_ = 0;
    int coinsBeforePayout_ = 0;
    int templateNumber_ = 0;
    int shownLevel_ = 0;
    bool finished_ = false;
    bool buysCharacters_ = false;
    Ref<GameManager> shoppedIn_;  // the level's scene the bot has been shopping in
    int shopSteps_ = 0;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
    double levelBegan_ = 0;
    long long frames_ = 0;  // game time at which the level's menu came (the run's start for the first)
    int buying_ = -1;  // the character whose buy button was clicked last frame
    int purchases_ = 0;
    Ref<GameManager> doubleRewardAskedOf_;  // the level (its game manager) whose double reward was asked for
    double doubleRewardAskedAt_ = 0;
};

} // namespace wr
