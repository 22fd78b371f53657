/*
 * Keeps the elapsed time below Period with fmod, so a wrap's overshoot carries into the next fill.
 */
#include "services/LoopingFill.h"

#include <cmath>

#include "platform/scene/Host.h"

namespace wr {

void LoopingFill::onUpdate() {
    Image* bar = Bar.get();
    if (!bar || Period <= 0) return;
    elapsed_ = std::fmod(elapsed_ + world().time().deltaTime, Period);
    bar->fillAmount = elapsed_ / Period;
}

} // namespace wr
