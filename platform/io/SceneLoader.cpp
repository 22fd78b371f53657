/*
 * Turns JSON text into trees of objects and components, copies such trees, and writes them out as
 * JSON again. Loading parses the whole text first; a SceneBuilder then walks it, collecting ids
 * and unresolved references, binds those references after the last object has been built, and lets
 * the components check themselves at the end. The builder's state belongs to one file, so each
 * load makes a new builder. Copying has two passes that share a RemapTable: duplicate everything,
 * then re-point references. Dumping goes through the same field lists that loading uses.
 */
#include "platform/io/SceneLoader.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/file/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace wr {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Builds the detached tree of one file through Object's public build interface.
class SceneBuilder final : public LoadContext {
public:
    SceneBuilder(std::string displayName, const ComponentRegistry& reg, TemplateSource& templates)
        : file_(std::move(displayName)), registry_(reg), templates_(templates) {}

    // A LoadError thrown by fail is not a json exception, so it passes through this catch
    // unchanged. What is caught here is reported at objectId_ and field_, the place recorded last.
    LoadedScene build(const json& doc) {
        try {
            return buildScene(doc);
        } catch (const json::exception& e) {
            // Every value is checked before it is read; this is the net under those checks.
            fail(objectId_, field_, std::string("cannot be read (") + e.what() + ")");
        }
    }

    // The current object and field are stored with the reference because resolve runs after the
    // whole walk, when objectId_ and field_ have moved on to the last place read. The bind
    // callback returns an empty string on success and otherwise the complaint to report.
    void deferRef(const std::string& ref, std::function<std::string(const RefTarget&)> bind) override {
        deferred_.push_back({ref, std::move(bind), objectId_, field_});
    }

    // Adds the file and object to a field's own complaint.
    [[noreturn]] void fail(const std::string& objectId, const std::string& field, const std::string& what) const {
        // For file a.json, object door and field tag this gives "a.json: object 'door', field
        // 'tag': expected a string". Without an object id it gives "a.json, field 'format': ...".
        std::string msg = file_;
        if (!objectId.empty()) msg += ": object '" + objectId + "'";
        if (!field.empty()) msg += ", field '" + field + "'";
        throw LoadError(msg + ": " + what);
    }

private:
    struct Deferred {
        std::string ref;
        std::function<std::string(const RefTarget&)> bind;
        std::string objectId, field;
    };

    LoadedScene buildScene(const json& doc) {
        if (!doc.is_object()) fail("", "", "the file must hold a JSON object");
        // The contains tests must come first: on a const json, operator[] with a missing key is
        // undefined behaviour, not an exception.
        if (!doc.contains("format") || doc["format"] != 1) fail("", "format", "expected \"format\": 1");
        if (!doc.contains("objects") || !doc["objects"].is_array()) fail("", "objects", "expected an array of objects");
        LoadedScene out;
        if (doc.contains("settings")) readSettings(doc["settings"], out.settings);
        for (const auto& o : doc["objects"]) out.roots.push_back(buildObject(o, nullptr, 1));
        // Resolving waits until all roots are built, so "#id" may name an object further down the
        // file or under another root. The checks follow because they may look at bound references.
        // If either throws, out is destroyed and the caller gets no part of the tree.
        resolve();
        for (const auto& root : out.roots) checkComponents(*root);
        return out;
    }

    void readSettings(const json& s, SceneSettings& out) {
        if (!s.is_object()) fail("", "settings", "expected an object");
        if (s.contains("sky")) {
            if (!s["sky"].is_string()) fail("", "settings.sky", "expected a material name");
            out.skyMaterial = s["sky"].get<std::string>();
        }
        if (s.contains("ambient")) {
            // Settings belong to no object, so with an empty id the message names only the file
            // and the field.
            objectId_.clear();
            field_ = "settings.ambient";
            guarded([&] { FieldTraits<Color>::load(out.ambientLight, Node(&s["ambient"]), *this); });
        }
    }

    // Runs a field load and turns its exceptions into a LoadError with a place. The caller must
    // set objectId_ and field_ beforehand, since those are what gets reported. A FieldError raised
    // outside this wrapper would not be caught by build, which handles json exceptions only.
    template <class F>
    void guarded(F&& f) {
        try {
            f();
        } catch (const FieldError& e) {
            fail(objectId_, field_, e.what());
        } catch (const json::exception& e) {
            fail(objectId_, field_, e.what());
        }
    }

