/*
 * Feeds faulty templates to the loader and checks that each gives a precise error and leaves no
 * objects behind. The table cases pass text through Parse and, if that succeeds, through Build,
 * both reporting into the same error string. The file cases go through Templates instead, which
 * adds logging and attaching to the scene. Live object counts and lifecycle counters prove that
 * nothing half-built remains and nothing was started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateTestBase.h"

namespace test {
namespace {

// One row of the table. Paths in the messages count from zero: /children/0/components/1 is the
// second component of the first child. In the malformed case, column 42 is the bracket right after
// the trailing comma. The out-of-range count 4294967296 is 2 to the power 32, one more than even
// an unsigned 32-bit integer can hold. A null in a reference list is accepted but still takes an
// index, so the bad path after it is reported at list/2.
struct BadCase {
    const char* what;
    const char* text;
    const char* error;  // the whole message, or its start for parser messages
};

// Each case builds real objects and components before its fault, so a half-built tree would show.
const BadCase kCases[] = {
    {"malformed JSON", R"({"name": "P", "children": [{"name": "A"},]})",
     "Prefabs/Bad: malformed JSON: parse error at line 1, column 42"},
    {"number too large for a double", R"({"name": "P", "transform": {"position": [1.5e+9999, 0, 0]}})",
     "Prefabs/Bad: malformed JSON: number overflow parsing '1.5e+9999'"},
    {"unknown component type",
     R"({"name": "P", "components": [{"type": "Test_Probe"}], "children": [{"name": "A", "components": [{"type": "Test_Probe"}, {"type": "Nope"}]}]})",
     "Prefabs/Bad: /children/0/components/1/type: unknown component type 'Nope'"},
    {"wrong field type",
     R"({"name": "P", "components": [{"type": "Test_Probe", "label": "x", "count": "three"}]})",
     "Prefabs/Bad: /components/0/count: wrong type: expected an integer in range"},
    {"integer out of range", R"({"name": "P", "components": [{"type": "Test_Probe", "count": 4294967296}]})",
     "Prefabs/Bad: /components/0/count: wrong type: expected an integer in range"},
    {"wrong object field type", R"({"name": "P", "children": [{"name": "A", "active": 1}]})",
     "Prefabs/Bad: /children/0/active: wrong type: expected a boolean"},
    {"misspelt field", R"({"name": "P", "components": [{"type": "Test_Probe", "cuont": 2}]})",
     "Prefabs/Bad: /components/0/cuont: unknown field of Test_Probe"},
    {"misspelt object key", R"({"name": "P", "childs": []})",
     "Prefabs/Bad: /childs: unknown key of an object"},
    {"bad transform", R"({"name": "P", "transform": {"position": [1, "y"]}})",
     "Prefabs/Bad: /transform/position: wrong type: expected [x, y, z]"},
    {"bad reference path",
     R"({"name": "P", "children": [{"name": "Title", "components": [{"type": "Test_Probe"}, {"type": "Test_Linker", "target": "Title/Label"}]}]})",
     "Prefabs/Bad: /children/0/components/1/target: no object at path 'Title/Label'"},
    {"bad path in a reference list",
     R"({"name": "P", "children": [{"name": "A"}], "components": [{"type": "Test_Linker", "list": ["A", null, "B"]}]})",
     "Prefabs/Bad: /components/0/list/2: no object at path 'B'"},
    {"reference to a missing component",
     R"({"name": "P", "children": [{"name": "A"}], "components": [{"type": "Test_Linker", "probe": "A"}]})",
     "Prefabs/Bad: /components/0/probe: the object at path 'A' lacks the referenced component"},
    {"unknown bound method",
     R"({"name": "P", "components": [{"type": "Test_Probe"}, {"type": "Test_Linker", "onClick": {"target": "", "component": "Test_Probe", "method": "Nope"}}]})",
     "Prefabs/Bad: /components/1/onClick: Test_Probe has no method 'Nope'"},
    {"method of a derived type not in the named one",
     R"({"name": "P", "components": [{"type": "Test_SpecialProbe"}, {"type": "Test_Linker", "onClick": {"target": "", "component": "Test_SpecialProbe", "method": "Ping"}}]})",
     "Prefabs/Bad: /components/1/onClick: Test_SpecialProbe has no method 'Ping'"},
    {"binding target without that component",
     R"({"name": "P", "children": [{"name": "A"}], "components": [{"type": "Test_Linker", "onClick": {"target": "A", "component": "Test_Probe", "method": "Ping", "arg": 1}}]})",
     "Prefabs/Bad: /components/0/onClick: the object at path 'A' lacks the referenced component"},
};

// Joins the template fixture with a table row, so every case gets a fresh setup and its own
// starting object count.
class TemplateErrors : public TemplateTestBase, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrors, GiveOneErrorNamingFileAndPathAndBuildNothing) {
    const BadCase& c = GetParam();
    std::string error;
    std::unique_ptr<engine::GameObject> tree;
    // A parse failure skips Build and leaves tree null with the error set, so syntax faults and
    // content faults meet the same checks below.
    if (auto doc = engine::TemplateLoader::Parse(c.text, "Prefabs/Bad", error))
        tree = engine::TemplateLoader::Build(*doc, "Prefabs/Bad", error);
    EXPECT_FALSE(tree);
    // Only the start is compared because the parser adds its own wording after the position.
    // Adding what names the failing row in the output.
    EXPECT_THAT(error, ::testing::StartsWith(c.error)) << c.what;
    // Checked while tree is still in scope, which is sound because it is null: objects made before
    // the fault must already be gone.
    EXPECT_EQ(engine::detail::LiveObjectCount(), liveBefore) << c.what;
    EXPECT_EQ(Calls::awake + Calls::enable, 0) << c.what;
}

// Each row becomes a separate test, so a new fault is covered by adding a row to the table.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateErrors, ::testing::ValuesIn(kCases));

class TemplateFileErrors : public TemplateTestBase {};

TEST_F(TemplateFileErrors, InstantiateReturnsNullLogsOnceAndAttachesNothing) {
    // The second attempt must also return null, but without logging again: two calls leave one
    // error.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(engine::Templates::Instantiate("Prefabs/Broken"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "Instantiate: Prefabs/Broken: /children/0/components/1/target: no object at path 'Title/Label'");
    // A failed instantiation must not leave a root in the active scene, not even an empty one.
    EXPECT_TRUE(engine::Scene::Active().roots().empty());
    EXPECT_EQ(engine::detail::LiveObjectCount(), liveBefore);
    EXPECT_EQ(Calls::awake + Calls::enable, 0);
}

TEST_F(TemplateFileErrors, MissingTemplateIsNotKept) {
    std::string error;
    EXPECT_FALSE(engine::Templates::Load("Prefabs/Nowhere", &error));
    // This failure is reported through the caller's string, without the "Instantiate:" prefix that
    // the logged message has.
    EXPECT_EQ(error, "Prefabs/Nowhere: no template file");
    // Prefabs/RoundTrip is a real template, but a name that climbs out through ".." must not load
    // it.
    EXPECT_FALSE(engine::Templates::Load("../templates/Prefabs/RoundTrip", &error));
}

}  // namespace
}  // namespace test
