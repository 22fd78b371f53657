/*
 * Turns a JSON asset into a checked controller or override set. On a cache miss, loadFile resolves
 * the path, reads and parses the text and gives it to a ControllerReader, whose methods descend
 * from file to state to clip to event and pass the field path along for messages. The first
 * problem throws and ends the reading, so a partly read asset is never handed out. Animator
 * depends on these checks: it divides by clip lengths and follows next links without testing them.
 */
#include "platform/anim/AnimatorControllers.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/file/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace wr {

namespace {

using Json = nlohmann::json;

// Carries a finished message from the reader's methods up to loadFile, which logs it and returns
// null.
struct ControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stream leaves out the trailing zeros std::to_string would print: 0.66 rather than 0.660000.
std::string shortNumber(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Reads one controller or override file; every complaint names the file and the field.
class ControllerReader {
public:
    explicit ControllerReader(std::string file) : file_(std::move(file)) {}

    AnimatorController controller(const Json& doc, std::string name) const {
        header(doc, {"format", "default", "states"});
        AnimatorController c;
        c.name = std::move(name);
        const Json& states = member(doc, "states", "");
        if (!states.is_array() || states.empty()) fail("states", "expected a non-empty array of states");
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string at = "states[" + std::to_string(i) + "]";
            AnimatorState s = state(states[i], at);
            // Has to run before the push, or the state would find itself.
            if (c.find(s.name)) fail(at + ".name", "the state \"" + s.name + "\" is listed twice");
            c.states.push_back(std::move(s));
        }
        // Links need a second pass, because a state may name one that is listed after it.
        // Animator::onAdvance dereferences the result of the same lookup, so an unknown name must
        // stop here.
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            const std::string& next = c.states[i].next;
            if (!next.empty() && !c.find(next))
                fail("states[" + std::to_string(i) + "].next", "no state named \"" + next + "\"");
        }
        // An empty array was refused above, so front() is valid. The first state stands unless the
        // file names a default.
        c.defaultState = c.states.front().name;
        if (doc.contains("default")) {
            c.defaultState = text(doc["default"], "default");
            if (!c.find(c.defaultState)) fail("default", "no state named \"" + c.defaultState + "\"");
        }
        return c;
    }

    AnimatorOverride overrideSet(const Json& doc) const {
        header(doc, {"format", "overrides"});
        const Json& list = member(doc, "overrides", "");
        if (!list.is_array()) fail("overrides", "expected an array of {\"state\", \"clip\"}");
        AnimatorOverride set;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "overrides[" + std::to_string(i) + "]";
            onlyKeys(list[i], at, {"state", "clip"});
            const std::string state = text(member(list[i], "state", at), at + ".state");
            // A state listed twice keeps its last clip, as the assignment replaces the earlier
            // one. State names are not compared with a controller, since an override set names
            // none.
            set.clips[state] = clip(member(list[i], "clip", at), at + ".clip", state);
        }
        return set;
    }

