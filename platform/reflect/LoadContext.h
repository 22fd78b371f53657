#pragma once
// What field readers and writers need of the file loader, the copier and the dumper.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace wr {

class Object;
class Component;

// A field value that cannot be read: the loader adds the file and object id.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The target of a reference as written in a file: "#id", "#id:Type", "@path" or "@path:Type".
struct RefTarget {
    std::shared_ptr<Object> object;
    std::string componentType;  // empty: any component of the field's type
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Resolves a reference once every object of the file exists. The callback returns an error
    // text ("" when it could bind the target).
    virtual void deferRef(const std::string& ref,
                          std::function<std::string(const RefTarget&)> bind) = 0;
    // Scene files refuse keys that a record does not declare; data files may skip them.
    virtual bool ignoresUnknownFields() const { return false; }
};

class SaveContext {
public:
    virtual ~SaveContext() = default;
    virtual std::string refName(const Object* o) const = 0;
    virtual std::string refName(const Component* c) const = 0;
};

// Maps originals to their copies while a tree is copied.
struct RemapTable {
    std::unordered_map<const Object*, std::shared_ptr<Object>> objects;
    std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};

} // namespace wr
