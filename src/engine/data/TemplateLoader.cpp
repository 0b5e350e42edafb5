/*
 * Builds detached object trees from template JSON. ReadObject goes down the document, expands
 * included templates and fills each object in turn, handing transforms and components to a
 * ReadArchive that also tracks which keys were used. References are queued in BuildState as paths
 * and resolved by ResolveAll after the reading ends, because a path may lead to an object built
 * later. The same state keeps the first fault, and one fault is enough to discard the whole
 * result.
 */
#include "engine/data/TemplateLoader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/ExternalRefs.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Escapes a key for a JSON Pointer in one pass: a/b~c becomes a~1b~0c, so a slash inside a key is
// not read as a level.
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

struct Deferred {
    std::string pointer;
    std::string path;
    std::function<bool(GameObject*)> resolve;
    // The object the path starts from: the root of the innermost template, not always that of the
    // whole tree.
    GameObject* root;
};

struct BuildState {
    std::string_view source;
    const ExternalRefs* externals = nullptr;
    // Empty means no fault so far, and Fail never leaves it empty.
    std::string error;
    std::vector<Deferred> deferred;
    int includeDepth = 0;

    bool failed() const { return !error.empty(); }
    void Fail(std::string_view pointer, std::string_view message) {
        if (failed()) return;  // the first fault is the one worth reading
        // Gives, for example, "clone of 'Box': /children/0/tag: wrong type: expected a string"; an
        // empty pointer is the document itself and prints as /.
        error = std::string(source) + ": " + std::string(pointer.empty() ? "/" : pointer) + ": " +
                std::string(message);
    }
};

// Reads the fields of one JSON object (a component, a transform) and notes which keys were asked for.
class ReadArchive final : public Archive {
  public:
    ReadArchive(const json& fields, std::string pointer, BuildState& state, GameObject* root)
        : fields_(fields), pointer_(std::move(pointer)), state_(state), root_(root) {}

    bool IsReading() const override { return true; }
    const json* Get(std::string_view key) override {
        auto it = fields_.find(key);
        if (it == fields_.end()) return nullptr;
        // Remembers the value by address, which works because the JSON object is not changed while
        // the archive reads it.
        used_.push_back(&*it);
        return &*it;
    }
    void Put(std::string_view, json) override {}
    void Fail(std::string_view key, std::string_view message) override { state_.Fail(Pointer(key), message); }
    void DeferReference(std::string_view key, std::string path,
                        std::function<bool(GameObject*)> resolve) override {
        // Only queued: the target may not exist yet. The root goes along because each included
        // template has a root of its own.
        state_.deferred.push_back({Pointer(key), std::move(path), std::move(resolve), root_});
    }
    void DeferElementReference(std::string_view key, size_t index, std::string path,
                               std::function<bool(GameObject*)> resolve) override {
        state_.deferred.push_back(
            {Pointer(key) + "/" + std::to_string(index), std::move(path), std::move(resolve), root_});
    }
    std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }

    // Keys nobody read are faults (a misspelt field would otherwise keep its default unnoticed).
    void CheckAllRead(std::string_view owner, std::initializer_list<std::string_view> reserved = {}) {
        for (auto it = fields_.begin(); it != fields_.end() && !state_.failed(); ++it) {
            // Compares addresses, not contents, so an unread key is found even when its value
            // equals one that was read.
            if (std::find(used_.begin(), used_.end(), &*it) != used_.end()) continue;
            bool skip = false;
            for (auto r : reserved) skip = skip || it.key() == r;
            if (!skip) state_.Fail(Pointer(it.key()), "unknown field of " + std::string(owner));
        }
    }

  private:
    std::string Pointer(std::string_view key) const { return pointer_ + "/" + Escape(key); }

    const json& fields_;
    std::string pointer_;
    BuildState& state_;
    GameObject* root_;
    std::vector<const json*> used_;  // the values asked for (an object has few keys)
};

