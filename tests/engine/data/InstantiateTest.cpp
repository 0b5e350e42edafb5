/*
 * Clones live objects and instantiates templates, then checks that each result is whole,
 * independent and started. A small live tree with references inside and outside itself is the
 * source for the clone tests; references within the cloned subtree must move to the copy, while
 * outside ones stay put. Tree equality is checked by writing both trees as template text and
 * comparing the strings. Counters of lifecycle calls, live objects and logged errors show what ran
 * and what a failed clone left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/ExternalRefs.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateWriter.h"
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
        // This Trail is child 0 and the next one child 1. The linker targets child 1, so a clone
        // that resolved references by name would land on the wrong sibling.
        GameObject* trail = GameObject::Create("Trail", ball);
        GameObject::Create("Trail", ball);  // a same-named sibling: references must find the right one
        GameObject* trail2 = ball->GetChild(1);
        linker = ball->AddComponent<Linker>();
        linker->target = trail2;
        linker->probe = probe;
        // Mixes the cloned root, a child and an outside object, so one list covers both remapping
        // and keeping.
        linker->list = {ball, trail, goal};
        linker->onClick.target = goal->GetComponent<Probe>();
        linker->onClick.method = "Ping";
        linker->onClick.arg = 4;
        probe->count = 7;  // a value set at run time, not from any template
        probe->steps = {9};
        // Building the tree has already run lifecycle calls; clearing the counters here lets the
        // tests count only what the clone causes.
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
    // The binding keeps its outside target, so invoking it on the clone reaches the original Goal,
    // where the integer 4 is heard as the text "4".
    EXPECT_TRUE(cl->onClick.Invoke());
    EXPECT_EQ(goal->GetComponent<Probe>()->heard, std::vector<std::string>{"4"});

    // The original is untouched, and the clone's lifecycle ran once it was attached.
    EXPECT_EQ(linker->target.Get(), ball->GetChild(1));
    // Two calls come from the clone's Probe and Linker; its Trail children carry no components.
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
    // Awake waits for the first activation. Turning the clone on below gives the two calls of its
    // Probe and Linker.
    EXPECT_EQ(Calls::awake, 0);
    copy->SetActive(true);
    EXPECT_EQ(Calls::awake, 2);
}

TEST_F(InstantiateLive, CloneUnderAnInactiveParentKeepsItsOwnFlag) {
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    GameObject* copy = engine::Instantiate(ball, shelf);
    ASSERT_TRUE(copy);
    // The clone copies the source's own flag, which is on; only the parent keeps it inactive in
    // the hierarchy, and so awake must not run.
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(Calls::awake, 0);
}

TEST_F(InstantiateLive, UnregisteredComponentFailsWithoutLeavingAnything) {
    ball->GetChild(0)->AddComponent<Unregistered>();
    // Both counts are taken after the component is added, so the failed clone must bring them back
    // to exactly these values.
    size_t roots = engine::Scene::Active().roots().size();
    size_t live = engine::detail::LiveObjectCount();
    EXPECT_EQ(engine::Instantiate(ball, world), nullptr);
    EXPECT_EQ(engine::detail::LiveObjectCount(), live);
    EXPECT_EQ(engine::Scene::Active().roots().size(), roots);
    // Still just Goal and Ball: no partial clone was attached.
    EXPECT_EQ(world->childCount(), 2);
    ASSERT_EQ(errors.size(), 1u);
    // The path is counted from the cloned root, so it starts at Ball's first child and not at
    // World.
    EXPECT_NE(errors[0].find("/children/0/components/0: component type not registered"), std::string::npos);
}

// What the template writer stores of a tree, with references leaving it as markers.
std::string Written(const GameObject& root) {
    // Collects the references that point outside the tree, so writing a subtree such as Ball,
    // which links to Goal, still succeeds.
    engine::ExternalRefs externals;
    std::string error;
    auto doc = engine::TemplateWriter::WriteTree(root, error, &externals);
    // A failed write returns its error as text, so a failing comparison shows the reason.
    return doc ? doc->dump() : "error: " + error;
}

TEST_F(InstantiateLive, CloneHoldsWhatATemplateOfTheOriginalHolds) {
    // The values below spread over the object, its transform, component fields and nested rect
    // children. One that the clone failed to copy would make the two written texts differ.
    ball->SetTag("Ball");
    ball->SetLayer(3);
    ball->transform().SetLocalPosition({1.25f, -2, 0.5f});
    ball->transform().SetLocalRotation(400);
    ball->transform().SetLocalScale({2, 0.5f, 1});
    probe->speed = 0.1f;
    probe->label = "copy \"me\"";
    probe->flag = true;
    probe->offset = {-1, 3};
    probe->axis = {0.3f, 0, -7};
    probe->tint = {0.2f, 0.4f, 0.6f, 0.8f};
    probe->kind = Kind::C;
    linker->SetEnabled(false);
    GameObject* panel = GameObject::Create("Panel", ball);
    panel->transform().EnableRect();
    panel->transform().SetSizeDelta({300, 120});
    GameObject* label = GameObject::Create("Label", panel);
    label->transform().EnableRect();
    label->transform().SetAnchors({0, 1}, {1, 1});
    label->transform().SetPivot({0.5f, 1});
    label->transform().SetAnchoredPosition({4, -20});
    label->AddComponent<SpecialProbe>()->steps = {3, 1, 2};
    label->SetActive(false);
    // Put on the first Trail, this list holds an unset entry, an object in another branch of the
    // same tree and an outside object.
    ball->GetChild(0)->AddComponent<Linker>()->list = {nullptr, panel, goal};

    GameObject* copy = engine::Instantiate(ball, world);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Written(*copy), Written(*ball));
    // Panel was created after the two Trails, so it is child 2, and the clone's list must point to
    // the clone's own Panel.
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Linker>()->list[1].Get(), copy->GetChild(2));
    EXPECT_FALSE(copy->GetComponent<Linker>()->enabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(InstantiateLive, ValueATemplateCannotHoldFailsTheCloneAsBefore) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Errors gather across rounds; without clearing, the second value would find two entries
        // where one is expected.
        errors.clear();
        probe->speed = bad;
        size_t live = engine::detail::LiveObjectCount();
        EXPECT_EQ(engine::Instantiate(ball, world), nullptr) << bad;
        EXPECT_EQ(engine::detail::LiveObjectCount(), live);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("not a finite number"), std::string::npos) << errors[0];
    }
}

// Later instances of a template are copied from one kept, unattached build of it: each must still be whole,
// separate and started on its own.
TEST_F(TemplateTestBase, EveryInstanceOfATemplateHoldsTheSameTree) {
    std::vector<GameObject*> made;
    int perInstance = 0;
    for (int i = 0; i < 3; ++i) {
        made.push_back(engine::Templates::Instantiate("Prefabs/RoundTrip"));
        ASSERT_TRUE(made.back()) << i;
        // Instances get 40, 41 and 42. If they shared state with the kept build, a later instance
        // would start with a changed count.
        made.back()->GetComponent<Probe>()->count = 40 + i;  // must not reach the next instance
        // Taken after the first instance alone, this is the number of awake calls that one whole
        // instance makes.
        if (i == 0) perInstance = Calls::awake;
    }
    ASSERT_GT(perInstance, 0);
    EXPECT_EQ(Calls::awake, 3 * perInstance);
    for (int i = 1; i < 3; ++i) {
        // Evens out the counts set on purpose above, so the text comparison looks only for
        // unintended differences.
        made[i]->GetComponent<Probe>()->count = made[0]->GetComponent<Probe>()->count;
        EXPECT_EQ(Written(*made[i]), Written(*made[0])) << i;
        auto* linker = made[i]->GetComponent<Linker>();
        EXPECT_EQ(linker->target.Get(), made[i]->FindPath("Title/Label"));
        EXPECT_EQ(linker->probe.Get(), made[i]->GetComponent<Probe>());
    }
    // Destroying an instance and running a frame must not harm the kept build. The next instance
    // still has the template's count of 3, not the 40 written into the destroyed one.
    GameObject::Destroy(made[0]);
    engine::Runtime::Frame(0);
    EXPECT_EQ(engine::Templates::Instantiate("Prefabs/RoundTrip")->GetComponent<Probe>()->count, 3);
    EXPECT_EQ(Calls::awake, 4 * perInstance);
    EXPECT_TRUE(errors.empty());
}

// A tree too big to keep is built once per instance, never once more to learn its size.
TEST_F(TemplateTestBase, BigTemplateIsBuiltOncePerInstance) {
    GameObject* first = engine::Templates::Instantiate("Prefabs/Big");
    ASSERT_TRUE(first);
    const int perBuild = Calls::probesMade;
    ASSERT_EQ(perBuild, 41);
    for (int i = 0; i < 3; ++i) {
        GameObject* again = engine::Templates::Instantiate("Prefabs/Big");
        ASSERT_TRUE(again) << i;
        EXPECT_EQ(again->childCount(), first->childCount()) << i;
    }
    // Four instances of 41 probes make 164. One extra build just to measure the tree would make it
    // 205.
    EXPECT_EQ(Calls::probesMade, 4 * perBuild);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace test
