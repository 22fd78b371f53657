#pragma once
// The autoplay bot. It plays as a player would: it presses the play button, then keeps a finger
// on the slide area and slides it toward the letters ahead and away from hurdles and blockers,
// reading only what lies ahead on the track. It stops acting when the spelling panel opens or the
// level is lost, and tells what happened (outcome, letters held, level numbers, time taken).
#include <optional>
#include <string>

#include "app/Report.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace wr {

class World;
class Object;
class PlayerHealthManager;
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
    void pressPlay();
    void steer();
    void judge();
    std::optional<Vec2> slideAreaPoint() const;
    float chooseTargetX(const Object& runner) const;
    void lift();
    void conclude(const std::string& outcome);

    World& world_;
    Phase phase_ = Phase::Menu;
    Ref<Object> runner_;
    Ref<TimeManager> timer_;
    bool hadTimer_ = false;
    bool fingerDown_ = false;
    Vec2 finger_{0, 0};
    double startTime_ = 0, endTime_ = 0, doneAt_ = 0;
    std::string outcome_ = "not started";
    std::string letters_;
    int templateNumber_ = 0;
    int shownLevel_ = 0;
    bool finished_ = false;
};

} // namespace wr