private:
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw ControllerError(file_ + ": field '" + field + "': " + what);
    }

    void header(const Json& doc, std::initializer_list<const char*> keys) const {
        if (!doc.is_object()) throw ControllerError(file_ + ": the file must hold a JSON object");
        // Tested before the keys, so a file of another format is reported as that and not as
        // having an unknown key.
        if (!doc.contains("format") || doc["format"] != 1) fail("format", "expected \"format\": 1");
        onlyKeys(doc, "", keys);
    }

    AnimatorState state(const Json& j, const std::string& at) const {
        onlyKeys(j, at, {"name", "clip", "next", "speed"});
        AnimatorState s;
        s.name = text(member(j, "name", at), at + ".name");
        if (s.name.empty()) fail(at + ".name", "expected a non-empty state name");
        s.clip = clip(member(j, "clip", at), at + ".clip", s.name);
        if (j.contains("next")) s.next = text(j["next"], at + ".next");
        if (j.contains("speed")) s.speed = number(j["speed"], at + ".speed");
        // A speed of 0 is accepted and makes the state's clock stand still.
        if (s.speed < 0) fail(at + ".speed", "expected a number of 0 or more");
        return s;
    }

    AnimationClip clip(const Json& j, const std::string& at, const std::string& stateName) const {
        onlyKeys(j, at, {"name", "length", "loop", "events"});
        AnimationClip c;
        c.name = j.contains("name") ? text(j["name"], at + ".name") : stateName;
        c.length = number(member(j, "length", at), at + ".length");
        // Tested after the conversion to float, so a length such as 1e-60, which becomes 0, is
        // refused too.
        if (!(c.length > 0)) fail(at + ".length", "expected a number of seconds above 0");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) fail(at + ".loop", "expected true or false");
            c.loop = j["loop"].get<bool>();
        }
        if (j.contains("events")) {
            const Json& events = j["events"];
            if (!events.is_array()) fail(at + ".events", "expected an array of {\"time\", \"method\"}");
            for (std::size_t i = 0; i < events.size(); ++i)
                c.events.push_back(event(events[i], at + ".events[" + std::to_string(i) + "]", c.length));
        }
        return c;
    }

    ClipEvent event(const Json& j, const std::string& at, float length) const {
        onlyKeys(j, at, {"time", "method"});
        ClipEvent e;
        e.time = number(member(j, "time", at), at + ".time");
        // In a non-looping clip Animator looks for events only up to the length, so a later one
        // could not fire. A time equal to the length is accepted and fires as the clip ends.
        if (e.time < 0 || e.time > length)
            fail(at + ".time", "expected a time between 0 and the clip's length (" + shortNumber(length) + " s)");
        e.method = text(member(j, "method", at), at + ".method");
        if (e.method.empty()) fail(at + ".method", "expected the name of an operation");
        return e;
    }

    const Json& member(const Json& j, const char* key, const std::string& at) const {
        // An empty path means the top level, which gives "states" rather than ".states"; deeper
        // down the result is like "states[0].clip.length".
        const std::string field = at.empty() ? key : at + "." + key;
        // On a const value operator[] requires the key to exist, so this test must come first.
        if (!j.contains(key)) fail(field, "missing");
        return j[key];
    }

    std::string text(const Json& j, const std::string& field) const {
        if (!j.is_string()) fail(field, "expected a string");
        return j.get<std::string>();
    }

    float number(const Json& j, const std::string& field) const {
        if (!j.is_number()) fail(field, "expected a number");
        const double d = j.get<double>();
        // Casting a double beyond the float range is undefined, so 1e39 is refused before the
        // cast. The negated comparison would refuse NaN as well.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) fail(field, "expected a number within the range of a float");
        return static_cast<float>(d);
    }

    // Reports a misspelt optional key such as "lop", which would otherwise leave the default in
    // force without a word. It also makes sure the value is an object before the callers look up
    // members.
    void onlyKeys(const Json& j, const std::string& at, std::initializer_list<const char*> keys) const {
        if (!j.is_object()) fail(at, "expected an object");
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) fail(at.empty() ? key : at + "." + key, "unknown key");
        }
    }

    std::string file_;
};

// The parsed file, or nothing with one error line.
template <class T, class Read>
std::shared_ptr<const T> loadFile(Resources& resources, std::string_view name, const char* what, Read&& read) {
    auto path = resources.resourcePath(name, ".json");
    if (!path) return nullptr;  // the refusal is already logged
    auto rel = path->lexically_relative(resources.root());
    // The relative path is empty when none can be formed from the root; the message then shows the
    // whole path.
    const std::string shown = rel.empty() ? path->string() : rel.generic_string();
    FileText file = RegularFile::read(*path);
    if (!file.ok()) {
        const std::string named = std::string(what) + " \"" + std::string(name) + "\"";
        resources.log().engineError(file.problem == "not found" ? named + " not found: " + shown
                                                                : named + ": " + shown + " " + file.problem);
        return nullptr;
    }
    try {
        Json doc;
        // The inner try turns the parser's exception into a ControllerError, so syntax errors and
        // field errors end in the same single log line.
        try {
            doc = Json::parse(file.text);
        } catch (const Json::exception& e) {  // syntax, and numbers beyond the range of a double
            throw ControllerError(shown + ": not valid JSON (" + e.what() + ")");
        }
        return std::make_shared<const T>(read(ControllerReader(shown), doc));
    } catch (const ControllerError& e) {
        resources.log().engineError(e.what());
        return nullptr;
    }
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorControllers::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto c = loadFile<AnimatorController>(resources_, name, "animation controller",
                                          [&](const ControllerReader& r, const Json& doc) {
                                              return r.controller(doc, std::string(name));
                                          });
    // A failed load is stored as null as well, so a broken file is read and logged once, and later
    // calls return null without another message.
    cache_.emplace(std::string(name), c);
    return c;
}

std::shared_ptr<AnimatorOverride> AnimatorControllers::getOverride(std::string_view name) {
    auto it = overrides_.find(name);
    if (it == overrides_.end()) {
        auto o = loadFile<AnimatorOverride>(resources_, name, "animation override set",
                                            [](const ControllerReader& r, const Json& doc) { return r.overrideSet(doc); });
        it = overrides_.emplace(std::string(name), o).first;
    }
    // The cached set stays untouched when a caller edits its copy, which Animator::setOverride
    // takes as a mutable set. A null entry records a failed load and is not retried.
    return it->second ? std::make_shared<AnimatorOverride>(*it->second) : nullptr;
}

} // namespace wr
