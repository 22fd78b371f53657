/*
 * Turns material names into shared Material objects, reading each JSON file at most once per
 * library. A call to get tries the cache, then load, which reads the file, parses it and has
 * readMaterial check and fill a new object. Problems in the content are thrown as exceptions and
 * caught in load, which logs them and falls back to a plain material. Fallbacks are cached like
 * loaded materials, so a failed name is not tried again.
 */
#include "platform/render/MaterialLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/file/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/reflect/Node.h"
#include "platform/resources/Resources.h"

namespace wr {

namespace {

using Json = nlohmann::json;

struct MaterialError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const kShaders[] = {"Lit", "Unlit", "Sky", "Water"};

// The length test guarantees whole pairs of digits for readColor: three, or four with alpha.
bool isHexColor(const std::string& s) {
    return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// A number that is finite as a float.
bool isFloat(const Json& j) {
    // The range is tested as a double, before any narrowing: 1e39 is a valid double but is refused
    // here.
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

Color readColor(const Json& j, const std::string& prop) {
    if (j.is_string() && isHexColor(j.get<std::string>())) {
        const std::string s = j.get<std::string>();
        // Channel i starts at character 1 + 2 * i: in "#3a8fd8", byte(0) reads "3a", which is 58,
        // and gives 58 / 255, about 0.227.
        auto byte = [&](int i) { return std::strtol(s.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0f; };
        return Color{byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
    }
    // Numeric channels are checked for float range alone, so values above 1 are kept as written.
    const bool numbers = j.is_array() && (j.size() == 3 || j.size() == 4) && std::all_of(j.begin(), j.end(), isFloat);
    if (!numbers)
        throw MaterialError("colour \"" + prop + "\" must be \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]");
    return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

Vec2 readOffset(const Json& j, const std::string& prop) {
    // The size is tested before the elements, so j[0] and j[1] exist when they are read.
    if (!j.is_array() || j.size() != 2 || !isFloat(j[0]) || !isFloat(j[1]))
        throw MaterialError("offset \"" + prop + "\" must be [x, y]");
    return Vec2{j[0].get<float>(), j[1].get<float>()};
}

const Json& section(const Json& doc, const char* key) {
    // Static because a reference to it is returned; an absent section then loops zero times in
    // readMaterial.
    static const Json empty = Json::object();
    auto it = doc.find(key);
    if (it == doc.end()) return empty;
    if (!it->is_object()) throw MaterialError(std::string("\"") + key + "\" must be an object");
    return *it;
}

// Fills `m` as it goes, so a throw can leave it half filled; the caller must then discard it.
void readMaterial(const Json& doc, Material& m) {
    if (!doc.is_object()) throw MaterialError("the file must hold a JSON object");
    for (const auto& [key, value] : doc.items())
        if (key != "shader" && key != "colors" && key != "textures" && key != "offsets")
            throw MaterialError("unknown key \"" + key + "\" (expected shader, colors, textures, offsets)");
    if (auto it = doc.find("shader"); it != doc.end()) {
        const bool known = it->is_string() &&
                           std::find(std::begin(kShaders), std::end(kShaders), it->get<std::string>()) != std::end(kShaders);
        // dump shortens the quoted value, so a huge one cannot flood the log.
        if (!known) throw MaterialError("shader " + Node(&*it).dump() + " is not one of Lit, Unlit, Sky, Water");
        m.shader = it->get<std::string>();
    }
    for (const auto& [prop, value] : section(doc, "colors").items()) m.colors[prop] = readColor(value, prop);
    for (const auto& [prop, value] : section(doc, "textures").items()) {
        if (!value.is_string()) throw MaterialError("texture \"" + prop + "\" must be a texture name");
        m.textures[prop] = value.get<std::string>();
    }
    for (const auto& [prop, value] : section(doc, "offsets").items()) m.offsets[prop] = readOffset(value, prop);
}

std::shared_ptr<Material> plainMaterial(std::string_view name, Color color) {
    auto m = std::make_shared<Material>();
    // The fallback carries the requested name because MeshRenderer compares it with its own
    // `material` field and would ask again on each use if they differed.
    m->name = std::string(name);
    m->colors["_Color"] = color;
    return m;
}

} // namespace

std::shared_ptr<Material> MaterialLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // The empty name never reaches the disk, so it gives white with no log line.
    auto m = name.empty() ? plainMaterial(name, Color{1, 1, 1, 1}) : load(name);
    cache_.emplace(std::string(name), m);
    return m;
}

std::shared_ptr<Material> MaterialLibrary::load(std::string_view name) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    auto path = resources_.pathIn("Materials", name, ".json");
    if (!path) return plainMaterial(name, grey);  // the refusal is already logged
    FileText file = RegularFile::read(*path);
    if (!file.ok()) {
        const std::string named = "material \"" + std::string(name) + "\"";
        resources_.log().engineError(file.problem == "not found" ? named + " not found: " + path->string()
                                                                 : named + ": " + path->string() + " " + file.problem);
        return plainMaterial(name, grey);
    }
    auto m = std::make_shared<Material>();
    m->name = std::string(name);
    try {
        readMaterial(Json::parse(file.text), *m);
    } catch (const std::exception& e) {  // parse errors and MaterialError alike
        resources_.log().engineError("material file " + path->string() + ": " + e.what());
        // Returns a fresh material instead of `m`, which may already hold part of the file's
        // properties.
        return plainMaterial(name, grey);
    }
    return m;
}

} // namespace wr
