#include "platform/reflect/Node.h"

#include <nlohmann/json.hpp>

namespace wr {
namespace {
const nlohmann::json& J(const void* p) { return *static_cast<const nlohmann::json*>(p); }
nlohmann::json& W(void* p) { return *static_cast<nlohmann::json*>(p); }
const nlohmann::json kNull = nullptr;
} // namespace

bool Node::isNull() const { return J(j_).is_null(); }
bool Node::isBool() const { return J(j_).is_boolean(); }
bool Node::isNumber() const { return J(j_).is_number(); }
bool Node::isInteger() const {
    const auto& j = J(j_);
    if (j.is_number_integer()) return true;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    return d == static_cast<double>(static_cast<long long>(d));
}
bool Node::isString() const { return J(j_).is_string(); }
bool Node::isArray() const { return J(j_).is_array(); }
bool Node::isObject() const { return J(j_).is_object(); }
bool Node::asBool() const { return J(j_).get<bool>(); }
double Node::asNumber() const { return J(j_).get<double>(); }
long long Node::asInteger() const {
    const auto& j = J(j_);
    return j.is_number_integer() ? j.get<long long>() : static_cast<long long>(j.get<double>());
}
std::string Node::asString() const { return J(j_).get<std::string>(); }
std::size_t Node::size() const { return J(j_).size(); }
Node Node::at(std::size_t i) const { return Node(&J(j_)[i]); }
bool Node::has(std::string_view key) const {
    const auto& j = J(j_);
    return j.is_object() && j.contains(key);
}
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
    std::string s = J(j_).dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

void NodeOut::setNull() { W(j_) = nullptr; }
void NodeOut::setBool(bool v) { W(j_) = v; }
void NodeOut::setNumber(double v) { W(j_) = v; }
void NodeOut::setInteger(long long v) { W(j_) = v; }
void NodeOut::setString(std::string_view v) { W(j_) = std::string(v); }
void NodeOut::makeArray() { W(j_) = nlohmann::json::array(); }
NodeOut NodeOut::append() {
    auto& j = W(j_);
    if (!j.is_array()) j = nlohmann::json::array();
    j.push_back(nullptr);
    return NodeOut(&j.back());
}
NodeOut NodeOut::member(std::string_view key) {
    auto& j = W(j_);
    if (!j.is_object()) j = nlohmann::json::object();
    return NodeOut(&j[std::string(key)]);
}

} // namespace wr
