#pragma once
// Opaque views of one value of a scene or template file, for reading (Node) and writing (NodeOut).
// They keep the file format's library out of every header that declares fields.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

class Node {
public:
    explicit Node(const void* impl) : j_(impl) {}
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;
    bool asBool() const;
    double asNumber() const;
    long long asInteger() const;
    std::string asString() const;
    std::size_t size() const;
    Node at(std::size_t i) const;
    bool has(std::string_view key) const;
    Node member(std::string_view key) const;
    std::vector<std::string> keys() const;  // of an object, in file order
    // "number", "string", "array", ... for error messages.
    const char* kindName() const;
    std::string dump() const;  // compact text of the value, for error messages

private:
    const void* j_;
};

class NodeOut {
public:
    explicit NodeOut(void* impl) : j_(impl) {}
    void setNull();
    void setBool(bool v);
    void setNumber(double v);
    void setInteger(long long v);
    void setString(std::string_view v);
    void makeArray();
    NodeOut append();
    NodeOut member(std::string_view key);

private:
    void* j_;
};

} // namespace wr
