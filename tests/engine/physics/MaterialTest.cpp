/*
 * Checks that a physics material acts on the fixtures that use it, and that components store it by
 * name. The bounce tests drop balls on a floor, change or assign a material between steps, and
 * keep the highest upward velocity seen afterwards. The serialisation test needs no world: it
 * passes components through FlatArchive, whose direction depends on whether it starts with data.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsFixture.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsMaterial2D.h"

using namespace physics_test;
using engine::Physics;
using engine::PhysicsMaterial2D;

namespace {

using MaterialTest = PhysicsTest;

// Reads or writes one component's fields as a flat JSON object, as the template loader does.
class FlatArchive final : public engine::Archive {
  public:
    // A non-empty object makes the archive read, an empty one makes it write, so an empty object
    // cannot be used as input. The member json must stay declared before reading_, which is
    // initialised from it after the argument was moved away.
    explicit FlatArchive(nlohmann::json j = nlohmann::json::object())
        : json(std::move(j)), reading_(!json.empty()) {}
    bool IsReading() const override { return reading_; }
    // The pointer refers into json itself, so it must not be kept past a change to that entry; a
    // missing key gives null.
    const nlohmann::json* Get(std::string_view key) override {
        auto it = json.find(key);
        return it == json.end() ? nullptr : &*it;
    }
    void Put(std::string_view key, nlohmann::json value) override {
        json[std::string(key)] = std::move(value);
    }
    void Fail(std::string_view key, std::string_view message) override {
        failures.push_back(std::string(key) + ": " + std::string(message));
    }
    // References to objects are dropped when reading and have no path when writing, so this
    // archive suits components that hold none.
    void DeferReference(std::string_view, std::string, std::function<bool(GameObject*)>) override {}
    std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }

    nlohmann::json json;
    std::vector<std::string> failures;

  private:
    bool reading_;
};

TEST_F(MaterialTest, ChangeReachesEveryFixtureSharingTheMaterial) {
    auto shared = PhysicsMaterial2D::Create();
    Block("Floor", {0, 0}, {6, 0.2f});
    GameObject* viaBody = Ball("ViaBody", {-1, 0.6f});
    Body(viaBody)->SetSharedMaterial(shared);
    GameObject* viaCollider = Ball("ViaCollider", {0, 0.6f});
    viaCollider->GetComponent<engine::Collider2D>()->SetSharedMaterial(shared);
    GameObject* own = Ball("Own", {1, 0.6f});
    // A separate material makes this ball the control: it must stay low when the shared one
    // changes.
    Body(own)->SetSharedMaterial(PhysicsMaterial2D::Create());
    Simulate();  // every fixture is built with bounciness 0

    // The fixtures exist by now, so a value taken just once, when they were built, would leave the
    // first two balls without a bounce.
    shared->SetBounciness(1);
    float bestUp[3] = {};
    GameObject* balls[3] = {viaBody, viaCollider, own};
    for (int i = 0; i < 25; ++i) {
        Simulate();
        // The peak is tracked because the velocity changes with each step and the bounce may fall
        // on any of them.
        for (int b = 0; b < 3; ++b) bestUp[b] = std::max(bestUp[b], Body(balls[b])->velocity().y);
    }
    EXPECT_GT(bestUp[0], 2.5f);
    EXPECT_GT(bestUp[1], 2.5f);
    EXPECT_LT(bestUp[2], 0.5f);
}

// The step skips its material check while nothing changed; handing out a material must count as a change,
// even when no object moves meanwhile.
TEST_F(MaterialTest, MaterialHandedOutBetweenStepsActsAtTheNextContact) {
    // A material can be assigned to a collider or to a body, and each way has to be noticed by the
    // step.
    for (bool onFloor : {true, false}) {
        SCOPED_TRACE(onFloor ? "floor collider" : "ball body");
        SetUp();
        GameObject* floor = Block("Floor", {0, 0}, {6, 0.2f});
        GameObject* ball = Ball("Ball", {0, 1});
        Simulate(5);  // falling: the step's own write-backs only
        // The bounciness of 1 is set before the material is assigned, so the assignment is the
        // only change the step can notice.
        auto bouncy = PhysicsMaterial2D::Create({}, 0, 1);
        if (onFloor)
            floor->GetComponent<engine::Collider2D>()->SetSharedMaterial(bouncy);
        else
            Body(ball)->SetSharedMaterial(bouncy);
        float bestUp = 0;
        for (int i = 0; i < 60; ++i) {
            Simulate();
            bestUp = std::max(bestUp, Body(ball)->velocity().y);
        }
        EXPECT_GT(bestUp, 2.0f);
        TearDown();
    }
}

TEST_F(MaterialTest, TemplatesReferToMaterialsByName) {
    auto bouncy = PhysicsMaterial2D::Create("Test_Bouncy", 0.1f, 0.8f);
    const engine::TypeInfo* info = engine::TypeRegistry::Find("CircleCollider2D");
    ASSERT_NE(info, nullptr);
    // The component comes from the registry's factory and belongs to no object, so Serialize works
    // on its fields alone.
    auto component = info->factory();
    FlatArchive in(nlohmann::json{{"radius", 0.26}, {"offset", {0.1, 0}}, {"sharedMaterial", "Test_Bouncy"}});
    component->Serialize(in);
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(component.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(in.failures.empty());
    EXPECT_FLOAT_EQ(circle->radius(), 0.26f);
    EXPECT_EQ(circle->sharedMaterial(), bouncy);

    FlatArchive out;
    circle->Serialize(out);
    EXPECT_EQ(out.json["sharedMaterial"], "Test_Bouncy");

    // A material made without a name still round-trips while it lives (copies keep sharing it).
    auto unnamed = PhysicsMaterial2D::Create();
    engine::Rigidbody2D body;
    body.SetSharedMaterial(unnamed);
    FlatArchive written;
    body.Serialize(written);
    engine::Rigidbody2D copy;
    // The first archive started empty and so was written to; its json now has content, which makes
    // this one read.
    FlatArchive reread(written.json);
    copy.Serialize(reread);
    EXPECT_EQ(copy.sharedMaterial(), unnamed);

    FlatArchive unknown(nlohmann::json{{"sharedMaterial", "No_Such_Material"}});
    engine::CircleCollider2D other;
    other.Serialize(unknown);
    // An unknown name is reported through Fail, with the name in the message, and does not stop
    // the reading.
    ASSERT_EQ(unknown.failures.size(), 1u);
    EXPECT_NE(unknown.failures[0].find("No_Such_Material"), std::string::npos);
}

}  // namespace
