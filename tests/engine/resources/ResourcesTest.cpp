/*
 * Runs Resources and Templates against real files, under either the default root or a scratch
 * folder that belongs to the running test. A test first picks the root, then puts files in place
 * with Write, then reads them back through the static calls. Several tests rewrite a file between
 * two reads, which is how they tell a cached result from a fresh one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/data/TemplateTestBase.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::Templates;
using ::testing::ElementsAre;

class ResourceStore : public TemplateTestBase {
  protected:
    void SetUp() override {
        TemplateTestBase::SetUp();
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's files.
        scratch =
            fs::temp_directory_path() / ("peg_resources_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left a folder of the same name, and its
        // files would show up in the listings.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override {
        fs::remove_all(scratch);
        TemplateTestBase::TearDown();
    }
    // Paths are relative to scratch, not to the current root, so a test can also place files
    // outside the root.
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((scratch / rel).parent_path());
        std::ofstream(scratch / rel) << text;
    }
    fs::path scratch;
};

TEST_F(ResourceStore, FindsTheGameAssetsAndReadsByPathWithTheKindsExtension) {
    Resources::SetRoot({});
    auto text = Resources::LoadText("Scenes/Sample");
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, ::testing::HasSubstr("\"name\": \"Sample\""));
    EXPECT_EQ(Resources::FilePath("Data/Stage", ".json"), Resources::Root() / "Data/Stage.json");
    EXPECT_FALSE(Resources::LoadText("Scenes/Missing"));
}

TEST_F(ResourceStore, PathsCannotLeaveTheRoot) {
    // The root sits one level below the file, so secret.json does exist and the refusals below
    // cannot be put down to a missing file.
    Resources::SetRoot(scratch / "assets");
    Write("secret.json", "{}");
    EXPECT_FALSE(Resources::LoadText("../secret"));
    // An absolute path needs its own check: joining one to the root with the filesystem slash
    // operator would discard the root.
    EXPECT_FALSE(Resources::LoadText((scratch / "secret").string()));
    EXPECT_TRUE(Resources::ListFolder("..").empty());
}

TEST_F(ResourceStore, ListsFoldersFromTheBuildManifest) {
    Resources::SetRoot({});
    Resources::SetManifestFile(std::nullopt);  // the one beside the test program
    EXPECT_THAT(Resources::ListFolder("Scenes"), ::testing::Contains("Scenes/Sample"));
    EXPECT_TRUE(Resources::ListFolder("NoSuchFolder").empty());

    // The manifest is the truth, whatever the folder holds (a packaged build cannot look).
    Resources::SetRoot(scratch);
    // This file is on disk but not in the manifest, while Y and Z are in the manifest but not on
    // disk.
    Write("Atlas/A.png", "");
    Write("manifest.json", R"({"Atlas": ["Atlas/Z", "Atlas/Y"], "Sounds": ["Sounds/s"]})");
    Resources::SetManifestFile(scratch / "manifest.json");
    // The trailing slash makes no difference, and the names come back sorted although the manifest
    // has Z first.
    EXPECT_THAT(Resources::ListFolder("Atlas/"), ElementsAre("Atlas/Y", "Atlas/Z"));
}

TEST_F(ResourceStore, WithoutAManifestScansTheFolderByTheSameRules) {
    Resources::SetRoot(scratch);
    for (const char* f : {"Atlas/B.png", "Atlas/A.png", "Atlas/A.json", "Atlas/README.md", "Atlas/Sub/C.png"})
        Write(f, "");
    // Five files give two names: A.png and A.json merge into one entry, README.md is left out, and
    // the file in Sub belongs to its own folder's listing.
    EXPECT_THAT(Resources::ListFolder("Atlas"), ElementsAre("Atlas/A", "Atlas/B"));
    EXPECT_THAT(Resources::ListFolder("Atlas/Sub"), ElementsAre("Atlas/Sub/C"));
}

TEST_F(ResourceStore, TemplatesAreParsedOnceAndBuiltFreshEachTime) {
    Resources::SetRoot(scratch);
    Write("Prefabs/Item.json", R"({"name": "Item", "components": [{"type": "Test_Probe", "count": 1}]})");
    auto first = Templates::Load("Prefabs/Item");
    ASSERT_TRUE(first);
    Write("Prefabs/Item.json", R"({"name": "Changed"})");
    // Compares the returned handles, so the second Load has to give back the template already
    // parsed and ignore the rewritten file.
    EXPECT_EQ(Templates::Load("Prefabs/Item"), first);

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* a = Templates::Instantiate("Prefabs/Item", parent);
    engine::GameObject* b = Templates::Instantiate("Prefabs/Item", parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Item");
    EXPECT_EQ(parent->childCount(), 2);
    // Changing one instance's probe must leave the other at the 1 from the template.
    a->GetComponent<Probe>()->count = 5;
    EXPECT_EQ(b->GetComponent<Probe>()->count, 1);
    EXPECT_EQ(Calls::awake, 2);

    // Dropping the cached template makes the next Instantiate read the file again.
    Templates::Forget("Prefabs/Item");
    EXPECT_EQ(Templates::Instantiate("Prefabs/Item", parent)->name(), "Changed");
}

TEST_F(ResourceStore, SaveWritesTheTemplateAndTheNextLoadSeesIt) {
    Resources::SetRoot(scratch);
    Write("Prefabs/Peg_Map/Map_7.json", R"({"name": "Old"})");
    // Puts the old template in the cache first; otherwise the later check would pass even if Save
    // left a stale entry there.
    ASSERT_EQ(Templates::Load("Prefabs/Peg_Map/Map_7")->root["name"], "Old");

    engine::GameObject* board = engine::GameObject::Create("Map_7");
    // 0.25 has an exact binary form, so the value can be compared for equality after its trip
    // through text.
    engine::GameObject::Create("Parent_Peg", board)->transform().SetLocalPosition({0.25f, 0, 0});
    std::string error;
    ASSERT_TRUE(Templates::Save("Prefabs/Peg_Map/Map_7", *board, &error)) << error;
    EXPECT_FALSE(fs::exists(scratch / "Prefabs/Peg_Map/Map_7.json.tmp"));

    engine::GameObject* loaded = Templates::Instantiate("Prefabs/Peg_Map/Map_7");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "Map_7");
    EXPECT_EQ(loaded->FindChild("Parent_Peg")->transform().localPosition().x, 0.25f);

    EXPECT_FALSE(Templates::Save("../Outside", *board, &error));
}

}  // namespace
}  // namespace test
