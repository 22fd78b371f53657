/*
 * Turns a text of JSON lines into events ordered by frame, then plays them into a world as the
 * frames come. Parsing stops at the first bad line, so a script that is returned has passed every
 * check. apply walks the events once with a cursor that only moves forward, sending touches to the
 * input as finger 0, clicks to the UI, and typing and keys to the key actions. The finger's
 * position is kept between calls, because moves are relative and a lift carries no position of its
 * own.
 */
#include "app/InputScript.h"

#include "app/KeyActions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/file/RegularFile.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "platform/world/World.h"

namespace wr {

namespace {

// Far beyond any screen, and small enough that finger sums stay exact floats.
constexpr double kMaxPixels = 1e6;

} // namespace

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    FileText file = RegularFile::read(path);
    if (!file.ok()) {
        error = path + ": " + file.problem;
        return std::nullopt;
    }
    return parse(file.text, path, error);
}

// The name is used only in error texts, which read like "run.txt:7: not a JSON object".
std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& name, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures the line number by reference, so each message names the line being read at that
    // moment.
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        // The carriage return counts as blank, so empty lines of a file with Windows line ends are
        // skipped too.
        if (first == std::string::npos || line[first] == '#') continue;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const std::exception&) {
            return fail("not a JSON object");
        }
        if (!j.is_object()) return fail("not a JSON object");
        ScriptEvent e;
        // Kept because sorting moves events away from their order in the file, and apply still has
        // to name the line.
        e.line = number;
        // The checks run left to right, so the value is fetched only once it is known to be an
        // integer. 30 passes; 0, "30" and 30.0 are refused.
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 1)
            return fail("needs \"frame\": a whole number from 1");
        e.frame = j["frame"].get<long long>();
        // A missing key succeeds and keeps the event's default. The size is tested as a double
        // before narrowing to float: 1000000 passes and 1000001 does not.
        auto num = [&](const char* k, float& out) {
            if (!j.contains(k)) return true;
            if (!j[k].is_number() || !(std::fabs(j[k].get<double>()) <= kMaxPixels)) return false;
            out = j[k].get<float>();
            return true;
        };
        if (!num("x", e.x) || !num("y", e.y) || !num("dx", e.dx) || !num("dy", e.dy))
            return fail("x, y, dx and dy must be numbers of pixels (at most 1e6 in size)");
        // A touch takes precedence: other action keys on the same line are not looked at.
        if (j.contains("touch")) {
            if (!j["touch"].is_string()) return fail("\"touch\" must be began, moved, stationary or ended");
            const std::string p = j["touch"].get<std::string>();
            if (p == "began") e.kind = ScriptEvent::Kind::TouchBegan;
            else if (p == "moved") e.kind = ScriptEvent::Kind::TouchMoved;
            else if (p == "stationary") e.kind = ScriptEvent::Kind::TouchStationary;
            else if (p == "ended" || p == "canceled") e.kind = ScriptEvent::Kind::TouchEnded;
            else return fail("\"touch\" must be began, moved, stationary or ended, not \"" + p + "\"");
        } else {
            bool found = false;
            // The loop does not stop at a match, so on a line with both "click" and "release" the
            // later entry, release, is the one kept. "type" and "key" are tried only when none of
            // these three is present.
            for (auto [key, kind] : {std::pair{"click", ScriptEvent::Kind::Click},
                                     std::pair{"press", ScriptEvent::Kind::Press},
                                     std::pair{"release", ScriptEvent::Kind::Release}}) {
                if (!j.contains(key)) continue;
                if (!j[key].is_string() || j[key].get<std::string>().empty())
                    return fail(std::string("\"") + key + "\" must name a UI object by id or path");
                e.kind = kind;
                e.target = j[key].get<std::string>();
                found = true;
            }
            if (!found && j.contains("type")) {
                if (!j["type"].is_string()) return fail("\"type\" must be the text typed");
                e.kind = ScriptEvent::Kind::Type;
                e.target = j["type"].get<std::string>();
                found = true;
            }
            if (!found && j.contains("key")) {
                // A value that is not a string becomes empty text and is refused by the same test
                // as an unknown key.
                const std::string key = j["key"].is_string() ? j["key"].get<std::string>() : "";
                if (key != "Enter" && key != "Escape" && key != "Backspace")
                    return fail("\"key\" must be Enter, Escape or Backspace");
                e.kind = ScriptEvent::Kind::Key;
                e.target = key;
                found = true;
            }
            if (!found) return fail("needs \"touch\", \"click\", \"press\", \"release\", \"type\" or \"key\"");
        }
        script.events_.push_back(std::move(e));
    }
    // apply needs ascending frames. The sort is stable so that events of one frame keep their
    // order in the file, such as a press followed by its release.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

