#include "app/Report.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "core/Constants.h"
#include "platform/log/Log.h"

namespace wr {

namespace {

nlohmann::json analyticsReports(const Game&) {
    // The local analytics store lives beside the preference store; it is empty until the
    // analytics services write to it.
    return nlohmann::json::array();
}

} // namespace

bool writeReport(const std::filesystem::path& file, Game& game, const RunSummary& summary, std::string& error) {
    World& w = *game.world;
    nlohmann::json j;
    j["scene"] = w.activeSceneName();
    j["frames"] = summary.frames;
    j["gameTime"] = w.time().time;
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& e : game.prefs->all()) {
        if (e.isInt) prefs[e.key] = static_cast<long long>(e.value);
        else prefs[e.key] = e.value;
    }
    j["prefs"] = prefs;
    nlohmann::json log = nlohmann::json::array();
    for (const auto& l : w.log().lines())
        log.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
    j["log"] = log;
    j["analytics"] = analyticsReports(game);
    // The character on screen (the first active object tagged Player) and where it stands.
    if (const Object* player = w.findWithTag(Constants::PlayerTag)) {
        const Vec3 at = player->position();
        j["player"] = player->name;
        j["playerPosition"] = {at.x, at.y, at.z};
    }
    for (const auto& [k, v] : summary.extra) j[k] = v;
    for (const auto& [k, v] : summary.extraNumbers) j[k] = v;
    if (!summary.levels.empty()) {
        nlohmann::json levels = nlohmann::json::array();
        for (const LevelResult& l : summary.levels)
            levels.push_back({{"template", l.templateNumber}, {"shownLevel", l.shownLevel}, {"outcome", l.outcome},
                              {"word", l.word}, {"reward", l.reward}, {"coinsCredited", l.coinsCredited},
                              {"coinsAfter", l.coinsAfter}});
        j["levels"] = levels;
    }
    std::ofstream out(file);
    if (!out) {
        error = "cannot write the report " + file.string();
        return false;
    }
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";  // log lines may quote broken text
    return static_cast<bool>(out);
}

} // namespace wr
