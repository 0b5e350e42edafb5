/*
 * Clones an object tree, first by a direct copy and, if that gives null, by writing it as a
 * template and building from the document. The direct way walks the original in tree order and
 * passes component fields to the new objects through two archives that share one FieldCopy.
 * References are only collected on the way and settled after the whole copy exists, since they may
 * lead to objects not yet copied. CloneState holds what a single clone gathers for these steps.
 */
#include "engine/data/Instantiate.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/ExternalRefs.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateWriter.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Codec references (method bindings) travel as paths, as they do through a template.
struct PathLink {
    std::string path;
    std::function<bool(GameObject*)> resolve;
};

struct CloneState {
    const GameObject* root = nullptr;
    bool keepPositions = false;
    FieldCopy copy;
    ExternalRefs externals;
    std::vector<PathLink> pathLinks;
    std::vector<std::pair<const GameObject*, GameObject*>> made;  // original -> its copy, tree order

    GameObject* CopyOf(const GameObject* original) const {
        for (auto& [from, to] : made)
            if (from == original) return to;
        return nullptr;
    }
};

// Get and Put carry nothing: the values travel in the FieldCopy that the writing and the reading
// archive of one component both hand out. Fail drops its texts, because the template way produces
// the message that gets logged.
class CopyArchive final : public Archive {
  public:
    CopyArchive(CloneState& state, bool reading) : state_(state), reading_(reading) {}
    bool IsReading() const override { return reading_; }
    const nlohmann::json* Get(std::string_view) override { return nullptr; }
    void Put(std::string_view, nlohmann::json) override {}
    void Fail(std::string_view, std::string_view) override { state_.copy.Fail(); }
    void DeferReference(std::string_view, std::string path, std::function<bool(GameObject*)> resolve) override {
        state_.pathLinks.push_back({std::move(path), std::move(resolve)});
    }
    // A path measured from the original root finds the matching object when resolved from the
    // clone's root. An object outside has no such path and goes into the table; the first one
    // becomes the marker prefix followed by 0.
    std::optional<std::string> PathOf(const GameObject* target) override {
        if (!target || !state_.root) return std::nullopt;
        if (auto path = ObjectPath::Of(target, state_.root)) return path;
        return state_.externals.Add(const_cast<GameObject*>(target));
    }
    FieldCopy* Copying() override { return &state_.copy; }

  private:
    CloneState& state_;
    bool reading_;
};

// A fresh component's codec fields, once per type (type entries live as long as the process).
const FieldCopy::Defaults* CodecDefaults(const TypeInfo* info) {
    static std::mutex mutex;
    static std::map<const TypeInfo*, FieldCopy::Defaults> cache;
    // Held while the factory and Serialize run, so neither may come back here on the same thread:
    // the mutex is not recursive.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(info); it != cache.end()) return &it->second;
    CloneState scratch;
    CopyArchive ar(scratch, false);
    std::unique_ptr<Component> fresh = info->factory();
    scratch.copy.Begin(nullptr);
    fresh->Serialize(ar);
    if (scratch.copy.failed()) return nullptr;
    // Map nodes stay where they are on later inserts, so the pointer outlives the lock. A failed
    // type is not stored and is tried again next time.
    return &cache.emplace(info, scratch.copy.CodecFields()).first->second;
}

bool CopyComponent(Component& from, GameObject& to, CloneState& state) {
    const TypeInfo* info = TypeRegistry::Find(from);
    if (!info || !info->factory) return false;
    const FieldCopy::Defaults* defaults = CodecDefaults(info);
    if (!defaults) return false;
    Component* c = to.AddComponent(info->factory());
    CopyArchive writer(state, false), reader(state, true);
    state.copy.Begin(defaults);
    try {
        from.Serialize(writer);
        // The reader takes what the writer left in the shared FieldCopy, so the write comes first
        // and must have succeeded.
        if (!state.copy.failed()) c->Serialize(reader);
    } catch (const std::exception&) {
        return false;
    }
    if (state.copy.failed()) return false;
    if (!from.enabled()) c->SetEnabled(false);
    return true;
}