namespace {

// Part i has to match this object itself, and the children are then tried with part i + 1. A
// branch that fails returns null and the next sibling is tried, so two siblings named Menu are
// both searched for Play. The list must not be empty.
Object* findPath(Object& o, const std::vector<std::string>& parts, std::size_t i) {
    if (o.name != parts[i]) return nullptr;
    if (i + 1 == parts.size()) return &o;
    for (const auto& ch : o.children())
        if (auto* f = findPath(*ch, parts, i + 1)) return f;
    return nullptr;
}

// Depth first, testing an object before its children, so the first match in tree order wins.
Object* findId(Object& o, const std::string& id) {
    if (o.fileId == id) return &o;
    for (const auto& ch : o.children())
        if (auto* f = findId(*ch, id)) return f;
    return nullptr;
}

} // namespace

// Tries three readings in turn: a file id under any root, a path of names starting at a root, and
// last the whole text through the world's own search. An id anywhere therefore wins over a path.
// "PlayButton" has one part, so as a path it can match only a root.
Object* findByIdOrPath(World& world, const std::string& idOrPath) {
    for (const auto& r : world.roots())
        if (auto* f = findId(*r, idOrPath)) return f;
    std::vector<std::string> parts;
    std::stringstream s(idOrPath);
    for (std::string p; std::getline(s, p, '/');) parts.push_back(p);
    if (parts.empty()) return nullptr;
    for (const auto& r : world.roots())
        if (auto* f = findPath(*r, parts, 0)) return f;
    return world.find(idOrPath);
}

bool InputScript::apply(World& world, long long frame, std::string& error) {
    Input& input = world.input();
    // Also takes events of frames already passed, so none is stranded if a frame number is
    // skipped. The cursor moves on before the event is carried out, so a failing event is not
    // tried again.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
        case ScriptEvent::Kind::TouchBegan:
            // Negative means not given, as the default is -1, and each axis falls back on its own.
            // On a screen 1080 wide a missing x becomes 540.
            fingerX_ = e.x >= 0 ? e.x : input.screenWidth() / 2.0f;
            fingerY_ = e.y >= 0 ? e.y : input.screenHeight() / 2.0f;
            input.pointerDown(0, fingerX_, fingerY_);
            break;
        case ScriptEvent::Kind::TouchMoved:
            // Moves add up on the remembered position: began at 540, a dx of 12 gives 552, and a
            // later "ended" lifts the finger there. x and y of a move are not used.
            fingerX_ += e.dx;
            fingerY_ += e.dy;
            input.pointerMove(0, fingerX_, fingerY_);
            break;
        case ScriptEvent::Kind::TouchStationary: break;
        case ScriptEvent::Kind::TouchEnded: input.pointerUp(0, fingerX_, fingerY_); break;
        case ScriptEvent::Kind::Type: typeText(world, e.target); break;
        case ScriptEvent::Kind::Key:
            if (e.target == "Enter") pressEnter(world);
            else if (e.target == "Escape") pressEscape(world);
            else pressBackspace(world);
            break;
        case ScriptEvent::Kind::Click:
        case ScriptEvent::Kind::Press:
        case ScriptEvent::Kind::Release: {
            Object* target = findByIdOrPath(world, e.target);
            bool ok = target != nullptr;
            // A target that is not found and one the UI turns down both end in the same message
            // below.
            if (ok) {
                if (e.kind == ScriptEvent::Kind::Click) ok = world.ui().click(*target);
                else if (e.kind == ScriptEvent::Kind::Press) ok = world.ui().press(*target);
                else ok = world.ui().release(*target);
            }
            if (!ok) {
                error = "input line " + std::to_string(e.line) + " (frame " + std::to_string(e.frame) + "): \"" +
                        e.target + "\" is not an active UI object of scene " + world.activeSceneName();
                // Events after this one stay unplayed; runHeadless ends the run here.
                return false;
            }
            break;
        }
        }
    }
    return true;
}

} // namespace wr
