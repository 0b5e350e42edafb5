/*
 * Turns a live object tree into template JSON that holds what differs from freshly made objects
 * and components. WriteDoc starts a recursion in WriteObject, which writes an object's own values,
 * its transform, its components and then its children. One WriteState travels through it, carrying
 * the root that reference paths are measured from and the first error, which ends the loops and
 * discards the document. Components hand over their fields through Serialize on a WriteArchive,
 * and these are compared with a fresh component's fields from DefaultsOf. Print lays out finished
 * JSON as text.
 */
#include "engine/data/TemplateWriter.h"

#include <cmath>
#include <map>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/ExternalRefs.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Walks nested arrays and objects, so [1, [2, NaN]] gives false. JSON has no form for NaN or
// infinity, and the library would print them as null.
template <class J>
bool AllFinite(const J& j) {
    if (j.is_number_float()) return std::isfinite(j.template get<double>());
    if (j.is_structured())
        for (auto& e : j)
            if (!AllFinite(e)) return false;
    return true;
}

struct WriteState {
    const GameObject* root = nullptr;
    ExternalRefs* externals = nullptr;
    std::string error;

    bool failed() const { return !error.empty(); }
    // Keeps the first message, so later faults cannot hide the cause.
    void Fail(std::string_view pointer, std::string_view message) {
        if (failed()) return;
        error = (root ? "'" + root->name() + "'" : std::string("defaults")) + ": " +
                std::string(pointer.empty() ? "/" : pointer) + ": " + std::string(message);
    }
};

// Collects the fields one Serialize call writes, in the order it writes them.
class WriteArchive final : public Archive {
  public:
    WriteArchive(std::string pointer, WriteState& state, const GameObject* root)
        : pointer_(std::move(pointer)), state_(state), root_(root) {}

    bool IsReading() const override { return false; }
    const json* Get(std::string_view) override { return nullptr; }
    void Put(std::string_view key, json value) override {
        if (!AllFinite(value)) return Fail(key, "not a finite number");
        // A key put twice keeps its first place and takes the last value, so a field is not listed
        // twice.
        for (auto& f : fields_)
            if (f.first == key) {
                f.second = std::move(value);
                return;
            }
        fields_.emplace_back(std::string(key), std::move(value));
    }
    void Fail(std::string_view key, std::string_view message) override {
        state_.Fail(pointer_ + "/" + std::string(key), message);
    }
    void DeferReference(std::string_view, std::string, std::function<bool(GameObject*)>) override {}
    // Tries three answers in turn: a path when the target lies in the tree, a marker when the
    // caller collects externals, and otherwise a logged error and no value, which does not fail
    // the write. Archives made without a root, as for defaults and transforms, give no paths.
    std::optional<std::string> PathOf(const GameObject* target) override {
        if (!root_ || !target) return std::nullopt;
        if (auto path = ObjectPath::Of(target, root_)) return path;
        if (state_.externals) return state_.externals->Add(const_cast<GameObject*>(target));
        LogError("TemplateWriter: '" + root_->name() + "' " + pointer_ + ": the reference to '" +
                 target->name() + "' leaves the tree and is not saved");
        return std::nullopt;
    }

    std::vector<std::pair<std::string, json>>& fields() { return fields_; }

  private:
    std::string pointer_;
    WriteState& state_;
    const GameObject* root_;
    std::vector<std::pair<std::string, json>> fields_;
};

template <class J, class T>
void PutIfChanged(J& out, const char* key, const T& value, const T& fresh, WriteArchive& scratch) {
    // The comparison is exact. A NaN rotation is unequal to the fresh one too and so reaches out,
    // where WriteTransform finds it.
    if (!(value == fresh)) out[key] = J(WriteValue(scratch, value));
}

// What a fresh object holds, taken once: the values never change and making an object per write is not
// free. Only the values are kept, so no extra object stays alive.
struct FreshValues {
    bool active;
    std::string tag;
    int layer;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 position, scale;
    float rotation;
};

const FreshValues& Fresh() {
    static const FreshValues values = [] {
        GameObject o;
        const Transform& t = o.transform();
        // The values must follow the field order of FreshValues: position and scale are both Vec3,
        // so swapping them would still compile.
        return FreshValues{o.activeSelf(),  o.tag(),          o.layer(),           t.anchorMin(),
                           t.anchorMax(),   t.pivot(),        t.anchoredPosition(), t.sizeDelta(),
                           t.localPosition(), t.localScale(), t.localRotation()};
    }();
    return values;
}

template <class J>
J WriteTransform(const GameObject& o, const std::string& pointer, WriteState& state) {
    const Transform& t = o.transform();
    const FreshValues& f = Fresh();
    WriteArchive scratch(pointer, state, nullptr);
    J out = J::object();
    if (t.hasRect()) {
        PutIfChanged(out, "anchorMin", t.anchorMin(), f.anchorMin, scratch);
        PutIfChanged(out, "anchorMax", t.anchorMax(), f.anchorMax, scratch);
        PutIfChanged(out, "pivot", t.pivot(), f.pivot, scratch);
        PutIfChanged(out, "anchoredPosition", t.anchoredPosition(), f.anchoredPosition, scratch);
        PutIfChanged(out, "sizeDelta", t.sizeDelta(), f.sizeDelta, scratch);
    }
    // Under a parent with a rect a rect's position follows from its anchors; elsewhere it is its own.
    const GameObject* parent = o.parent();
    if (!t.hasRect() || !parent || !parent->transform().hasRect())
        PutIfChanged(out, "position", t.localPosition(), f.position, scratch);
    PutIfChanged(out, "rotation", t.localRotation(), f.rotation, scratch);
    PutIfChanged(out, "scale", t.localScale(), f.scale, scratch);
    // These values went straight into out and not through WriteArchive::Put, so its finite check
    // has not seen them.
    if (!AllFinite(out)) state.Fail(pointer, "not a finite number");
    return out;
}