    // A missing key gives def and leaves field_ alone; a key that is present goes through the same
    // loader as a component's Vec3 field.
    Vec3 readVec3(const json& o, const char* key, Vec3 def) {
        if (!o.contains(key)) return def;
        field_ = key;
        Vec3 v = def;
        guarded([&] { FieldTraits<Vec3>::load(v, Node(&o[key]), *this); });
        return v;
    }

    // Builds one object and, by recursion, everything below it. Roots come in at depth 1, so the
    // 64th level is accepted and the 65th refused before any of it is read. Until the object's own
    // id is known, faults are reported against parentId, because objectId_ may still name a
    // sibling's descendant built just before.
    std::shared_ptr<Object> buildObject(const json& o, Object* parent, int depth) {
        const std::string parentId = parent ? (parent->fileId.empty() ? parent->name : parent->fileId) : "";
        if (!o.is_object()) fail(parentId, parent ? "children" : "objects", "every object must be a JSON object");
        if (depth > kMaxObjectDepth)
            fail(parentId, "children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        std::string id;
        if (o.contains("id")) {
            if (!o["id"].is_string()) fail(parentId, "id", "expected a string id, got " + Node(&o["id"]).dump());
            id = o["id"].get<std::string>();
        }
        const bool named = o.contains("name");
        // The label for messages is chosen before the name is checked, so it must cope with a bad
        // one: id "door" gives "door", no id but name "Lamp" gives "Lamp", and no id with the name
        // 5 gives "?".
        objectId_ = id.empty() ? (named && o["name"].is_string() ? o["name"].get<std::string>() : "?") : id;
        if (named && !o["name"].is_string()) fail(objectId_, "name", "expected a string, got " + Node(&o["name"]).dump());
        static const char* known[] = {"id", "name", "tag", "active", "position", "rotation", "scale",
                                      "components", "children"};
        // Refusing unknown keys makes a misspelling such as "postion" an error instead of an
        // object silently left at the default position. A new object key has to be added to known
        // as well as read below.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
                std::end(known))
                fail(objectId_, it.key(), "unknown object key");
        // The name falls back to the id, then to "Object". value() would throw on a name of
        // another type, which the check above has ruled out.
        auto obj = std::make_shared<Object>(o.value("name", id.empty() ? std::string("Object") : id));
        obj->fileId = id;
        if (!id.empty()) {
            // Ids are unique over the whole file, not just among siblings, because "#id" carries
            // no path to tell two objects apart.
            if (ids_.count(id)) fail(id, "id", "the id is used twice in this file");
            ids_[id] = obj;
        }
        if (o.contains("tag")) {
            if (!o["tag"].is_string()) fail(objectId_, "tag", "expected a string");
            obj->tag = o["tag"].get<std::string>();
        }
        if (o.contains("active")) {
            if (!o["active"].is_boolean()) fail(objectId_, "active", "expected true or false");
            obj->setActive(o["active"].get<bool>());
        }
        obj->setLocalPosition(readVec3(o, "position", Vec3(0)));
        obj->setLocalRotation(quatFromEuler(readVec3(o, "rotation", Vec3(0))));
        obj->setLocalScale(readVec3(o, "scale", Vec3(1)));
        if (o.contains("components")) {
            if (!o["components"].is_array()) fail(objectId_, "components", "expected an array");
            for (const auto& c : o["components"]) buildComponent(c, *obj);
        }
        if (o.contains("children")) {
            if (!o["children"].is_array()) fail(objectId_, "children", "expected an array");
            // Children come last: building them overwrites objectId_, which the steps above use
            // for this object's messages.
            for (const auto& ch : o["children"]) obj->addChild(buildObject(ch, obj.get(), depth + 1));
        }
        return obj;
    }

    void buildComponent(const json& c, Object& obj) {
        const std::string oid = obj.fileId.empty() ? obj.name : obj.fileId;
        objectId_ = oid;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(oid, "type", "every component needs a \"type\"");
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = registry_.find(typeName);
        if (!type) fail(oid, "type", "unknown component type " + typeName);
        auto comp = type->make();
        obj.attachComponent(comp);
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            // Set anew for each key, as both guarded and deferRef take the place from these
            // members.
            objectId_ = oid;
            field_ = typeName + "." + key;
            if (key == "type") continue;
            if (key == "enabled") {
                if (!it->is_boolean()) fail(oid, field_, "expected true or false");
                comp->setEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* f = type->findField(key);
            if (!f) fail(oid, field_, "unknown field of " + typeName);
            const Node value(&*it);
            // Measured before the field's loader runs, so that loader is never handed a value
            // beyond the limit.
            if (value.depth(kMaxValueDepth) > kMaxValueDepth)
                fail(oid, field_, "the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels of arrays and objects");
            guarded([&] { f->load(comp.get(), value, *this); });
        }
    }