// The same steps, in the same order, as building the object from what the template writer stores of it.
void CopyTransform(const GameObject& from, GameObject& to, bool keepPosition) {
    const Transform& s = from.transform();
    Transform& t = to.transform();
    if (s.hasRect()) {
        t.EnableRect();
        t.SetAnchors(s.anchorMin(), s.anchorMax());
        t.SetPivot(s.pivot());
        t.SetAnchoredPosition(s.anchoredPosition());
        t.SetSizeDelta(s.sizeDelta());
    }
    // Under a parent with a rect a rect's position follows from its anchors, so the writer leaves it out.
    const GameObject* parent = from.parent();
    // With keepPosition false, a rect under a rect parent keeps the position its new transform
    // already has. The parent looked at is the original's, so this also holds for the cloned root,
    // whose copy has no parent yet.
    bool stored = keepPosition || !s.hasRect() || !parent || !parent->transform().hasRect();
    t.SetLocalPosition(stored ? s.localPosition() : t.localPosition());
    t.SetLocalRotation(s.localRotation());
    t.SetLocalScale(s.localScale());
}

// JSON has no number for NaN or infinity, so a tree with one is left to the template way.
bool FiniteTransform(const Transform& t) {
    return detail::Finite(t.localPosition()) && detail::Finite(t.localScale()) &&
           detail::Finite(t.localRotation()) && detail::Finite(t.anchorMin()) && detail::Finite(t.anchorMax()) &&
           detail::Finite(t.pivot()) && detail::Finite(t.anchoredPosition()) && detail::Finite(t.sizeDelta());
}

std::unique_ptr<GameObject> CopyObject(const GameObject& from, CloneState& state) {
    if (!FiniteTransform(from.transform())) return nullptr;
    auto o = std::make_unique<GameObject>(from.name());
    // Raw pointers stay valid while ownership moves up the tree. When a later step returns null
    // they dangle, which is why CloneDetached settles only a finished tree.
    state.made.emplace_back(&from, o.get());
    if (!from.activeSelf()) o->SetActive(false);  // detached: only the flag changes
    o->SetTag(from.tag());
    o->SetLayer(from.layer());
    CopyTransform(from, *o, state.keepPositions);
    for (auto& c : from.components())
        if (!CopyComponent(*c, *o, state)) return nullptr;
    // Keeping the sibling order matters: a path such as Item[1] counts same-named siblings and
    // must find the same one in the clone.
    for (int i = 0; i < from.childCount(); ++i) {
        auto child = CopyObject(*from.GetChild(i), state);
        if (!child) return nullptr;
        GameObject::Attach(std::move(child), o.get());  // under a detached parent: nothing runs
    }
    return o;
}

bool Settle(CloneState& state, GameObject* root) {
    for (auto& link : state.copy.links()) {
        GameObject* to = state.CopyOf(link.from);
        // No copy means an outside target, which the clone shares with the original.
        if (!link.resolve(to ? to : link.from)) return false;
    }
    for (auto& link : state.pathLinks) {
        GameObject* target = nullptr;
        if (state.externals.Lookup(link.path, target)) {
            // A null target here is an outside object that has died; the field is left unresolved
            // and the clone still succeeds.
            if (target && !link.resolve(target)) return false;
        } else if (!(target = ObjectPath::Resolve(root, link.path, {root})) || !link.resolve(target)) {
            return false;
        }
    }
    return true;
}

// The slow, general way: the tree written as a template and built from it. It also gives the errors.
GameObject* InstantiateThroughTemplate(GameObject* original, GameObject* parent) {
    ExternalRefs externals;
    std::string error;
    auto doc = TemplateWriter::WriteTree(*original, error, &externals);
    std::unique_ptr<GameObject> tree;
    if (doc)
        tree = TemplateLoader::Build(*doc, "clone of '" + original->name() + "'", error, &externals);
    if (!tree) {
        LogError("Instantiate: " + error);
        return nullptr;
    }
    return GameObject::Attach(std::move(tree), parent);
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original, bool keepPositions) {
    CloneState state;
    state.root = &original;
    state.keepPositions = keepPositions;
    auto tree = CopyObject(original, state);
    if (tree && !Settle(state, tree.get())) tree.reset();
    return tree;
}

GameObject* Instantiate(GameObject* original, GameObject* parent) {
    if (!original) {
        LogError("Instantiate: no object to clone");
        return nullptr;
    }
    // References are settled before Attach, so they are in place when the clone is activated.
    if (auto tree = CloneDetached(*original, false)) return GameObject::Attach(std::move(tree), parent);
    return InstantiateThroughTemplate(original, parent);
}

}  // namespace engine
