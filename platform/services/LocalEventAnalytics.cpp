/*
 * Answers the dependency check after a delay and writes events to the store, timed by the
 * scheduler's clock. The check works whether or not collection is on; the two logEvent() forms
 * write nothing until it is.
 */
#include "platform/services/LocalEventAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/services/EventStore.h"
#include "platform/services/ReportTime.h"
#include "platform/services/ServiceScheduler.h"

namespace wr {

LocalEventAnalytics::LocalEventAnalytics(DependencyStatus answer, double checkSeconds, ServiceScheduler& scheduler,
                                         MainThreadPost toMainThread, EventStore& store)
    : answer_(answer), checkSeconds_(checkSeconds), scheduler_(scheduler), toMainThread_(std::move(toMainThread)),
      store_(store) {}

void LocalEventAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) {
    // Calling an empty std::function would throw, so without a callback nothing is scheduled.
    if (!onAnswer) return;
    scheduler_.after(checkSeconds_, [this, onAnswer = std::move(onAnswer)] {
        // The posted task holds copies of the callback and answer and no longer needs this object;
        // the timed step before it does.
        toMainThread_([onAnswer, answer = answer_] { onAnswer(answer); });
    });
}

void LocalEventAnalytics::logEvent(std::string_view name) {
    if (!enabled_) return;
    store_.append(Report{reportTimeMs(scheduler_.clock()), "EventAnalytics", "event", std::string(name), "{}"});
}

void LocalEventAnalytics::logEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    if (!enabled_) return;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Visiting the variant keeps each value's own type, so a number 3 is written as 3, not "3".
    for (const EventParameter& p : parameters)
        std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
    store_.append(Report{reportTimeMs(scheduler_.clock()), "EventAnalytics", "event", std::string(name), j.dump()});
}

} // namespace wr
