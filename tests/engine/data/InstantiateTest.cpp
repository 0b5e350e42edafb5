#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateTestBase.h"

namespace test {
namespace {

using engine::GameObject;

class InstantiateLive : public TemplateTestBase {
  protected:
    // World/Ball (Linker -> its own child, its Probe, the outside Goal) and World/Goal.
    void SetUp() override {
        TemplateTestBase::SetUp();
        world = GameObject::Create("World");
        goal = GameObject::Create("Goal", world);
        goal->AddComponent<Probe>();
        ball = GameObject::Create("Ball", world);
        probe = ball->AddComponent<Probe>();
        GameObject* trail = GameObject::Create("Trail", ball);
        GameObject::Create("Trail", ball);  // a same-named sibling: references must find the right one
        GameObject* trail2 = ball->GetChild(1);
        linker = ball->AddComponent<Linker>();
        linker->target = trail2;
        linker->probe = probe;
        linker->list = {ball, trail, goal};
        linker->onClick.target = goal->GetComponent<Probe>();
        linker->onClick.method = "Ping";
        linker->onClick.arg = 4;
        probe->count = 7;  // a value set at run time, not from any template
        probe->steps = {9};
        Calls::Reset();
    }

    GameObject* world = nullptr;
    GameObject* goal = nullptr;
    GameObject* ball = nullptr;
    Probe* probe = nullptr;
    Linker* linker = nullptr;
};

TEST_F(InstantiateLive, RemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* copy = engine::Instantiate(ball, world);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, ball);
    EXPECT_EQ(copy->parent(), world);
    EXPECT_TRUE(copy->activeInHierarchy());

    auto* cl = copy->GetComponent<Linker>();
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_TRUE(cl && cp);
    EXPECT_EQ(cp->count, 7);
    EXPECT_EQ(cp->steps, std::vector<int>{9});
    EXPECT_EQ(cl->target.Get(), copy->GetChild(1));
    EXPECT_EQ(cl->probe.Get(), cp);
    ASSERT_EQ(cl->list.size(), 3u);
    EXPECT_EQ(cl->list[0].Get(), copy);
    EXPECT_EQ(cl->list[1].Get(), copy->GetChild(0));
    EXPECT_EQ(cl->list[2].Get(), goal);
    EXPECT_EQ(cl->onClick.target.Get(), goal->GetComponent<Probe>());
    EXPECT_TRUE(cl->onClick.Invoke());
    EXPECT_EQ(goal->GetComponent<Probe>()->heard, std::vector<std::string>{"4"});

    // The original is untouched, and the clone's lifecycle ran once it was attached.
    EXPECT_EQ(linker->target.Get(), ball->GetChild(1));
    EXPECT_EQ(Calls::awake, 2);
    EXPECT_EQ(Calls::enable, 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(InstantiateLive, CloneOfAnInactiveObjectIsInactive) {
    ball->SetActive(false);
    Calls::Reset();
    GameObject* copy = engine::Instantiate(ball, world);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(Calls::awake, 0);
    copy->SetActive(true);
    EXPECT_EQ(Calls::awake, 2);
}

TEST_F(InstantiateLive, CloneUnderAnInactiveParentKeepsItsOwnFlag) {
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    GameObject* copy = engine::Instantiate(ball, shelf);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(Calls::awake, 0);
}

TEST_F(InstantiateLive, UnregisteredComponentFailsWithoutLeavingAnything) {
    ball->GetChild(0)->AddComponent<Unregistered>();
    size_t roots = engine::Scene::Active().roots().size();
    size_t live = engine::detail::LiveObjectCount();
    EXPECT_EQ(engine::Instantiate(ball, world), nullptr);
    EXPECT_EQ(engine::detail::LiveObjectCount(), live);
    EXPECT_EQ(engine::Scene::Active().roots().size(), roots);
    EXPECT_EQ(world->childCount(), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/children/0/components/0: component type not registered"), std::string::npos);
}

}  // namespace
}  // namespace test