void ReadTransform(const json& j, const std::string& pointer, bool rect, GameObject& o, GameObject* root,
                   BuildState& state) {
    if (!j.is_object()) {
        state.Fail(pointer, "expected an object");
        return;
    }
    Transform& t = o.transform();
    ReadArchive ar(j, pointer, state, root);
    // Starting from the present values lets a key left out of the JSON keep its default.
    Vec3 position = t.localPosition(), scale = t.localScale();
    float rotation = t.localRotation();
    if (rect) {
        Vec2 anchorMin = t.anchorMin(), anchorMax = t.anchorMax(), pivot = t.pivot();
        Vec2 anchored = t.anchoredPosition(), size = t.sizeDelta();
        Field(ar, "anchorMin", anchorMin);
        Field(ar, "anchorMax", anchorMax);
        Field(ar, "pivot", pivot);
        Field(ar, "anchoredPosition", anchored);
        Field(ar, "sizeDelta", size);
        t.SetAnchors(anchorMin, anchorMax);
        t.SetPivot(pivot);
        t.SetAnchoredPosition(anchored);
        t.SetSizeDelta(size);
    }
    Field(ar, "position", position);
    Field(ar, "rotation", rotation);
    Field(ar, "scale", scale);
    // Has to follow the last Field call, since a key not yet asked for counts as unknown. In a
    // plain transform that makes "pivot" a fault.
    ar.CheckAllRead(rect ? "a rect" : "a transform");
    // The object has no parent yet, so this is the position it keeps under a parent without a rect.
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

void ReadComponent(const json& j, const std::string& pointer, GameObject& o, GameObject* root,
                   BuildState& state) {
    if (!j.is_object()) return state.Fail(pointer, "expected an object");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string())
        return state.Fail(pointer, "a component needs a \"type\" string");
    const TypeInfo* info = TypeRegistry::Find(type->get_ref<const std::string&>());
    if (!info || !info->factory)
        return state.Fail(pointer + "/type", "unknown component type '" + type->get<std::string>() + "'");
    bool enabled = true;
    if (auto e = j.find("enabled"); e != j.end()) {
        if (!e->is_boolean()) return state.Fail(pointer + "/enabled", "wrong type: expected a boolean");
        enabled = e->get<bool>();
    }
    Component* c = o.AddComponent(info->factory());
    ReadArchive ar(j, pointer, state, root);
    try {
        c->Serialize(ar);
    } catch (const std::exception& ex) {
        state.Fail(pointer, std::string("cannot read ") + info->name + ": " + ex.what());
    }
    // These two were read straight from the JSON, so the archive has no note of them.
    ar.CheckAllRead(info->name, {"type", "enabled"});
    if (!enabled) c->SetEnabled(false);
}

// A null root makes the new object the root that references below it are relative to; children get
// the same root handed down. Null comes back only with a fault recorded in the state, which the
// callers rely on for the message.
std::unique_ptr<GameObject> ReadObject(const json& j, const std::string& pointer, GameObject* root,
                                       BuildState& state) {
    if (!j.is_object()) {
        state.Fail(pointer, "expected an object");
        return nullptr;
    }
    // {"template": "Prefabs/...", ...}: the template's tree in place, its top-level values overridden by the
    // ones given here and the children given here added after its own. References inside it stay relative to
    // its own root, as they are in its file.
    if (auto inc = j.find("template"); inc != j.end()) {
        if (!inc->is_string()) {
            state.Fail(pointer + "/template", "wrong type: expected a template path");
            return nullptr;
        }
        // Ends templates that include themselves: eight levels may nest, the ninth is a fault.
        if (state.includeDepth >= 8) {
            state.Fail(pointer + "/template", "templates include each other too deeply");
            return nullptr;
        }
        const std::string path = inc->get<std::string>();
        auto text = Resources::LoadText(path);
        if (!text) {
            state.Fail(pointer + "/template", "no template file '" + path + "'");
            return nullptr;
        }
        std::string parseError;
        auto parsed = TemplateLoader::Parse(*text, path, parseError);
        if (!parsed || !parsed->is_object()) {
            state.Fail(pointer + "/template", parsed ? "'" + path + "' is not an object" : parseError);
            return nullptr;
        }
        json merged = std::move(*parsed);
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The included file's own "template" stays in merged and is followed by the next
            // ReadObject call. Copying ours over it would load the same file again until the depth
            // limit.
            if (it.key() == "template") continue;
            if (it.key() == "children" && merged.contains("children") && it->is_array() &&
                merged["children"].is_array()) {
                // [A, B] in the file and [C] here give [A, B, C], and faults in C are reported
                // under /children/2, its place in the merged list.
                for (auto& c : *it) merged["children"].push_back(c);
            } else {
                // Replaces the whole value: a "transform" here that gives only a position drops
                // the file's rotation and scale. A "rect" over a file with a "transform" leaves
                // both keys, which is refused further down.
                merged[it.key()] = *it;
            }
        }
        ++state.includeDepth;
        // With a null root the merged object becomes its own root, also for components and
        // children given at the place of the include.
        auto o = ReadObject(merged, pointer, nullptr, state);
        --state.includeDepth;
        return o;
    }
    // A new object key has to be listed here and read below; any other key fails the build.
    static const std::set<std::string, std::less<>> keys = {"name",      "active", "tag",        "layer",
                                                            "transform", "rect",   "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.count(it.key())) {
            state.Fail(pointer + "/" + Escape(it.key()), "unknown key of an object");
            return nullptr;
        }
    auto o = std::make_unique<GameObject>();
    if (!root) root = o.get();
    auto wrong = [&](const char* key, const char* expected) {
        state.Fail(pointer + "/" + key, std::string("wrong type: expected ") + expected);
        return nullptr;
    };
    if (auto v = j.find("name"); v != j.end()) {
        if (!v->is_string()) return wrong("name", "a string");
        o->SetName(v->get<std::string>());
    }
    if (auto v = j.find("active"); v != j.end()) {
        if (!v->is_boolean()) return wrong("active", "a boolean");
        o->SetActive(v->get<bool>());  // detached: only the flag changes
    }
    if (auto v = j.find("tag"); v != j.end()) {
        if (!v->is_string()) return wrong("tag", "a string");
        o->SetTag(v->get<std::string>());
    }
    if (auto v = j.find("layer"); v != j.end()) {
        // The range is checked on 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping; 3.0 is refused as well, being stored as a float.
        if (!v->is_number_integer() || v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX)
            return wrong("layer", "an integer");
        o->SetLayer(v->get<int>());
    }
    auto transform = j.find("transform"), rect = j.find("rect");
    if (transform != j.end() && rect != j.end()) {
        state.Fail(pointer + "/rect", "an object has a transform or a rect, not both");
        return nullptr;
    }
    if (transform != j.end()) ReadTransform(*transform, pointer + "/transform", false, *o, root, state);
    if (rect != j.end()) {
        // Comes first, as ReadTransform takes its defaults from the transform's rect values.
        o->transform().EnableRect();
        ReadTransform(*rect, pointer + "/rect", true, *o, root, state);
    }
    if (state.failed()) return nullptr;
    if (auto v = j.find("components"); v != j.end()) {
        if (!v->is_array()) return wrong("components", "a list");
        for (size_t i = 0; i < v->size() && !state.failed(); ++i)
            ReadComponent((*v)[i], pointer + "/components/" + std::to_string(i), *o, root, state);
        if (state.failed()) return nullptr;
    }
    if (auto v = j.find("children"); v != j.end()) {
        if (!v->is_array()) return wrong("children", "a list");
        for (size_t i = 0; i < v->size(); ++i) {
            auto child = ReadObject((*v)[i], pointer + "/children/" + std::to_string(i), root, state);
            if (!child) return nullptr;
            GameObject::Attach(std::move(child), o.get());  // under a detached parent: nothing runs
        }
    }
    return o;
}

