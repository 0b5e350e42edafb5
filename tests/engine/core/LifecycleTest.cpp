/*
 * Tests the object and component lifecycle: callback order, destruction through handles, hierarchy
 * look-ups, reparenting, rect layout and the update order of the frame loop. Probe and Ticker
 * write their calls to the shared g_log, and the order tests drive frames with Step and compare
 * that log with an exact list. Since the log outlives a single test or case, it has to be cleared
 * before the part being checked. The order cases sit in one table, and the engine is reset before
 * each entry.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::GameObject;

namespace {

std::vector<std::string> g_log;

// Records every lifecycle call; optional hooks let a case act from inside a callback.
struct Probe : Component {
    std::string id;
    // A hook runs after its own log entry, so whatever it causes shows up behind that entry.
    std::function<void(Probe&)> onEnable, onStart, onUpdate;
    explicit Probe(std::string i = "") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override {
        g_log.push_back(id + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        g_log.push_back(id + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

using LifecycleTest = testing_support::EngineTest;

// One row of the order table: act builds its scene and runs its frames, and expected is the full
// log, so an extra call fails as much as a lost one.
struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
};

TEST_F(LifecycleTest, OrderForEachCase) {
    const std::vector<Case> cases = {
        {"activate a tree",
         [] {
             // Built detached, so adding the component logs nothing; Awake and OnEnable come with
             // Attach. The two Start calls wait for the frame and both run before the first
             // Update.
             auto root = std::make_unique<GameObject>("root");
             root->AddComponent<Probe>("p");
             auto child = std::make_unique<GameObject>("child");
             child->AddComponent<Probe>("c");
             GameObject* c = child.get();
             (void)c;
             GameObject* r = GameObject::Attach(std::move(root), nullptr);
             GameObject::Attach(std::move(child), r);
             Step();
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update"}},
        {"deactivate a parent",
         [] {
             GameObject* r = GameObject::Create("root");
             r->AddComponent<Probe>("p");
             GameObject* c = GameObject::Create("child", r);
             c->AddComponent<Probe>("c");
             Step();
             g_log.clear();
             r->SetActive(false);
             Step();
             // Coming back gives OnEnable without a second Awake. No frame follows, so no Update
             // is logged.
             r->SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        {"destroy inside Update",
         [] {
             GameObject* r = GameObject::Create("root");
             auto* p = r->AddComponent<Probe>("p");
             GameObject* c = GameObject::Create("child", r);
             c->AddComponent<Probe>("c");
             Step();
             g_log.clear();
             p->onUpdate = [](Probe& self) {
                 GameObject::Destroy(self.gameObject());
                 g_log.push_back("destroy asked");
             };
             Step();
         },
         // The child still updates in the frame of the request; teardown comes at the end of the frame.
         {"p.Update", "destroy asked", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
          "c.OnDestroy"}},
        {"instantiate inside OnEnable",
         [] {
             auto root = std::make_unique<GameObject>("root");
             auto* p = root->AddComponent<Probe>("p");
             // The object made here is woken at once, nested in the parent's OnEnable, and still
             // gets its Start in the same frame as the parent.
             p->onEnable = [](Probe& self) {
                 GameObject* n = GameObject::Create("made", self.gameObject());
                 n->AddComponent<Probe>("n");
             };
             GameObject::Attach(std::move(root), nullptr);
             Step();
         },
         {"p.Awake", "p.OnEnable", "n.Awake", "n.OnEnable", "p.Start", "n.Start", "p.Update", "n.Update"}},
        {"add a child during Start",
         [] {
             GameObject* r = GameObject::Create("root");
             auto* p = r->AddComponent<Probe>("p");
             // The new object arrives while Start calls are being made; its own Start is still
             // fitted in before the frame's first Update.
             p->onStart = [](Probe& self) {
                 GameObject* n = GameObject::Create("late", self.gameObject());
                 n->AddComponent<Probe>("n");
             };
             Step();
         },
         {"p.Awake", "p.OnEnable", "p.Start", "n.Awake", "n.OnEnable", "n.Start", "p.Update", "n.Update"}},
        {"inactive object: Awake waits for the first activation",
         [] {
             auto root = std::make_unique<GameObject>("root");
             // Switched off before Attach, so the first frame logs nothing; the marker proves that
             // Awake came with the activation and not earlier.
             root->SetActive(false);
             root->AddComponent<Probe>("p");
             GameObject* r = GameObject::Attach(std::move(root), nullptr);
             Step();
             g_log.push_back("activating");
             r->SetActive(true);
             Step();
         },
         {"activating", "p.Awake", "p.OnEnable", "p.Start", "p.Update"}},
        {"disabled component: Awake but no OnEnable",
         [] {
             auto root = std::make_unique<GameObject>("root");
             auto* p = root->AddComponent<Probe>("p");
             // Awake depends on the object being active and not on the component, while OnEnable
             // waits until the component is enabled and Start comes after that.
             p->SetEnabled(false);
             GameObject::Attach(std::move(root), nullptr);
             Step();
             p->SetEnabled(true);
             Step();
         },
         {"p.Awake", "p.OnEnable", "p.Start", "p.Update"}},
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        // Cleared after the reset, so that anything the previous case's objects log on their way
        // out is not counted.
        g_log.clear();
        c.act();
        EXPECT_EQ(g_log, c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, DestroyedHandleIsHarmless) {
    GameObject* o = GameObject::Create("doomed");
    auto* p = o->AddComponent<Probe>("p");
    engine::Ref<GameObject> ref(o);
    engine::Ref<Probe> pref(p);
    GameObject::Destroy(o);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    // Teardown happens at the end of this frame, and from then on both handles read as null.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* again = GameObject::Create("reuse");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.Get(), again);
    GameObject::Destroy(ref.Get());  // null: nothing happens
    GameObject::Destroy(again);
    GameObject::Destroy(again);  // twice in one frame: torn down once
    g_log.clear();
    Step();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, FindAndHierarchy) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    GameObject::Create("Label", button);
    // Hides the whole branch below: Button keeps its own active flag but is not active in the
    // hierarchy.
    panel->SetActive(false);
    EXPECT_EQ(root->FindPath("Panel/Button/Label")->name(), "Label") << "paths include inactive objects";
    EXPECT_EQ(root->FindChild("Panel"), panel);
    EXPECT_EQ(GameObject::Find("Button"), nullptr) << "global find sees active objects only";
    EXPECT_EQ(GameObject::Find("Canvas"), root);
    EXPECT_EQ(button->PathFrom(root), "Panel/Button");
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());

    // Polymorphic look-ups, in children with and without inactive ones.
    struct Base : Component {};
    struct Derived : Base {};
    button->AddComponent<Derived>();
    EXPECT_NE(button->GetComponent<Base>(), nullptr);
    // Without the flag, Button's component is skipped because its parent Panel is hidden.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Base>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 1u);
    EXPECT_NE(button->FindChild("Label")->GetComponentInParent<Base>(), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionAndSiblingOrder) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({2, 3, 0});
    a->transform().SetLocalScale({2, 2, 1});
    a->transform().SetLocalRotation(90);
    GameObject* b = GameObject::Create("B");
    b->transform().SetPosition({5, 1, 0});
    // The world position stays (5, 1) while the local one is recomputed: the offset (3, -2) turned
    // back by 90 degrees and halved gives (-1, -1.5) with counter-clockwise angles. The world
    // scale stays 1, so the local scale becomes 0.5.
    b->SetParent(a);
    EXPECT_NEAR(b->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 1, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);
    b->SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().localPosition().x, 5, 1e-4);

    GameObject* p = GameObject::Create("P");
    GameObject* c0 = GameObject::Create("c0", p);
    GameObject* c1 = GameObject::Create("c1", p);
    GameObject* c2 = GameObject::Create("c2", p);
    // The order becomes c1, c2, c0, and moving c2 to index 0 then gives c2, c1, c0.
    c0->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), c1);
    EXPECT_EQ(p->GetChild(2), c0);
    c2->SetSiblingIndex(0);
    EXPECT_EQ(c2->GetSiblingIndex(), 0);
    a->SetParent(a->transform().parent() ? nullptr : a);  // refused: cannot parent to itself
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(LifecycleTest, RectLayoutFollowsAnchors) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform().SetSizeDelta({750, 1334});
    GameObject* bar = GameObject::Create("Bar", canvas);
    bar->transform().SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
    bar->transform().SetPivot({0.5f, 1});
    // On a stretched axis the size delta is added to the parent's span: width 750 + 0, height 0 +
    // 100. The top-edge pivot sits 1334 / 2 = 667 above the canvas centre.
    bar->transform().SetSizeDelta({0, 100});
    EXPECT_EQ(bar->transform().size(), engine::Vec2(750, 100));
    EXPECT_NEAR(bar->transform().localPosition().y, 667, 1e-3);
    // Only the top edge moves, from 667 to 627; the bottom stays at 567, which leaves a height of
    // 60.
    bar->transform().SetOffsetMax({0, -40});  // the safe area pushes it down
    EXPECT_NEAR(bar->transform().localPosition().y, 627, 1e-3);
    EXPECT_NEAR(bar->transform().size().y, 60, 1e-3);
}

// Logs its Update and LateUpdate calls.
struct Ticker : Component {
    std::string id;
    explicit Ticker(std::string i = "") : id(std::move(i)) {}
    void Update() override { g_log.push_back(id); }
    void LateUpdate() override { g_log.push_back(id + "'"); }
};

// What one frame must call: every enabled Ticker of the active objects in tree order, then again for LateUpdate.
std::vector<std::string> TreeOrder() {
    std::vector<std::string> ids;
    // A plain walk, parent before children, worked out afresh from the scene so that it shares
    // nothing with the frame loop's kept lists.
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        if (!o->activeInHierarchy()) return;
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<Ticker*>(c.get()); t && t->enabled()) ids.push_back(t->id);
        for (int i = 0; i < o->childCount(); ++i) visit(o->GetChild(i));
    };
    for (auto& r : engine::Scene::Active().roots()) visit(r.get());
    std::vector<std::string> out = ids;
    for (auto& id : ids) out.push_back(id + "'");
    return out;
}

// The frame loop keeps its lists between walks and copies the parts of the tree that did not change: after
// each kind of change, and on the frame after, the calls still follow the whole tree.
TEST_F(LifecycleTest, UpdatesFollowTheTreeAfterEachKindOfChange) {
    // Each change is made to R1 with A (A1, A2) and B (B1), followed by R2 with C; the undisturbed
    // order is R1, A, A1, A2, B, B1, R2, C.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"component added deep", [] { GameObject::Find("A1")->AddComponent<Ticker>("A1b"); }},
        {"middle object hidden", [] { GameObject::Find("A")->SetActive(false); }},
        {"middle object hidden and shown",
         [] {
             GameObject* a = GameObject::Find("A");
             a->SetActive(false);
             // A frame must pass while A is hidden, so that the loop first runs without its branch
             // and then has to take it back.
             Step();
             a->SetActive(true);
         }},
        {"moved under another parent", [] { GameObject::Find("A1")->SetParent(GameObject::Find("B")); }},
        {"moved first among siblings", [] { GameObject::Find("B")->SetAsFirstSibling(); }},
        {"component disabled", [] { GameObject::Find("B1")->GetComponent<Ticker>()->SetEnabled(false); }},
        {"object destroyed", [] { GameObject::Destroy(GameObject::Find("A2")); }},
        {"root added", [] { GameObject::Create("D")->AddComponent<Ticker>("D"); }},
        {"root hidden", [] { GameObject::Find("R2")->SetActive(false); }},
    };
    for (const auto& c : cases) {
        engine::Runtime::Reset();
        auto make = [](const char* name, GameObject* parent) {
            GameObject* o = GameObject::Create(name, parent);
            o->AddComponent<Ticker>(name);
            return o;
        };
        GameObject* r1 = make("R1", nullptr);
        GameObject* a = make("A", r1);
        make("A1", a);
        make("A2", a);
        make("B1", make("B", r1));
        make("C", make("R2", nullptr));
        // Two frames let the Start calls pass, so the change meets lists already in use.
        Step(2);
        c.change();
        for (int frame = 0; frame < 2; ++frame) {
            // Taken anew for each frame: a destroyed A2 is still called in the first frame, as
            // teardown comes at its end, and is gone from the second.
            const std::vector<std::string> expected = TreeOrder();
            g_log.clear();
            Step();
            EXPECT_EQ(g_log, expected) << c.name << ", frame " << frame;
        }
    }
}

}  // namespace
