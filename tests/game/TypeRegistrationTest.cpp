/*
 * Checks the type registry against the JSON content: names of components and bound methods are
 * gathered from the prefab and scene files, then looked up. ShippedTypes walks the folders and
 * passes each parsed file to CollectTypes, which fills one set. The first test wants every name
 * registered; the second wants repeated registration to leave the entries as they were. Both
 * register the tools types before any lookup.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CoreTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "popups/Popup_Term.h"
#include "tools/ToolsTypes.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Every component type and every bound method's type that a shipped template or scene names.
void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (auto c = node.find("components"); c != node.end() && c->is_array())
            for (const auto& comp : *c)
                if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
                    out.insert(comp["type"].get<std::string>());
        if (node.contains("method") && node.contains("component") && node["component"].is_string())
            out.insert(node["component"].get<std::string>());
        // Descends into every value, including the components just read, so nested objects are
        // found at any depth; the set absorbs repeated names.
        for (const auto& [key, value] : node.items()) CollectTypes(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTypes(value, out);
    }
}

// Content that only development builds load (their tools are compiled out of a release build).
bool DevelopmentOnly(const fs::path& file) {
#ifdef PEG_DEV_TOOLS
    (void)file;
    return false;
#else
    // Relative and with forward slashes, so the comparisons below do not depend on where the
    // assets lie or on the platform's separator.
    const std::string rel = file.lexically_relative(PEG_SOURCE_ASSETS).generic_string();
    return rel == "Prefabs/Popup/Popup_Cheat.json" || rel == "Scenes/Movie_Scene.json" ||
           rel.rfind("Prefabs/Movie/", 0) == 0;
#endif
}

std::set<std::string> ShippedTypes() {
    std::set<std::string> types;
    for (const char* folder : {"Prefabs", "Scenes"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PEG_SOURCE_ASSETS) / folder))
            if (entry.path().extension() == ".json" && !DevelopmentOnly(entry.path())) {
                std::ifstream in(entry.path());
                // Malformed JSON makes parse throw, which fails the test instead of skipping the
                // file.
                CollectTypes(nlohmann::json::parse(in), types);
            }
    return types;
}

using TypeRegistration = testing_support::EngineTest;

TEST_F(TypeRegistration, TheGamesRegistrationCoversEveryTypeTheShippedContentNames) {
    RegisterToolsTypes();
    const std::set<std::string> types = ShippedTypes();
    ASSERT_GT(types.size(), 50u);  // the walk found the content
    for (const std::string& name : types) EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
}

TEST_F(TypeRegistration, RegisteringAgainFromEveryLayerKeepsEachEntry) {
    RegisterToolsTypes();
    const std::set<std::string> types = ShippedTypes();
    std::map<std::string, std::pair<const engine::TypeInfo*, size_t>> before;
    for (const std::string& name : types) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        // The method count is stored as a number beside the pointer: a second registration that
        // appended to the same entry would keep the pointer but turn 3 methods into 6.
        before[name] = {info, info->methods.size()};
    }
    // Fixtures register their own layer, in any order, as often as they run.
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterToolsTypes();
    engine::RegisterEngineTypes();
    for (const auto& [name, entry] : before) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
        EXPECT_EQ(info, entry.first) << name;  // bindings made earlier keep pointing at it
        // Fatal, since the next line dereferences the entry.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->methods.size(), entry.second) << name;
    }
    // Finding entries is not enough: a template must still be built with its component after the
    // repeated registration.
    engine::GameObject* term = engine::Templates::Instantiate("Prefabs/Popup/Popup_Term");
    ASSERT_NE(term, nullptr);
    EXPECT_NE(term->GetComponent<Popup_Term>(), nullptr);
}

}  // namespace