    // Binds the collected references in the order they were met and stops at the first failure.
    // "#door:Light" splits at the first colon into name "door" and type "Light"; "#door" leaves
    // the type empty, which skips the registry test. The sign decides where the name is looked up:
    // ids_ for #, the template source for @.
    void resolve() {
        for (auto& d : deferred_) {
            RefTarget t;
            const std::string& r = d.ref;
            if (r.size() < 2 || (r[0] != '#' && r[0] != '@'))
                fail(d.objectId, d.field, "a reference must start with # (an object of this file) or @ (a template): " + r);
            std::string name = r.substr(1), type;
            if (auto colon = name.find(':'); colon != std::string::npos) {
                type = name.substr(colon + 1);
                name = name.substr(0, colon);
            }
            if (r[0] == '#') {
                auto it = ids_.find(name);
                if (it == ids_.end()) fail(d.objectId, d.field, "no object with id '" + name + "' in this file");
                t.object = it->second;
            } else {
                t.object = templates_.loadTemplate(name);
                if (!t.object) fail(d.objectId, d.field, "template '" + name + "' could not be loaded");
            }
            t.componentType = type;
            if (!type.empty() && !registry_.find(type)) fail(d.objectId, d.field, "unknown component type " + type);
            const std::string err = d.bind(t);
            if (!err.empty()) fail(d.objectId, d.field, r + ": " + err);
        }
    }

    // Each component's own test of its fields, once every reference points at its object.
    void checkComponents(const Object& o) {
        // Types without a check are passed over. The recursion is bounded because buildObject has
        // already limited the depth.
        for (const auto& c : o.components()) {
            const ComponentType* type = c->type();
            if (!type || !type->check) continue;
            if (auto problem = type->check(*c))
                fail(o.fileId.empty() ? o.name : o.fileId, type->name + "." + problem->field, problem->what);
        }
        for (const auto& child : o.children()) checkComponents(*child);
    }

    std::string file_;
    const ComponentRegistry& registry_;
    TemplateSource& templates_;
    // Holds non-empty ids only, so a reference with an empty name, such as "#:Light", finds
    // nothing and is refused.
    std::map<std::string, std::shared_ptr<Object>> ids_;
    std::vector<Deferred> deferred_;
    std::string objectId_, field_;
};

// With root /game/assets, the file /game/assets/scenes/a.json is shown as "scenes/a.json". A file
// outside the root would start with "..", and one with no relative form gives an empty path; both
// are shown with the path as given.
std::string displayName(const fs::path& file, const TemplateSource& res) {
    auto rel = file.lexically_relative(res.root());
    return rel.empty() || *rel.begin() == ".." ? file.string() : rel.generic_string();
}

// Broken syntax, and numbers beyond the range of a double (1e400), which the parser reports as
// another kind of exception.
json parseText(const std::string& text, const std::string& shown) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw LoadError(shown + ": not valid JSON (" + e.what() + ")");
    }
}

json parseFile(const fs::path& file, const std::string& shown) {
    FileText read = RegularFile::read(file);
    if (!read.ok()) throw LoadError(shown + ": " + read.problem);
    return parseText(read.text, shown);
}

} // namespace

LoadedScene loadSceneText(const std::string& text, const std::string& shown, const ComponentRegistry& registry,
                          TemplateSource& resources) {
    json doc = parseText(text, shown);
    SceneBuilder b(shown, registry, resources);
    return b.build(doc);
}

LoadedScene loadSceneFile(const fs::path& file, const ComponentRegistry& registry, TemplateSource& resources) {
    const std::string shown = displayName(file, resources);
    SceneBuilder b(shown, registry, resources);
    // The parsed document is a temporary that lives until the end of this statement, which covers
    // all the work build does with pointers into it.
    return b.build(parseFile(file, shown));
}

std::shared_ptr<Object> loadTemplateFile(const fs::path& file, const ComponentRegistry& registry,
                                         TemplateSource& resources) {
    const std::string shown = displayName(file, resources);
    SceneBuilder b(shown, registry, resources);
    LoadedScene s = b.build(parseFile(file, shown));
    // Both an empty objects array and several roots are refused, though a scene may have either.
    // Settings in a template file are read and checked, then dropped.
    if (s.roots.size() != 1) throw LoadError(shown + ": a template file holds exactly one root object");
    return s.roots.front();
}

// ---------------------------------------------------------------- copies

