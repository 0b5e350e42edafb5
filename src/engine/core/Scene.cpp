/*
 * Swaps scenes by tearing down the current roots and passing the new name to one installed builder
 * callback. Roots sit in one of two lists on a single shared Scene, and a load tears down just the
 * ordinary one. A deferred request waits as a name until ProcessDeferredLoad takes it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

Scene::Builder& TheBuilder() {
    static Scene::Builder b;
    return b;
}
std::string& Deferred() {
    static std::string d;
    return d;
}

void TearDownList(std::vector<std::unique_ptr<GameObject>>& list) {
    // Teardown callbacks may destroy or create objects; work on what is there now.
    std::vector<Ref<GameObject>> snapshot;
    for (auto& o : list) snapshot.emplace_back(o.get());
    // A teardown may destroy an object later in the snapshot; its Ref then gives null and it is
    // skipped.
    for (auto& r : snapshot)
        if (GameObject* o = r.Get()) Lifecycle::TearDown(o);
    list.clear();
    GameObject::TouchTree();
}

}  // namespace

Scene& Scene::Active() {
    static Scene scene;
    return scene;
}

void Scene::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    if (root->parent()) {
        LogError("DontDestroyOnLoad only works on root objects: '" + root->name() + "'");
        return;
    }
    Scene& s = Active();
    // A root that is already persistent is not found here, so a second call changes nothing.
    auto it = std::find_if(s.roots_.begin(), s.roots_.end(), [root](auto& p) { return p.get() == root; });
    if (it == s.roots_.end()) return;
    s.persistent_.push_back(std::move(*it));
    s.roots_.erase(it);
    GameObject::TouchTree();
}

void Scene::SetBuilder(Builder builder) {
    TheBuilder() = std::move(builder);
}

bool Scene::Load(const std::string& name, std::string* error) {
    Scene& s = Active();
    Runtime::ProcessDestroys();
    TearDownList(s.roots_);
    // Runs again for destroys queued by the teardown callbacks, so that they are done before the
    // builder starts.
    Runtime::ProcessDestroys();
    s.name_ = name;
    std::string err;
    bool ok = false;
    if (!TheBuilder())
        err = "no scene builder installed";
    else
        ok = TheBuilder()(name, err);
    if (!ok) {
        LogError("scene '" + name + "' failed to load: " + err);
        if (error) *error = err;
    }
    return ok;
}

void Scene::LoadDeferred(const std::string& name) {
    Deferred() = name;
}

void Scene::ProcessDeferredLoad() {
    if (Deferred().empty()) return;
    // Taken out before loading, so a request made during this load is kept for the next call.
    std::string name = std::move(Deferred());
    Deferred().clear();
    Load(name);
}

void Scene::UnloadAll() {
    Scene& s = Active();
    Runtime::ProcessDestroys();
    TearDownList(s.roots_);
    TearDownList(s.persistent_);
    Runtime::ProcessDestroys();
    s.name_.clear();
}

}  // namespace engine