// Runs only once reading has succeeded, while the caller still owns the objects the queued roots
// point at. The roots list serves paths starting with /, and the others start at their own d.root.
bool ResolveAll(BuildState& state, const std::vector<GameObject*>& roots) {
    for (auto& d : state.deferred) {
        GameObject* target = nullptr;
        // Markers are not object paths, so the table is asked first. A target that has died is
        // null and is skipped without a fault.
        if (state.externals && state.externals->Lookup(d.path, target)) {
            if (target && !d.resolve(target))
                state.Fail(d.pointer, "the outside object lacks the referenced component");
        } else if (!(target = ObjectPath::Resolve(d.root, d.path, roots))) {
            state.Fail(d.pointer, "no object at path '" + d.path + "'");
        } else if (!d.resolve(target)) {
            state.Fail(d.pointer, "the object at path '" + d.path + "' lacks the referenced component");
        }
        if (state.failed()) return false;
    }
    return true;
}

}  // namespace

std::optional<json> TemplateLoader::Parse(std::string_view text, std::string_view source,
                                          std::string& error) {
    // Every kind the library raises, not only syntax errors: a number too large for a double is an
    // out_of_range error, and it must not end the process.
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages begin with a tag such as [json.exception.parse_error.101]; only
        // the text after it is kept.
        if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
        error = std::string(source) + ": malformed JSON: " + what;
        return std::nullopt;
    }
}

// The result, not the error text, tells success: error is left as it was when the build works.
std::unique_ptr<GameObject> TemplateLoader::Build(const json& object, std::string_view source,
                                                  std::string& error, const ExternalRefs* externals) {
    BuildState state{source, externals, {}, {}};
    auto root = ReadObject(object, "", nullptr, state);
    if (root && !ResolveAll(state, {root.get()})) root.reset();
    if (!root) error = state.error;
    return root;
}

std::vector<std::unique_ptr<GameObject>> TemplateLoader::BuildRoots(const json& array,
                                                                    std::string_view pointer,
                                                                    std::string_view source,
                                                                    std::string& error) {
    BuildState state{source, nullptr, {}, {}};
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!array.is_array()) state.Fail(pointer, "wrong type: expected a list");
    for (size_t i = 0; !state.failed() && i < array.size(); ++i) {
        auto root = ReadObject(array[i], std::string(pointer) + "/" + std::to_string(i), nullptr, state);
        if (root) roots.push_back(std::move(root));
    }
    // All roots are offered to each reference, so /Canvas/Panel may lead from one root into
    // another.
    std::vector<GameObject*> plain;
    for (auto& r : roots) plain.push_back(r.get());
    if (state.failed() || !ResolveAll(state, plain)) {
        // All or nothing: one fault empties the list. A valid empty array also gives an empty
        // list, but leaves error untouched.
        roots.clear();
        error = state.error;
    }
    return roots;
}

}  // namespace engine