using Fields = std::vector<std::pair<std::string, json>>;

// A fresh component's fields, made once per type: type entries live as long as the process (registering
// again replaces them in place) and a factory makes the same component every time.
const Fields& DefaultsOf(const TypeInfo* info, WriteState& state) {
    static std::mutex mutex;
    static std::map<const TypeInfo*, Fields> cache;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = cache.find(info);
        if (it != cache.end()) return it->second;
    }
    // Runs outside the lock, so component code does not execute under it. Two threads may then
    // build the same defaults; emplace keeps the first set and both get that entry. References
    // into a std::map stay valid when entries are added.
    std::unique_ptr<Component> fresh = info->factory();
    WriteArchive ar("", state, nullptr);
    fresh->Serialize(ar);
    // A failed result is not cached: the error in state already dooms this write, and a later
    // write tries again.
    if (state.failed()) {
        static const Fields none;
        return none;
    }
    std::lock_guard<std::mutex> lock(mutex);
    return cache.emplace(info, std::move(ar.fields())).first->second;
}

// The pointer is this object's JSON path, empty for the root, and serves the messages: the first
// component of the root's third child is /children/2/components/0.
template <class J>
J WriteObject(const GameObject& o, const std::string& pointer, WriteState& state) {
    const FreshValues& fresh = Fresh();
    J out = J::object();
    out["name"] = o.name();  // always: paths are made of names
    if (o.activeSelf() != fresh.active) out["active"] = o.activeSelf();
    if (o.tag() != fresh.tag) out["tag"] = o.tag();
    if (o.layer() != fresh.layer) out["layer"] = o.layer();
    J t = WriteTransform<J>(o, pointer + (o.transform().hasRect() ? "/rect" : "/transform"), state);
    // An empty rect is still written because the key itself says that the object has one; an empty
    // transform says nothing and is dropped.
    if (o.transform().hasRect())
        out["rect"] = std::move(t);
    else if (!t.empty())
        out["transform"] = std::move(t);

    J components = J::array();
    for (size_t i = 0; i < o.components().size() && !state.failed(); ++i) {
        Component* c = o.components()[i].get();
        std::string cp = pointer + "/components/" + std::to_string(i);
        const TypeInfo* info = TypeRegistry::Find(*c);
        // Find goes by the exact class, so a component whose own class is unregistered fails here
        // even when its base class is registered.
        if (!info || !info->factory) {
            state.Fail(cp, std::string("component type not registered (") + typeid(*c).name() + ")");
            break;
        }
        const auto& defaults = DefaultsOf(info, state);
        WriteArchive ar(cp, state, state.root);
        c->Serialize(ar);
        J cj = J::object();
        cj["type"] = info->name;
        if (!c->enabled()) cj["enabled"] = false;
        for (auto& [key, value] : ar.fields()) {
            bool same = false;
            // A field is left out when the fresh component wrote the same key with an equal value.
            // One that the fresh component did not write is kept, whatever it holds.
            for (auto& d : defaults) same = same || (d.first == key && d.second == value);
            if (!same) cj[key] = J(std::move(value));
        }
        components.push_back(std::move(cj));
    }
    if (!components.empty()) out["components"] = std::move(components);

    J children = J::array();
    for (int i = 0; i < o.childCount() && !state.failed(); ++i)
        children.push_back(WriteObject<J>(*o.GetChild(i), pointer + "/children/" + std::to_string(i), state));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

// Appends at the current position: the caller has already indented the first line, and indent
// places the closing bracket. Empty objects and lists fall through to dump with the plain values.
void Print(const ordered_json& j, std::string& out, int indent) {
    auto dump = [](const ordered_json& v) {
        // Text that is not valid UTF-8 gets replacement characters; the default handler would
        // throw.
        return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    };
    std::string pad(static_cast<size_t>(indent + 2), ' ');
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        size_t n = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            out += pad + dump(ordered_json(it.key())) + ": ";
            Print(it.value(), out, indent + 2);
            out += ++n < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (j.is_array() && !j.empty()) {
        bool flat = true;
        // One nested element makes the whole list multi-line: [1, 2, 3] stays on one line, while
        // [[1, 2], [3, 4]] gets a line for each inner list.
        for (auto& e : j) flat = flat && !e.is_structured();
        out += flat ? "[" : "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            if (flat) {
                out += (i ? ", " : "") + dump(j[i]);
                continue;
            }
            out += pad;
            Print(j[i], out, indent + 2);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += flat ? "]" : std::string(static_cast<size_t>(indent), ' ') + "]";
    } else {
        out += dump(j);
    }
}

// J decides the key order: ordered_json keeps the order of insertion, json sorts.
template <class J>
std::optional<J> WriteDoc(const GameObject& root, std::string& error, ExternalRefs* externals) {
    WriteState state;
    state.root = &root;
    state.externals = externals;
    J doc = WriteObject<J>(root, "", state);
    if (state.failed()) {
        error = state.error;
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::optional<ordered_json> TemplateWriter::Write(const GameObject& root, std::string& error,
                                                  ExternalRefs* externals) {
    return WriteDoc<ordered_json>(root, error, externals);
}

std::optional<json> TemplateWriter::WriteTree(const GameObject& root, std::string& error,
                                              ExternalRefs* externals) {
    return WriteDoc<json>(root, error, externals);
}

std::string TemplateWriter::ToText(const ordered_json& doc) {
    std::string out;
    Print(doc, out, 0);
    out += "\n";
    return out;
}

}  // namespace engine
