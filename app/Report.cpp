/*
 * Gathers the state of a finished run into one JSON document and writes it in a single go. The
 * world, preferences, log and services are read directly, while what the runner and the bot
 * counted comes in through the summary. Keys keep the order in which they are added, so reports of
 * different runs are easy to compare. Without services the analytics list and the ad counts are
 * still present, but empty.
 */
#include "app/Report.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AnalyticsTable.h"
#include "app/GameSetup.h"
#include "core/Constants.h"
#include "platform/log/Log.h"
#include "platform/services/EventStore.h"
#include "platform/services/LocalAdNetwork.h"
#include "services/AdsManagerWrapper.h"

namespace wr {

namespace {

// The reports this run wrote to the local analytics store, in their order.
nlohmann::ordered_json analyticsReports(Game& game) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (!game.services) return list;
    EventStore& store = game.services->store();
    // The rows are read back from the file and not from the live store, so reports still waiting
    // have to be written out first.
    store.flush();
    if (!store.isOpen()) return list;
    std::string error;
    // Passing the launch keeps out rows of earlier runs, which share the file when the data folder
    // is kept; printAnalytics leaves it out and lists them all.
    for (const StoredReport& r : EventStore::read(store.file(), error, store.launch())) {
        nlohmann::ordered_json row{{"sequence", r.sequence}, {"time", utcText(r.timeMs)}, {"service", r.service},
                                   {"kind", r.kind}, {"name", r.name}};
        // The parameters are stored as JSON text; parsing them nests them as a value, where the
        // bare text would appear as one quoted string.
        row["parameters"] = nlohmann::ordered_json::parse(r.parameters, nullptr, false);
        list.push_back(row);
    }
    if (!error.empty()) game.world->log().engineError(error);
    return list;
}

// The ads the local network showed, by format, and the rewards it granted and the game ran.
nlohmann::ordered_json adCounts(Game& game) {
    nlohmann::ordered_json ads = nlohmann::ordered_json::object();
    if (!game.services) return ads;
    const AdNetworkStats stats = game.services->adNetwork().stats();
    // A fixed list, so that a format which was never shown still appears, with 0.
    for (const char* format : {"INTER", "REWARDED", "APPOPEN", "BANNER"}) {
        auto it = stats.shown.find(format);
        ads[format] = it == stats.shown.end() ? 0 : it->second;
    }
    ads["rewardsEarned"] = stats.rewards;
    // The ad network counts the rewards it granted and the game's manager those it ran, so the two
    // numbers can be compared. With no manager the second is 0.
    const AdsManagerWrapper* manager = AdsManagerWrapper::Instance.get();
    ads["rewardsDelivered"] = manager ? manager->RewardsDelivered : 0;
    return ads;
}

} // namespace

bool writeReport(const std::filesystem::path& file, Game& game, const RunSummary& summary, std::string& error) {
    World& w = *game.world;
    nlohmann::ordered_json j;
    j["scene"] = w.activeSceneName();
    j["frames"] = summary.frames;
    j["gameTime"] = w.time().time;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& e : game.prefs->all()) {
        // Whole-number preferences are converted back, so 5 is written as 5 and not as 5.0.
        if (e.isInt) prefs[e.key] = static_cast<long long>(e.value);
        else prefs[e.key] = e.value;
    }
    j["prefs"] = prefs;
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const auto& l : w.log().lines())
        log.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
    j["log"] = log;
    j["analytics"] = analyticsReports(game);
    j["ads"] = adCounts(game);
    // The character on screen (the first active object tagged Player) and where it stands.
    if (const Object* player = w.findWithTag(Constants::PlayerTag)) {
        // Both player keys are missing when no object with the tag is found.
        const Vec3 at = player->position();
        j["player"] = player->name;
        j["playerPosition"] = {at.x, at.y, at.z};
    }
    // The extra values land at the top level beside the fixed keys. They are set after them, so an
    // extra named "scene" would replace the scene above.
    for (const auto& [k, v] : summary.extra) j[k] = v;
    for (const auto& [k, v] : summary.extraNumbers) j[k] = v;
    // The key appears only when at least one level was played to its end.
    if (!summary.levels.empty()) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (const LevelResult& l : summary.levels)
            levels.push_back({{"template", l.templateNumber}, {"shownLevel", l.shownLevel}, {"outcome", l.outcome},
                              {"word", l.word}, {"reward", l.reward}, {"coinsCredited", l.coinsCredited},
                              {"coinsAfter", l.coinsAfter}, {"doubleReward", l.doubleReward},
                              {"gameSeconds", l.gameSeconds}, {"wallSeconds", l.wallSeconds},
                              {"residentMB", l.residentMB}});
        j["levels"] = levels;
    }
    // Opened only once the document is complete; opening empties a report already at that path.
    std::ofstream out(file);
    if (!out) {
        error = "cannot write the report " + file.string();
        return false;
    }
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw and no report would be written.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";  // log lines may quote broken text
    return static_cast<bool>(out);
}

} // namespace wr
