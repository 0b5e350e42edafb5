#include "engine/resources/Templates.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateWriter.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

constexpr int kMaxPrototypeObjects = 32;

// A template built once and kept detached (no lifecycle runs in it), so later instances copy its fields
// instead of reading JSON. It holds the cached template it was built from, so that address stays taken.
struct Prototype {
    std::shared_ptr<const Template> source;
    std::unique_ptr<GameObject> tree;
    bool built = false;
};

// Never destroyed: the trees must not outlive the object registry at exit.
std::map<const Template*, Prototype>& Prototypes() {
    static auto* prototypes = new std::map<const Template*, Prototype>();
    return *prototypes;
}

// How many objects the template data makes, counted up to `limit` + 1; -1 when an included template makes it
// unknown without reading another file.
int CountObjects(const nlohmann::json& j, int limit) {
    if (!j.is_object()) return 0;
    if (j.contains("template")) return -1;
    int n = 1;
    if (auto v = j.find("children"); v != j.end() && v->is_array())
        for (const auto& child : *v) {
            if (n > limit) break;
            const int c = CountObjects(child, limit - n);
            if (c < 0) return -1;
            n += c;
        }
    return n;
}

// The prototype of a cached template, made on its second instance (a template built once is not kept twice).
const GameObject* PrototypeOf(const Template& tpl) {
    auto cached = Cache().find(tpl.path);
    if (cached == Cache().end() || cached->second.get() != &tpl) return nullptr;
    auto [it, first] = Prototypes().try_emplace(&tpl, Prototype{cached->second, nullptr, false});
    if (first) return nullptr;
    Prototype& p = it->second;
    if (!p.built) {
        p.built = true;
        // Counted from the data first, so a big tree is not built only to be thrown away.
        if (CountObjects(tpl.root, kMaxPrototypeObjects) > kMaxPrototypeObjects) return nullptr;
        std::string error;
        p.tree = TemplateLoader::Build(tpl.root, tpl.path, error);
        // Big trees (boards, panels) are made rarely and would hold their memory for good.
        int objects = 0;
        if (p.tree) p.tree->ForEachInTree([&objects](GameObject*) { ++objects; });
        if (objects > kMaxPrototypeObjects) p.tree.reset();
    }
    return p.tree.get();
}

void Report(const std::string& error) {
    LogErrorOnce(error, error);
}

}  // namespace

std::shared_ptr<const Template> Templates::Load(std::string_view path, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string err;
    auto text = Resources::LoadText(path);
    std::optional<nlohmann::json> doc;
    if (!text)
        err = std::string(path) + ": no template file";
    else
        doc = TemplateLoader::Parse(*text, path, err);
    if (!doc) {
        if (error) *error = err;
        return nullptr;
    }
    auto tpl = std::make_shared<const Template>(Template{std::string(path), std::move(*doc)});
    cache.emplace(std::string(path), tpl);
    return tpl;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    std::string error;
    auto tpl = Load(path, &error);
    GameObject* root = tpl ? Instantiate(*tpl, parent, &error) : nullptr;
    if (!root) Report("Instantiate: " + error);
    return root;
}

GameObject* Templates::Instantiate(const Template& tpl, GameObject* parent, std::string* error) {
    if (const GameObject* prototype = PrototypeOf(tpl))
        if (auto tree = CloneDetached(*prototype, true)) return GameObject::Attach(std::move(tree), parent);
    std::string err;
    auto tree = TemplateLoader::Build(tpl.root, tpl.path, err);
    if (!tree) {
        if (error) *error = err;
        return nullptr;
    }
    return GameObject::Attach(std::move(tree), parent);
}

void Templates::Forget(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        Prototypes().erase(it->second.get());
        cache.erase(it);
    }
}

void Templates::Clear() {
    Prototypes().clear();
    Cache().clear();
}

bool Templates::Save(std::string_view path, const GameObject& root, std::string* error) {
    namespace fs = std::filesystem;
    std::string err;
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    auto doc = TemplateWriter::Write(root, err);
    if (!doc) return fail(err);
    fs::path file = Resources::FilePath(path, ".json");
    if (file.empty()) return fail(std::string(path) + ": not a path under the asset root");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << TemplateWriter::ToText(*doc);
        out.flush();
        if (!out) {
            fs::remove(tmp, ec);
            return fail(file.string() + ": cannot write");
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        std::string why = ec.message();
        fs::remove(tmp, ec);
        return fail(file.string() + ": cannot replace: " + why);
    }
    Forget(path);
    return true;
}

}  // namespace engine
