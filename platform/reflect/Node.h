#pragma once
// Opaque views of one value of a scene or template file, for reading (Node) and writing (NodeOut).
// They keep the file format's library out of every header that declares fields.
#include <cstddef>
#include <optional>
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
    // A whole number: an integer, or a finite number without fraction within the range of long long.
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;
    bool asBool() const;
    double asNumber() const;
    long long asInteger() const;  // of a value that isInteger()
    // The value when it is a whole number from lo to hi, else nothing.
    std::optional<long long> wholeNumberIn(long long lo, long long hi) const;
    std::string asString() const;
    std::size_t size() const;
    Node at(std::size_t i) const;
    bool has(std::string_view key) const;
    Node member(std::string_view key) const;
    std::vector<std::string> keys() const;  // of an object, in file order
    // "number", "string", "array", ... for error messages.
    const char* kindName() const;
    // Compact text of the value for error messages: at most kQuoteLength characters, however
    // large or deeply nested the value is.
    std::string dump() const;
    static constexpr std::size_t kQuoteLength = 60;
    // Levels of arrays and objects in the value (a number is 0, [[1]] is 2), counted up to
    // `cap` + 1 at most, without recursion.
    std::size_t depth(std::size_t cap) const;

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
