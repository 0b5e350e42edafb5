/*
 * Turns an object's place in a tree into a path of child names and back. Of climbs from the target
 * to the root and numbers a name only where earlier siblings share it; Resolve walks down with
 * Step, which undoes that numbering. Both count siblings in child order, so reordering same-named
 * siblings changes what a path finds.
 */
#include "engine/data/ObjectPath.h"

#include <charconv>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// How many earlier siblings share `o`'s name.
int SameNameIndex(const GameObject* o) {
    // The caller stops at the root, so o has a parent here.
    const GameObject* p = o->parent();
    int k = 0;
    for (int i = 0; i < p->childCount(); ++i) {
        const GameObject* x = p->GetChild(i);
        if (x == o) break;
        if (x->name() == o->name()) ++k;
    }
    return k;
}

// One step of a path: an exact name first, then "Name[k]".
template <class Get>
GameObject* Step(int count, Get get, std::string_view segment) {
    if (segment.empty()) return nullptr;
    for (int i = 0; i < count; ++i)
        if (get(i)->name() == segment) return get(i);
    if (segment.back() != ']') return nullptr;
    // The last bracket counts, so A[b][1] is the second child named A[b].
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos) return nullptr;
    std::string_view name = segment.substr(0, open),
                     digits = segment.substr(open + 1, segment.size() - open - 2);
    int k = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // Refuses Item[], Item[1x] and Item[-1].
    if (ec != std::errc{} || end != digits.data() + digits.size() || k < 0) return nullptr;
    // For Item[2], k falls 2, 1, 0 over the matching names, and the third match is returned.
    for (int i = 0; i < count; ++i)
        if (get(i)->name() == name && k-- == 0) return get(i);
    return nullptr;
}

}  // namespace

std::optional<std::string> ObjectPath::Of(const GameObject* target, const GameObject* root) {
    if (!target || !root) return std::nullopt;
    if (target == root) return std::string();
    if (!target->IsDescendantOf(root)) return std::nullopt;
    std::string path;
    // Built from the end: for Panel/Button the loop first sets Button, then puts Panel in front.
    for (const GameObject* o = target; o != root; o = o->parent()) {
        int k = SameNameIndex(o);
        std::string segment = k == 0 ? o->name() : o->name() + "[" + std::to_string(k) + "]";
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

GameObject* ObjectPath::Resolve(GameObject* root, std::string_view path,
                                const std::vector<GameObject*>& roots) {
    GameObject* cur = root;
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        size_t slash = path.find('/');
        // The first name is picked among roots and the root argument is ignored, so /Canvas/Panel
        // starts at the root named Canvas.
        cur = Step(
            static_cast<int>(roots.size()), [&](int i) { return roots[static_cast<size_t>(i)]; },
            path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return nullptr;
    }
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        GameObject* parent = cur;
        cur = Step(
            parent->childCount(), [parent](int i) { return parent->GetChild(i); }, path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return nullptr;  // a trailing '/'
    }
    return cur;
}

}  // namespace engine
