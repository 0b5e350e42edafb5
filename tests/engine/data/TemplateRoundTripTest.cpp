/*
 * Checks that writing a tree and building it again loses nothing, and that the writer reports what
 * a template cannot express. Build turns JSON into an owned tree that is not in the scene, and
 * Save turns a tree back into text; chaining them lets a test compare texts or values. Trees made
 * by hand cover floats, unsupported values and outside references.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateTestBase.h"
#include "engine/data/TemplateWriter.h"

namespace test {
namespace {

using engine::GameObject;

class TemplateRoundTrip : public TemplateTestBase {
  protected:
    // Returns null after recording a failure, so callers assert on the result before using it. The
    // template name passed in only serves the loader as the document's name.
    std::unique_ptr<GameObject> Build(const nlohmann::json& doc) {
        std::string error;
        auto tree = engine::TemplateLoader::Build(doc, "Prefabs/RoundTrip", error);
        EXPECT_TRUE(tree) << error;
        return tree;
    }
    // A failed write is recorded and gives an empty string, so the caller's comparison fails as
    // well and the test does not touch a missing document.
    std::string Save(const GameObject& root) {
        std::string error;
        auto doc = engine::TemplateWriter::Write(root, error);
        EXPECT_TRUE(doc) << error;
        return doc ? engine::TemplateWriter::ToText(*doc) : std::string();
    }
};

TEST_F(TemplateRoundTrip, SavesOnlyWhatDiffersAndReadsBackTheSameTree) {
    auto tpl = engine::Templates::Load("Prefabs/RoundTrip");
    ASSERT_TRUE(tpl);
    auto tree = Build(tpl->root);
    ASSERT_TRUE(tree);

    // The fixture is written in the writer's own form: saving it gives the file back byte for byte, so
    // nothing that equals a default is stored and order is kept.
    std::string first = Save(*tree);
    EXPECT_EQ(first, ReadFile(FixtureRoot() / "Prefabs/RoundTrip.json"));

    auto again = Build(nlohmann::json::parse(first));
    ASSERT_TRUE(again);
    // Comparing texts after a second pass also catches a value that is written but read back
    // differently.
    EXPECT_EQ(Save(*again), first);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TemplateRoundTrip, LoadedTreeHoldsTheValuesAndReferences) {
    auto tpl = engine::Templates::Load("Prefabs/RoundTrip");
    ASSERT_TRUE(tpl);
    auto tree = Build(tpl->root);
    ASSERT_TRUE(tree);
    GameObject& root = *tree;

    EXPECT_EQ(root.layer(), 5);
    EXPECT_TRUE(root.transform().hasRect());
    // Extra parentheses are needed: without them the macro would split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(root.transform().sizeDelta(), (engine::Vec2{600, 400}));
    auto* probe = root.GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->speed, 0.1f);
    EXPECT_EQ(probe->label, "안녕 \"quoted\"");
    EXPECT_EQ(probe->axis, (engine::Vec3{0, 1, 0}));  // absent: the default
    EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->kind, Kind::C);

    // Sibling order and names, the second of two same-named pegs, inactive and disabled parts.
    ASSERT_EQ(root.childCount(), 4);
    GameObject* peg0 = root.GetChild(2);
    GameObject* peg1 = root.GetChild(3);
    EXPECT_EQ(peg1->name(), "Peg");
    EXPECT_EQ(peg1->tag(), "PEG");
    // Exact comparison of floats works because the literal and the parsed number must round to the
    // same float.
    EXPECT_EQ(peg0->transform().localPosition(), (engine::Vec3{0.1255f, -2.5f, 0}));
    EXPECT_EQ(peg1->transform().localRotation(), 45.0f);
    EXPECT_FALSE(root.FindPath("Buttons/No")->activeSelf());
    // Disabling a component is separate from deactivating its object, so both states are checked,
    // on different objects.
    EXPECT_FALSE(root.FindPath("Title/Label")->GetComponent<Probe>()->enabled());

    auto* linker = root.GetComponent<Linker>();
    ASSERT_TRUE(linker);
    EXPECT_EQ(linker->target.Get(), root.FindPath("Title/Label"));
    EXPECT_EQ(linker->probe.Get(), probe);
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[0].Get(), peg0);
    EXPECT_EQ(linker->list[1].Get(), peg1);

    // A binding naming a base type finds the derived component and calls the base's method.
    auto* yes = root.FindPath("Buttons/Yes")->GetComponent<SpecialProbe>();
    ASSERT_TRUE(yes);
    EXPECT_EQ(linker->onClick.target.Get(), yes);
    EXPECT_TRUE(linker->onClick.Invoke());
    root.FindPath("Buttons/No")->GetComponent<Linker>()->onClick.Invoke();
    // The root's binding is invoked first and the one on Buttons/No second. Both reach the same
    // component, so the order of the entries matters.
    EXPECT_EQ(yes->heard, (std::vector<std::string>{"2", "bye"}));

    // Nothing ran while building.
    EXPECT_EQ(Calls::awake, 0);
    EXPECT_EQ(Calls::enable, 0);
}

TEST_F(TemplateRoundTrip, FloatsAreWrittenShortAndExact) {
    GameObject o("Values");
    // The object takes ownership of the component; p stays usable because o lives to the end of
    // the test.
    auto* p = static_cast<Probe*>(o.AddComponent(std::make_unique<Probe>()));
    p->speed = 0.1255f;
    // One third has no finite decimal form, and 16777216 is 2 to the power 24, beyond which a
    // float can no longer hold every whole number.
    p->offset = {1.0f / 3.0f, 16777216.0f};
    o.transform().SetLocalPosition({1e-7f, -0.3f, 0});
    std::string text = Save(o);
    EXPECT_THAT(text, ::testing::HasSubstr("\"speed\": 0.1255"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"position\": [1e-07, -0.3, 0.0]"));

    auto back = Build(nlohmann::json::parse(text));
    ASSERT_TRUE(back);
    auto* q = back->GetComponent<Probe>();
    // Equality without tolerance: the short text must still carry enough digits to restore the
    // identical float.
    EXPECT_EQ(q->speed, p->speed);
    EXPECT_EQ(q->offset, p->offset);
    EXPECT_EQ(back->transform().localPosition(), o.transform().localPosition());
}

TEST_F(TemplateRoundTrip, WriterRefusesWhatAFileCannotHold) {
    GameObject o("Bad");
    o.AddComponent(std::make_unique<Probe>());
    static_cast<Probe*>(o.components()[0].get())->speed = std::numeric_limits<float>::quiet_NaN();
    std::string error;
    EXPECT_FALSE(engine::TemplateWriter::Write(o, error));
    // With no template name to give, the message starts with the root object's name.
    EXPECT_EQ(error, "'Bad': /components/0/speed: not a finite number");

    GameObject u("Odd");
    u.AddComponent(std::make_unique<Unregistered>());
    // The error string is reused, so the check below also shows that the second failure replaces
    // the first message.
    EXPECT_FALSE(engine::TemplateWriter::Write(u, error));
    EXPECT_THAT(error, ::testing::StartsWith("'Odd': /components/0: component type not registered"));
}

TEST_F(TemplateRoundTrip, ReferencesLeavingTheTreeAreDroppedWithAnError) {
    GameObject outside("Outside");
    GameObject o("Root");
    auto* l = static_cast<Linker*>(o.AddComponent(std::make_unique<Linker>()));
    // Outside is a separate root, so no path within the written tree can reach it.
    l->target = &outside;
    l->list = {&o, &outside};
    std::string error;
    auto doc = engine::TemplateWriter::Write(o, error);
    ASSERT_TRUE(doc) << error;
    auto& c = (*doc)["components"][0];
    // A dropped single reference is left out altogether. In a list it becomes null, which keeps
    // the later entries at their index.
    EXPECT_FALSE(c.contains("target"));
    EXPECT_EQ(c["list"], nlohmann::ordered_json::parse(R"(["", null])"));
    // One error for target and one for the second list entry; the write itself still succeeds.
    EXPECT_EQ(errors.size(), 2u);

    // The writer gives ordered JSON, which is converted here to the plain type that Build takes.
    auto back = Build(nlohmann::json(*doc));
    ASSERT_TRUE(back);
    auto* lb = back->GetComponent<Linker>();
    ASSERT_EQ(lb->list.size(), 2u);
    EXPECT_EQ(lb->list[0].Get(), back.get());
    // The null comes back as an unset reference in the same slot, not as a shorter list.
    EXPECT_TRUE(lb->list[1].IsUnset());
}

}  // namespace
}  // namespace test
