/*
 * Builds templates that include another template as a child and checks overrides, reference scopes
 * and the error for a missing include. The outer document is parsed in place, while the included
 * one is looked up by name during Build.
 */
#include "engine/core/GameObject.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateTestBase.h"

namespace {

using test::TemplateTestBase;
using TemplateIncludeTest = TemplateTestBase;

TEST_F(TemplateIncludeTest, IncludedTemplateKeepsItsOwnReferencesAndTakesOverrides) {
    auto json = nlohmann::json::parse(R"({
        "name": "Scene",
        "components": [{"type": "Test_Linker", "target": "Battle/Inner"}],
        "children": [{"template": "Prefabs/Included", "name": "Battle", "active": false,
                      "children": [{"name": "Extra"}]}]
    })");
    std::string error;
    auto root = engine::TemplateLoader::Build(json, "Scene", error);
    ASSERT_TRUE(root) << error;
    engine::GameObject* battle = root->FindChild("Battle");
    ASSERT_TRUE(battle);
    EXPECT_FALSE(battle->activeSelf());
    // The included template brings Inner as child 0, and Extra from the include is appended as
    // child 1.
    ASSERT_EQ(battle->childCount(), 2);
    EXPECT_EQ(battle->GetChild(1)->name(), "Extra")
        << "children given at the include come after the template's";
    EXPECT_EQ(battle->GetComponent<test::Linker>()->target.Get(), battle->FindChild("Inner"))
        << "a reference inside the included file is relative to its own root";
    // The outer path uses the overriding name Battle, so both linkers reach the same Inner through
    // different roots.
    EXPECT_EQ(root->GetComponent<test::Linker>()->target.Get(), battle->FindChild("Inner"));
}

TEST_F(TemplateIncludeTest, MissingIncludeFailsWithItsPath) {
    auto json = nlohmann::json::parse(R"({"name": "S", "children": [{"template": "Prefabs/Nope"}]})");
    std::string error;
    EXPECT_FALSE(engine::TemplateLoader::Build(json, "S", error));
    // The path points at the template key in the outer document, where the wrong name stands.
    EXPECT_EQ(error, "S: /children/0/template: no template file 'Prefabs/Nope'");
    EXPECT_EQ(engine::detail::LiveObjectCount(), liveBefore);
}

}  // namespace
