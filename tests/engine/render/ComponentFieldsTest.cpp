/*
 * Tests that render components can be made from their registered names and that their fields load
 * and save correctly. A component has one Serialize method for both directions, and the archive
 * passed in decides which applies. The in-memory archive here hands out values from a JSON object
 * when reading and collects them in one when writing, so tests can check the JSON, the component
 * and the reported failures directly.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Reads or writes one flat JSON object; enough for fields without in-tree references.
class JsonArchive : public Archive {
  public:
    explicit JsonArchive(bool reading, nlohmann::json j = nlohmann::json::object())
        : reading_(reading), json(std::move(j)) {}
    bool IsReading() const override { return reading_; }
    // The pointer refers into json, so it holds only until that entry is replaced or removed; a
    // missing key gives null.
    const nlohmann::json* Get(std::string_view key) override {
        auto it = json.find(std::string(key));
        return it == json.end() ? nullptr : &*it;
    }
    void Put(std::string_view key, nlohmann::json value) override {
        json[std::string(key)] = std::move(value);
    }
    // Only records the message and lets the read go on, so a test can count the failures
    // afterwards.
    void Fail(std::string_view key, std::string_view message) override {
        failures.push_back(std::string(key) + ": " + std::string(message));
    }
    // Drops the request without calling the callback, so references to game objects are not
    // resolved here.
    void DeferReference(std::string_view, std::string, std::function<bool(GameObject*)>) override {}
    std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }

    bool reading_;
    nlohmann::json json;
    std::vector<std::string> failures;
};

class ComponentFieldsTest : public RenderFixture {};

TEST_F(ComponentFieldsTest, RenderComponentsAreRegisteredByName) {
    // Lambdas without captures convert to plain function pointers, so each row can pair a name
    // with its own type check.
    const std::pair<const char*, bool (*)(Component*)> types[] = {
        {"SpriteRenderer", [](Component* c) { return dynamic_cast<SpriteRenderer*>(c) != nullptr; }},
        {"LineRenderer", [](Component* c) { return dynamic_cast<LineRenderer*>(c) != nullptr; }},
        {"TrailRenderer", [](Component* c) { return dynamic_cast<TrailRenderer*>(c) != nullptr; }},
        {"ParticleEmitter", [](Component* c) { return dynamic_cast<ParticleEmitter*>(c) != nullptr; }},
        {"Camera", [](Component* c) { return dynamic_cast<Camera*>(c) != nullptr; }},
    };
    for (const auto& [name, isType] : types) {
        SCOPED_TRACE(name);
        const TypeInfo* info = TypeRegistry::Find(name);
        ASSERT_NE(info, nullptr);
        auto made = info->factory();
        EXPECT_TRUE(isType(made.get()));
        // Looking up by name and by object must reach the same registry entry.
        EXPECT_EQ(TypeRegistry::Find(*made), info);
    }
}

TEST_F(ComponentFieldsTest, SpriteFieldsAreSpriteNames) {
    JsonArchive in(true, nlohmann::json::parse(R"({
        "sprite": "framed", "color": "#FF000080", "flipX": true, "drawMode": 1, "size": [2, 3],
        "sortingLayer": "PegField", "sortingOrder": 20
    })"));
    SpriteRenderer r;
    r.Serialize(in);
    EXPECT_TRUE(in.failures.empty());
    EXPECT_EQ(r.sprite, SpriteLibrary::Get("framed"));
    // The last two hex digits are alpha: 80 is 128.
    EXPECT_EQ(r.color, Color::FromRGBA8(255, 0, 0, 128));
    EXPECT_TRUE(r.flipX);
    // The mode is stored as a number, so renumbering the enum would change what existing data
    // means.
    EXPECT_EQ(r.drawMode, SpriteRenderer::DrawMode::Sliced);
    EXPECT_EQ(r.sortingLayerName(), "PegField");
    EXPECT_EQ(r.sort().order, 20);

    JsonArchive out(false);
    r.Serialize(out);
    EXPECT_EQ(out.json["sprite"], "framed");
    EXPECT_EQ(out.json["sortingLayer"], "PegField");

    // A name that resolves to nothing logs once and leaves no sprite; a non-string is a load failure.
    JsonArchive missing(true, nlohmann::json::parse(R"({"sprite": "field_test_missing_sprite"})"));
    SpriteRenderer m;
    m.Serialize(missing);
    EXPECT_EQ(m.sprite, nullptr);
    EXPECT_TRUE(missing.failures.empty());
    EXPECT_EQ(ErrorsMentioning("field_test_missing_sprite"), 1);
    JsonArchive wrong(true, nlohmann::json::parse(R"({"sprite": 5})"));
    // Reads into the component used just above; only the archive is new, so its failure list holds
    // nothing from the earlier read.
    m.Serialize(wrong);
    EXPECT_EQ(wrong.failures.size(), 1u);
    JsonArchive none(false);
    m.Serialize(none);
    EXPECT_TRUE(none.json["sprite"].is_null());
}

TEST_F(ComponentFieldsTest, LineAndParticleFieldsRoundTrip) {
    LineRenderer line;
    line.positions = {{0, 0, 0}, {1, 2, 0}};
    line.startWidth = 0.3f;
    JsonArchive out(false);
    line.Serialize(out);
    LineRenderer back;
    // Feeds the written JSON straight back, so writing and reading must agree on the keys.
    JsonArchive in(true, out.json);
    back.Serialize(in);
    EXPECT_EQ(back.positions, line.positions);
    // Exact comparison works because a float survives the trip through JSON's double unchanged.
    EXPECT_EQ(back.startWidth, 0.3f);

    ParticleEmitter fx;
    fx.sprite = SpriteLibrary::Get("white");
    fx.rate = 7;
    JsonArchive fxOut(false);
    fx.Serialize(fxOut);
    EXPECT_EQ(fxOut.json["sprite"], "white");
    ParticleEmitter fxBack;
    JsonArchive fxIn(true, fxOut.json);
    fxBack.Serialize(fxIn);
    // The sprite travels as its name, and looking that up again must give the same object.
    EXPECT_EQ(fxBack.sprite, fx.sprite);
    EXPECT_EQ(fxBack.rate, 7);
}

}  // namespace