namespace {

// First pass of a copy: duplicates objects and components and records each source with its copy in
// the table. References are not re-pointed here, since a target later in the tree has no copy yet.
// A component without a type cannot be cloned, so it is logged and missing from the result.
std::shared_ptr<Object> cloneObjects(const Object& src, RemapTable& table, Log& log) {
    auto o = std::make_shared<Object>(src.name);
    o->tag = src.tag;
    o->fileId = src.fileId;
    if (!src.activeSelf()) o->setActive(false);
    o->setLocalPosition(src.localPosition());
    o->setLocalRotation(src.localRotation());
    o->setLocalScale(src.localScale());
    table.objects[&src] = o;
    for (const auto& c : src.components()) {
        if (!c->type()) {
            log.engineError("cannot copy a component of unregistered type on '" + src.name + "'");
            continue;
        }
        auto copy = c->type()->clone(*c);
        table.components[c.get()] = copy;
        o->attachComponent(copy);
    }
    for (const auto& ch : src.children()) o->addChild(cloneObjects(*ch, table, log));
    return o;
}

} // namespace

std::shared_ptr<Object> cloneTree(const Object& original, RemapTable& table, Log& log) {
    auto root = cloneObjects(original, table, log);
    // Second pass, run once the table knows every copy, so a field can find its target wherever in
    // the tree it lies.
    for (auto& [src, copy] : table.components)
        for (const auto& f : copy->type()->fields) f.remap(copy.get(), table);
    return root;
}

std::vector<std::shared_ptr<Object>> cloneForest(const std::vector<std::shared_ptr<Object>>& roots, RemapTable& table,
                                                 Log& log) {
    std::vector<std::shared_ptr<Object>> copies;
    copies.reserve(roots.size());
    // All roots are copied before any remap. Calling cloneTree for each root instead would remap
    // the first tree while the second had no copies to point to.
    for (const auto& root : roots) copies.push_back(cloneObjects(*root, table, log));
    for (auto& [src, copy] : table.components)
        for (const auto& f : copy->type()->fields) f.remap(copy.get(), table);
    return copies;
}

// ---------------------------------------------------------------- dumps

namespace {

class DumpContext final : public SaveContext {
public:
    explicit DumpContext(const TemplateSource& r) : res_(r) {}
    // The template name is tried before the file id. An object with neither is written as
    // "<name>", which is for reading only: resolve refuses it, as it starts with neither # nor @.
    std::string refName(const Object* o) const override {
        if (!o) return "";
        if (auto n = res_.templateName(o); !n.empty()) return "@" + n;
        if (!o->fileId.empty()) return "#" + o->fileId;
        return "<" + o->name + ">";
    }
    std::string refName(const Component* c) const override {
        return refName(&c->object()) + ":" + componentTypeName(*c);
    }

private:
    const TemplateSource& res_;
};

// Values at their usual setting (tag "Untagged", active, scale 1) are left out; position and
// rotation are written regardless. Rotation is saved as Euler angles, the form buildObject reads.
// A component without a type has no field list, so only its type name and a false "enabled"
// appear.
json dumpObject(const Object& o, const DumpContext& ctx) {
    json j = json::object();
    if (!o.fileId.empty()) j["id"] = o.fileId;
    j["name"] = o.name;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (!o.activeSelf()) j["active"] = false;
    auto v3 = [](const Vec3& v) { return json::array({v.x, v.y, v.z}); };
    j["position"] = v3(o.localPosition());
    j["rotation"] = v3(o.localEulerAngles());
    if (o.localScale() != Vec3(1)) j["scale"] = v3(o.localScale());
    for (const auto& c : o.components()) {
        json cj = json::object();
        cj["type"] = componentTypeName(*c);
        if (!c->enabled()) cj["enabled"] = false;
        if (c->type())
            for (const auto& f : c->type()->fields) f.save(c.get(), NodeOut(&cj[f.name]), ctx);
        // push_back turns a missing entry into an array, so objects without components or children
        // get no such key.
        j["components"].push_back(std::move(cj));
    }
    for (const auto& ch : o.children()) j["children"].push_back(dumpObject(*ch, ctx));
    return j;
}

} // namespace

std::string dumpTree(const std::vector<std::shared_ptr<Object>>& roots, const TemplateSource& resources) {
    DumpContext ctx(resources);
    json doc = {{"format", 1}, {"objects", json::array()}};
    for (const auto& r : roots) doc["objects"].push_back(dumpObject(*r, ctx));
    // The replace handler writes U+FFFD for invalid UTF-8 in a name or field; the default handler
    // would throw and lose the whole dump.
    return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

} // namespace wr
