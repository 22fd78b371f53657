#pragma once
// The autoplay bot: presses play and steers through real touch input. Filled in with the run.
#include "app/Report.h"

namespace wr {

class World;

class Bot {
public:
    explicit Bot(World& world) : world_(world) {}
    void beforeFrame() {}
    void afterFrame() {}
    bool finished() const { return false; }
    void summarise(RunSummary&) const {}

private:
    World& world_;
};

} // namespace wr
