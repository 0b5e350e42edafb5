#include "engine/resources/Templates.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateWriter.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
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
    if (auto it = cache.find(path); it != cache.end()) cache.erase(it);
}

void Templates::Clear() {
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
