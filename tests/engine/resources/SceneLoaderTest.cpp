/*
 * Loads scenes by name through Scene::Load and inspects the active scene afterwards. The good
 * cases check the order of the roots, references between them and the moment Awake runs. The
 * failing cases check the error text and that no object of the attempt survives.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateTestBase.h"
#include "engine/resources/SceneLoader.h"

namespace test {
namespace {

using engine::GameObject;
using engine::Scene;

class SceneLoading : public TemplateTestBase {
  protected:
    void SetUp() override {
        TemplateTestBase::SetUp();
        engine::SceneLoader::Install();
    }
    // Keeps the scene's own order, so comparing the result with a list checks the order of the
    // roots as well as their names.
    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (auto& r : Scene::Active().roots()) names.push_back(r->name());
        return names;
    }
};

TEST_F(SceneLoading, SampleSceneLoadsFromTheAssets) {
    engine::Resources::SetRoot({});  // the game's own assets
    std::string error;
    ASSERT_TRUE(Scene::Load("Sample", &error)) << error;
    EXPECT_EQ(Scene::Active().name(), "Sample");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Main Camera", "Canvas", "Board"}));
    EXPECT_EQ(GameObject::Find("Main Camera")->tag(), "MainCamera");
    GameObject* board = GameObject::Find("Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->childCount(), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneLoading, RootsReferToEachOtherAndAreAllInTheSceneBeforeAnyAwake) {
    std::vector<size_t> rootsSeenByAwake;
    // Notes how many roots the scene holds each time the hook runs; a loader that woke each root
    // as it was added would record smaller numbers.
    Calls::onAwake = [&] { rootsSeenByAwake.push_back(Scene::Active().roots().size()); };
    std::string error;
    ASSERT_TRUE(Scene::Load("Linked", &error)) << error;
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Main Camera", "Canvas", "Hidden"}));

    GameObject* camera = GameObject::Find("Main Camera");
    GameObject* canvas = GameObject::Find("Canvas");
    auto* linker = camera->GetComponent<Linker>();
    ASSERT_TRUE(linker);
    // The linker sits on the first root and its target is a child of the second, so the reference
    // can be resolved only once the later root has been built.
    EXPECT_EQ(linker->target.Get(), canvas->FindChild("Panel"));
    EXPECT_EQ(linker->probe.Get(), canvas->GetComponent<Probe>());
    ASSERT_EQ(linker->list.size(), 2u);
    EXPECT_EQ(linker->list[0].Get(), camera);
    EXPECT_EQ(linker->list[1].Get(), camera);

    // The inactive root stays inactive and did not wake.
    EXPECT_FALSE(Scene::Active().roots()[2]->activeInHierarchy());
    EXPECT_EQ(Calls::awake, 3);  // two probes and the linker
    // The hook ran twice, and both times all three roots were already in the scene.
    EXPECT_EQ(rootsSeenByAwake, (std::vector<size_t>{3, 3}));
}

TEST_F(SceneLoading, FailuresReturnTheErrorAndLeaveTheSceneEmpty) {
    // The three cases fail at different depths: no file, a file whose name field disagrees, and a
    // reference that finds nothing. The error starts with the scene's path, then gives the place
    // in the file where there is one; /roots/1 is the second root, counting from zero.
    struct Case {
        const char* scene;
        const char* error;
    } cases[] = {
        {"Nope", "Scenes/Nope: no scene file"},
        {"Renamed", "Scenes/Renamed: /name: the file names a different scene"},
        {"BadRef", "Scenes/BadRef: /roots/1/components/0/target: no object at path '/Main Camera/Lens'"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Scene::Load(c.scene, &error)) << c.scene;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(Scene::Active().roots().empty()) << c.scene;
        // An empty root list alone could hide leaked objects, so the live count must also return
        // to its value from before the load.
        EXPECT_EQ(engine::detail::LiveObjectCount(), liveBefore) << c.scene;
    }
    // Not even BadRef, which has components, may wake anything before the load is known to
    // succeed.
    EXPECT_EQ(Calls::awake, 0);
}

}  // namespace
}  // namespace test
