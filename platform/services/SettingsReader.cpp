/*
 * Loads one JSON object and hands its fields out through typed calls that check each value before
 * writing it to the caller's variable. The first problem is kept in error_, and from then on
 * field() finds nothing, so the remaining calls leave their outputs alone. A caller can therefore
 * make all its calls in a row, finish with noOtherFields() and check ok() once.
 */
#include "platform/services/SettingsReader.h"

#include <climits>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/file/RegularFile.h"

namespace wr {

// Wraps the JSON value so that the header needs no JSON library; field() returns an untyped
// pointer for the same reason.
struct SettingsReader::Json {
    nlohmann::json value;
};

namespace {

std::string rangeText(double min, double max) {
    std::ostringstream s;
    s << "from " << min << " to " << max;
    return s.str();
}

std::string join(std::initializer_list<const char*> names) {
    std::string all;
    for (const char* n : names) all += (all.empty() ? "" : ", ") + std::string("\"") + n + "\"";
    return all;
}

} // namespace

SettingsReader::SettingsReader(std::filesystem::path file) : file_(std::move(file)), json_(std::make_unique<Json>()) {
    const FileText read = RegularFile::read(file_);
    if (!read.ok()) {
        error_ = file_.string() + ": " + read.problem;
        return;
    }
    parse(read.text);
}

SettingsReader::SettingsReader(std::filesystem::path shown, std::string_view text)
    : file_(std::move(shown)), json_(std::make_unique<Json>()) {
    parse(text);
}

void SettingsReader::parse(std::string_view text) {
    try {
        json_->value = nlohmann::json::parse(text);
    } catch (const std::exception& e) {  // syntax, and numbers beyond the range of a double
        error_ = file_.string() + ": not valid JSON (" + e.what() + ")";
        return;
    }
    if (!json_->value.is_object()) error_ = file_.string() + ": must hold one JSON object of settings";
}

// Defined here, where Json is complete, because the unique_ptr must be able to delete it.
SettingsReader::~SettingsReader() = default;

void SettingsReader::fail(const std::string& field, const std::string& what) {
    // Later problems are dropped, so the message names the first one met.
    if (ok()) error_ = file_.string() + ": field \"" + field + "\" " + what;
}

const void* SettingsReader::field(const char* name) {
    // The name is noted even when the field is absent, since noOtherFields() compares the file's
    // keys with the names asked for. The pointer returned points into json_ and lives as long as
    // it does.
    asked_[name] = true;
    if (!ok()) return nullptr;
    auto it = json_->value.find(name);
    return it == json_->value.end() ? nullptr : &*it;
}

void SettingsReader::number(const char* name, double& out, double min, double max) {
    auto* v = static_cast<const nlohmann::json*>(field(name));
    if (!v) return;
    // NaN would pass both range comparisons, so finiteness is tested separately. Both limits are
    // themselves allowed.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max)
        return fail(name, "must be a number " + rangeText(min, max));
    out = v->get<double>();
}

void SettingsReader::integer(const char* name, int& out, int min, int max) {
    auto* v = static_cast<const nlohmann::json*>(field(name));
    if (!v) return;
    // An unsigned value beyond the range of long long would wrap round to a negative one.
    const bool whole = v->is_number_integer() && !(v->is_number_unsigned() && v->get<unsigned long long>() > INT_MAX);
    // The kind is tested first, so the conversion only sees whole numbers that fit: 4.0 is refused
    // as a floating value, and 3000000000 for exceeding INT_MAX.
    if (!whole || v->get<long long>() < min || v->get<long long>() > max)
        return fail(name, "must be a whole number " + rangeText(min, max));
    out = static_cast<int>(v->get<long long>());
}

void SettingsReader::text(const char* name, std::string& out) {
    auto* v = static_cast<const nlohmann::json*>(field(name));
    if (!v) return;
    if (!v->is_string()) return fail(name, "must be a text");
    out = v->get<std::string>();
}

void SettingsReader::choice(const char* name, std::string& out, std::initializer_list<const char*> allowed) {
    auto* v = static_cast<const nlohmann::json*>(field(name));
    if (!v) return;
    // A value that is not a text falls through to the same message as an unlisted one. The
    // comparison is exact, including case.
    if (v->is_string())
        for (const char* a : allowed)
            if (v->get<std::string>() == a) {
                out = a;
                return;
            }
    fail(name, "must be one of " + join(allowed));
}

void SettingsReader::numbers(const char* name, std::map<std::string, double>& out, std::initializer_list<const char*> keys,
                             double min, double max) {
    auto* v = static_cast<const nlohmann::json*>(field(name));
    if (!v) return;
    if (!v->is_object()) return fail(name, "must be an object of numbers with the keys " + join(keys));
    // Every entry is checked before the second loop writes any, so one bad entry leaves `out`
    // untouched. The message names the entry as field.key.
    for (const auto& [key, value] : v->items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) return fail(std::string(name) + "." + key, "is not one of " + join(keys));
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
            value.get<double>() > max)
            return fail(std::string(name) + "." + key, "must be a number " + rangeText(min, max));
    }
    for (const auto& [key, value] : v->items()) out[key] = value.get<double>();
}

// Call it after all the reads: a field asked for later would still count as unknown here.
void SettingsReader::noOtherFields() {
    if (!ok()) return;
    for (const auto& [key, value] : json_->value.items())
        if (!asked_.count(key)) return fail(key, "is not a setting of this file");
}

} // namespace wr
