/*
 * Gives reading and writing access to one nlohmann::json value by casting the stored untyped
 * pointer back at each call. Neither view owns its value, so the document has to outlive the views
 * into it. Whole-number reads go through isInteger before any conversion, and a lookup that misses
 * gives a view of a shared null. Text for error messages is built by quote and trimmed by dump,
 * while NodeOut replaces values in place and hands out views of the children it creates.
 */
#include "platform/reflect/Node.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace wr {
namespace {
using Json = nlohmann::json;
const Json& J(const void* p) { return *static_cast<const Json*>(p); }
Json& W(void* p) { return *static_cast<Json*>(p); }
const Json kNull = nullptr;

// 2^63: every double below it in size converts to long long.
constexpr double kLongLongBound = 9223372036854775808.0;

// The finite and range tests come first; 3.0 passes, 3.5 fails because trunc gives 3.
bool wholeDouble(double d) { return std::isfinite(d) && d > -kLongLongBound && d < kLongLongBound && d == std::trunc(d); }

// Cuts UTF-8 text to at most `length` bytes without splitting a character.
std::string prefix(const std::string& s, std::size_t length) {
    // Past this return s[length] is a valid index, which the loop below relies on.
    if (s.size() <= length) return s;
    while (length > 0 && (static_cast<unsigned char>(s[length]) & 0xC0) == 0x80) --length;
    // For "aé" (bytes 61 C3 A9) and length 2, byte 2 is a continuation byte, so length drops to 1
    // and "a" is returned.
    return s.substr(0, length);
}

// Writes the value until `out` holds more than `limit` characters; nesting below `levels` is
// shown as "...". Sets `cut` when something of the value was left out.
void quote(const Json& j, std::string& out, std::size_t limit, int levels, bool& cut) {
    // By default dump throws on invalid UTF-8; replacing the bad bytes lets an error message quote
    // such text.
    constexpr auto kReplace = Json::error_handler_t::replace;
    if (out.size() > limit) {
        cut = true;
        return;
    }
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // One byte over the limit is enough to push `out` past it, so a huge string is never
        // copied whole.
        const std::string shown = prefix(text, limit + 1);
        cut = cut || shown.size() < text.size();
        out += Json(shown).dump(-1, ' ', false, kReplace);
        return;
    }
    if (!j.is_structured()) {
        out += j.dump(-1, ' ', false, kReplace);
        return;
    }
    if (levels == 0) {
        // An empty container has nothing to leave out, so it does not set `cut`.
        cut = cut || !j.empty();
        out += j.is_array() ? "[...]" : "{...}";
        return;
    }
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Tested before each element, so a long array stops early; the closing bracket is still
        // written.
        if (out.size() > limit) {
            cut = true;
            break;
        }
        if (!first) out += ',';
        first = false;
        if (j.is_object()) out += Json(prefix(it.key(), limit + 1)).dump(-1, ' ', false, kReplace) + ":";
        quote(*it, out, limit, levels - 1, cut);
    }
    out += j.is_array() ? ']' : '}';
}
} // namespace

bool Node::isNull() const { return J(j_).is_null(); }
bool Node::isBool() const { return J(j_).is_boolean(); }
bool Node::isNumber() const { return J(j_).is_number(); }
bool Node::isInteger() const {
    const auto& j = J(j_);
    // Tested first because is_number_integer is also true for unsigned values, including those
    // above LLONG_MAX.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(LLONG_MAX);
    if (j.is_number_integer()) return true;
    return j.is_number_float() && wholeDouble(j.get<double>());
}
bool Node::isString() const { return J(j_).is_string(); }
bool Node::isArray() const { return J(j_).is_array(); }
bool Node::isObject() const { return J(j_).is_object(); }
// Like asNumber and asString, this throws nlohmann's type error on a value of another kind, so
// test the kind first.
bool Node::asBool() const { return J(j_).get<bool>(); }
double Node::asNumber() const { return J(j_).get<double>(); }
long long Node::asInteger() const {
    // A result of 0 can therefore also mean "not whole"; wholeNumberIn tells the two apart.
    if (!isInteger()) return 0;
    const auto& j = J(j_);
    return j.is_number_integer() ? j.get<long long>() : static_cast<long long>(j.get<double>());
}
std::optional<long long> Node::wholeNumberIn(long long lo, long long hi) const {
    if (!isInteger()) return std::nullopt;
    const long long v = asInteger();
    if (v < lo || v > hi) return std::nullopt;
    return v;
}
std::string Node::asString() const { return J(j_).get<std::string>(); }
// Counts elements or members; a string counts as 1 whatever its length, and null as 0.
std::size_t Node::size() const { return J(j_).size(); }
// The index is not checked: it must be below size().
Node Node::at(std::size_t i) const { return Node(&J(j_)[i]); }
bool Node::has(std::string_view key) const {
    const auto& j = J(j_);
    return j.is_object() && j.contains(key);
}
// A missing key and an explicit null look the same here; has() distinguishes them.
Node Node::member(std::string_view key) const {
    const auto& j = J(j_);
    if (!j.is_object()) return Node(&kNull);
    auto it = j.find(key);
    return it == j.end() ? Node(&kNull) : Node(&*it);
}
std::vector<std::string> Node::keys() const {
    std::vector<std::string> out;
    const auto& j = J(j_);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

const char* Node::kindName() const {
    const auto& j = J(j_);
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}
std::string Node::dump() const {
    // Leaves room for the three dots: a string of 70 letters is quoted as 60 characters, cut to
    // 57, and ends up at 60 with "...".
    constexpr std::size_t kShown = kQuoteLength - 3;
    std::string s;
    bool cut = false;
    quote(J(j_), s, kShown, 8, cut);
    if (cut || s.size() > kQuoteLength) s = prefix(s, kShown) + "...";
    return s;
}
std::size_t Node::depth(std::size_t cap) const {
    std::size_t deepest = 0;
    std::vector<std::pair<const Json*, std::size_t>> open{{&J(j_), 0}};
    while (!open.empty()) {
        // Copied, not referenced, because pop_back destroys the entry.
        auto [j, level] = open.back();
        open.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, level + 1);
        // Stops at the first level beyond the cap, so a very deep value is not walked to its end.
        if (deepest > cap) return deepest;
        for (const auto& child : *j) open.emplace_back(&child, level + 1);
    }
    return deepest;
}

void NodeOut::setNull() { W(j_) = nullptr; }
void NodeOut::setBool(bool v) { W(j_) = v; }
void NodeOut::setNumber(double v) { W(j_) = v; }
void NodeOut::setInteger(long long v) { W(j_) = v; }
void NodeOut::setString(std::string_view v) { W(j_) = std::string(v); }
void NodeOut::makeArray() { W(j_) = nlohmann::json::array(); }
// Any value that is not an array is discarded first. A later append may move the elements, so
// finish writing through the returned view before appending again.
NodeOut NodeOut::append() {
    auto& j = W(j_);
    if (!j.is_array()) j = nlohmann::json::array();
    j.push_back(nullptr);
    return NodeOut(&j.back());
}
// Replaces a value that is not an object; a new key starts as null, an existing one keeps its
// value until written.
NodeOut NodeOut::member(std::string_view key) {
    auto& j = W(j_);
    if (!j.is_object()) j = nlohmann::json::object();
    return NodeOut(&j[std::string(key)]);
}

} // namespace wr
