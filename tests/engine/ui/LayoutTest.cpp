/*
 * Checks where layout groups put their children and when the layout runs. The first tests build a
 * group, call ForceRebuildLayoutImmediate and compare the children's rects with sums of padding,
 * spacing and cell or preferred sizes. The later ones leave the work to the UI system: they change
 * something, call Step, and use a PassCounter on the laid-out object to tell whether a pass
 * reached it. Those counts mean something only after the layout has settled, so extra Steps come
 * before a count is taken as the baseline.
 */
#include <functional>
#include <utility>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestBase.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using engine::LayoutRebuilder;
using engine::LayoutUtility;

// A child's rect in its parent: x from the parent's left edge, y down from its top edge, and the size.
struct Placed {
    float x, y, w, h;
};
// Rects are relative to their object's own pivot, so the child's is shifted by its local position
// before the parent's edge is taken off. In a 400 x 300 parent with a central pivot, a 100 x 50
// child at local (-130, 95) gives x = -130 - 50 + 200 = 20 and y = 150 - (95 - 25 + 50) = 30.
// Scale and rotation are left out of the sum.
Placed PlacedIn(GameObject* child) {
    engine::Rect pr = child->parent()->transform().rect();
    engine::Rect cr = child->transform().rect();
    Vec2 lp = child->transform().localPosition().xy();
    return {lp.x + cr.x - pr.x, pr.y + pr.height - (lp.y + cr.y + cr.height), cr.width, cr.height};
}

void ExpectPlaced(GameObject* child, Placed want, const char* note = "") {
    Placed got = PlacedIn(child);
    EXPECT_NEAR(got.x, want.x, 0.01f) << child->name() << " x " << note;
    EXPECT_NEAR(got.y, want.y, 0.01f) << child->name() << " y " << note;
    EXPECT_NEAR(got.w, want.w, 0.01f) << child->name() << " width " << note;
    EXPECT_NEAR(got.h, want.h, 0.01f) << child->name() << " height " << note;
}

// A negative size asks for nothing, so callers pass -1 for the direction they leave open.
engine::LayoutElement* Element(GameObject* o, float prefW, float prefH) {
    auto* e = o->AddComponent<engine::LayoutElement>();
    e->preferredWidth = prefW;
    e->preferredHeight = prefH;
    return e;
}

class Layout : public UiTest {};

TEST_F(Layout, GridCellsSkipInactiveChildrenInEveryArrangement) {
    using G = engine::GridLayoutGroup;
    struct Case {
        const char* name;
        G::Corner corner;
        G::Axis axis;
        G::Constraint constraint;
        engine::TextAnchor align;
        // From the top-right the cells fill leftwards, yet the block stays at the left, because
        // childAlignment places it. Centred, two columns take 210 of the 380 beside the padding,
        // so x starts at 20 + 85 = 105; two rows take 105 of 270, so y starts at 30 + 82.5 =
        // 112.5.
        Vec2 cells[3];  // top-left offsets of the three active children
    } cases[] = {
        {"two columns from the top-left",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         engine::TextAnchor::UpperLeft,
         {{20, 30}, {130, 30}, {20, 85}}},
        {"two columns from the top-right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         engine::TextAnchor::UpperLeft,
         {{130, 30}, {20, 30}, {130, 85}}},
        {"two rows filled down first",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         engine::TextAnchor::UpperLeft,
         {{20, 30}, {20, 85}, {130, 30}}},
        {"as many columns as fit",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         engine::TextAnchor::UpperLeft,
         {{20, 30}, {130, 30}, {240, 30}}},
        {"two columns centred",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         engine::TextAnchor::MiddleCenter,
         {{105, 112.5f}, {215, 112.5f}, {105, 167.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grid = Widget("Grid", {0, 0}, {400, 300});
        auto* g = grid->AddComponent<G>();
        // The first value is the left padding and the third the top one, so the first cell starts
        // at (20, 30). With the sizes below, the next cell is 110 across or 55 down.
        g->padding = {20, 0, 30, 0};
        g->cellSize = {100, 50};
        g->spacing = {10, 5};
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        // The number of columns or rows stays at its default, which the expected offsets show to
        // be two. Flexible fits three columns, 3 * 100 + 2 * 10 = 320 of the 380 available, as a
        // fourth would need 430.
        g->constraint = c.constraint;
        g->childAlignment = c.align;
        std::vector<GameObject*> kids;
        for (int i = 0; i < 5; ++i) {
            kids.push_back(Widget("Cell" + std::to_string(i), {0, 0}, {10, 10}, grid));
            if (i % 2) kids.back()->SetActive(false);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
        // Children 1 and 3 are off, so 0, 2 and 4 take the three cells without a gap between them.
        for (int k = 0; k < 3; ++k)
            ExpectPlaced(kids[static_cast<size_t>(k * 2)], {c.cells[k].x, c.cells[k].y, 100, 50});
        GameObject::Destroy(grid);
        // Carries out the Destroy now, so that the next case starts without this grid.
        engine::Runtime::ProcessDestroys();
    }
}

TEST_F(Layout, AGridWrapsItsRowsAndTakesAShownChildInAtOnce) {
    GameObject* grid = Widget("Grid", {0, 0}, {400, 10});
    auto* g = grid->AddComponent<engine::GridLayoutGroup>();
    g->padding = {20, 0, 30, 0};
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(Widget("Cell" + std::to_string(i), {0, 0}, {10, 10}, grid));
        kids.back()->SetActive(false);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_FLOAT_EQ(grid->transform().size().y, 30) << "no cells: the padding alone";

    kids[0]->SetActive(true);
    kids[2]->SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_FLOAT_EQ(grid->transform().size().y, 80);
    ExpectPlaced(kids[2], {130, 30, 100, 50});

    // The two shown cells shared one row, 30 + 50 = 80. A third needs another row, 80 + 5 + 50 =
    // 135, and since it sits between them in child order it pushes kids[2] from the second cell to
    // the third.
    kids[1]->SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(grid), 135);
    EXPECT_FLOAT_EQ(grid->transform().size().y, 135);
    ExpectPlaced(kids[1], {130, 30, 100, 50});
    ExpectPlaced(kids[2], {20, 85, 100, 50});
}

TEST_F(Layout, AVerticalListSizedByItsFitterReadsBackAtOnce) {
    GameObject* list = Widget("List", {0, 0}, {0, 0});
    list->transform().SetAnchors({0, 1}, {1, 1});  // top-stretched across the 750 canvas
    list->transform().SetPivot({0.5f, 1});
    auto* v = list->AddComponent<engine::VerticalLayoutGroup>();
    v->padding = {5, 5, 5, 5};
    v->spacing = 10;
    // The group sets the children's sizes from what they prefer, and with expansion off it hands
    // out no surplus.
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    list->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    GameObject* r0 = Widget("R0", {0, 0}, {1, 1}, list);
    Element(r0, 200, 80);
    GameObject* r1 = Widget("R1", {0, 0}, {1, 1}, list);
    Element(r1, -1, 120);
    GameObject* r2 = Widget("R2", {0, 0}, {1, 1}, list);
    Element(r2, -1, 60);
    r2->SetActive(false);
    GameObject* free = Widget("Free", {7, -7}, {33, 33}, list);
    Element(free, -1, 500)->ignoreLayout = true;
    GameObject* nested =
        Widget("Nested", {0, 0}, {1, 1}, list);  // a group inside: asks for its children's sum
    auto* inner = nested->AddComponent<engine::VerticalLayoutGroup>();
    inner->childForceExpandWidth = inner->childForceExpandHeight = false;  // else it would ask to stretch
    // The inner group leaves its children's sizes alone, so it asks for their own rects: 50 wide
    // and 40 + 40 = 80 high.
    Widget("A", {0, 0}, {50, 40}, nested);
    Widget("B", {0, 0}, {50, 40}, nested);

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Three rows and two gaps: the hidden R2 and the ignored Free add neither height nor spacing.
    EXPECT_FLOAT_EQ(list->transform().size().y, 5 + 80 + 10 + 120 + 10 + 80 + 5);
    ExpectPlaced(r0, {5, 5, 200, 80}, "preferred width kept: the list does not force it wider");
    // R1 prefers no width, so a group that controls widths without expanding them makes it 0 wide.
    ExpectPlaced(r1, {5, 95, 0, 120});
    ExpectPlaced(nested, {5, 225, 50, 80});
    ExpectPlaced(nested->GetChild(1), {0, 40, 50, 40});
    EXPECT_EQ(free->transform().anchoredPosition(), (Vec2{7, -7})) << "an ignored child stays where it was";
    EXPECT_EQ(free->transform().sizeDelta(), (Vec2{33, 33}));

    r2->SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list->transform().size().y, 310 + 60 + 10);
    // R2 brings 60 and one more gap of 10, which moves Nested from 225 to 295.
    ExpectPlaced(nested, {5, 295, 50, 80});
    EXPECT_FLOAT_EQ(list->transform().anchoredPosition().y, 0) << "grows downwards from its top pivot";

    // Switching the group off and on again lays it out at once, as a rebuild does.
    Widget("R3", {0, 0}, {1, 1}, list)->AddComponent<engine::LayoutElement>()->preferredHeight = 20;
    v->SetEnabled(false);
    v->SetEnabled(true);
    // GetChild counts hidden and ignored children too, so R3 is number 5 after R0, R1, R2, Free
    // and Nested. No Step or rebuild comes between SetEnabled and this check.
    ExpectPlaced(list->GetChild(5), {5, 5 + 80 + 10 + 120 + 10 + 60 + 10 + 80 + 10, 0, 20});
}

TEST_F(Layout, ARowSharesItsSurplusByFlexibleSizeOrAlignsItsChildren) {
    struct Case {
        const char* name;
        bool control, expand;
        float flexibleOfMiddle;
        engine::TextAnchor align;
        // Three children of 100 leave 200 of the 500. A flexible middle child takes it all and
        // becomes 300 wide, which puts the last at 400. With no flexible child the row is centred
        // and starts at 200 / 2 = 100. Forced expansion gives each child a slot of 500 / 3, and an
        // uncontrolled child keeps its 100 at the slot's left.
        float x[3], w[3];
    } cases[] = {
        {"flexible middle child takes the surplus",
         true,
         false,
         1,
         engine::TextAnchor::UpperLeft,
         {0, 100, 400},
         {100, 300, 100}},
        {"no flexible child: centred",
         true,
         false,
         -1,
         engine::TextAnchor::UpperCenter,
         {100, 200, 300},
         {100, 100, 100}},
        {"forced expansion of uncontrolled children spreads them",
         false,
         true,
         -1,
         engine::TextAnchor::UpperLeft,
         {0, 500.0f / 3, 1000.0f / 3},
         {100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* row = Widget("Row", {0, 0}, {500, 100});
        auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
        h->childControlWidth = c.control;
        h->childForceExpandWidth = c.expand;
        std::vector<GameObject*> kids;
        for (int i = 0; i < 3; ++i) {
            kids.push_back(Widget("C" + std::to_string(i), {0, 0}, {100, 40}, row));
            Element(kids.back(), 100, -1)->flexibleWidth = i == 1 ? c.flexibleOfMiddle : -1;
        }
        h->childAlignment = c.align;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(PlacedIn(kids[i]).x, c.x[i], 0.01f) << i;
            EXPECT_NEAR(PlacedIn(kids[i]).w, c.w[i], 0.01f) << i;
        }
        GameObject::Destroy(row);
        engine::Runtime::ProcessDestroys();
    }
}

TEST_F(Layout, TheUiSystemLaysCanvasesOutEveryFrame) {
    GameObject* list = Widget("List", {0, 0}, {300, 10});
    list->AddComponent<engine::VerticalLayoutGroup>();
    list->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    Widget("A", {0, 0}, {50, 40}, list);
    Step();
    EXPECT_FLOAT_EQ(list->transform().size().y, 40);
    Widget("B", {0, 0}, {50, 60}, list);
    EXPECT_FLOAT_EQ(list->transform().size().y, 40) << "not yet: until the frame's layout";
    Step();
    EXPECT_FLOAT_EQ(list->transform().size().y, 100);
}

// Counts the layout passes that reach its object.
struct PassCounter : engine::Component, engine::ILayoutController {
    int passes = 0;
    // Counting one direction alone makes a pass that sets both add one, not two.
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
};

TEST_F(Layout, TheUiSystemLaysOutAgainOnlyWhenSomethingItReadsChanged) {
    // A fitted column: a label, a sized box, a box with a layout element, and a hidden box.
    GameObject* list = Widget("List", {0, 0}, {300, 10});
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    auto* fitter = list->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* counter = list->AddComponent<PassCounter>();
    GameObject* label = Widget("Label", {0, 0}, {300, 10}, list);
    auto* text = label->AddComponent<engine::Text>();
    // Without wrapping, the label's height depends on its line breaks and not on the width it is
    // given.
    text->style().wrap = false;
    text->SetText("one");
    GameObject* box = Widget("Box", {0, 0}, {50, 40}, list);
    Element(box, -1, 40);
    GameObject* hidden = Widget("Hidden", {0, 0}, {50, 25}, list);
    Element(hidden, -1, 25);
    hidden->SetActive(false);
    GameObject* outside = Widget("Outside", {0, 200}, {50, 50});
    // Lets the first layouts finish, so that the count taken below is a settled one.
    Step(3);
    const float labelHeight = LayoutUtility::GetPreferredHeight(label);
    ASSERT_GT(labelHeight, 0);
    ASSERT_FLOAT_EQ(list->transform().size().y, labelHeight + 40);

    const int settled = counter->passes;
    Step(3);
    EXPECT_EQ(counter->passes, settled) << "nothing changed: no layout";
    outside->transform().SetSizeDelta({80, 80});
    Step();
    EXPECT_EQ(counter->passes, settled) << "a rect outside the canvas' layouts does not count";

    struct Change {
        const char* what;
        std::function<void()> make;
        // A function rather than a number, because the label grows when its text changes and must
        // be measured after the layout.
        std::function<float()> height;  // the list's height once laid out
    };
    // The changes build on one another, so their order matters. Beside the label, the 40 of the
    // box grows by 25 to 65, by 10 to 75, then by two gaps of 10 to 95. Hiding the box takes 50
    // off, the new child adds 5 and a gap, and the removal takes 35 and a gap, leaving 15. Nothing
    // after the removal may use the hidden child. Once the fitter is let go, the height is
    // compared with itself, so that case tests the pass alone.
    const Change changes[] = {
        {"a child shown", [&] { hidden->SetActive(true); }, [&] { return labelHeight + 65; }},
        {"a child's layout element", [&] { hidden->GetComponent<engine::LayoutElement>()->preferredHeight = 35; },
         [&] { return labelHeight + 75; }},
        {"the group's spacing", [&] { group->spacing = 10; }, [&] { return labelHeight + 95; }},
        {"a child hidden", [&] { box->SetActive(false); }, [&] { return labelHeight + 45; }},
        {"a text on two lines", [&] { text->SetText("one\ntwo"); },
         [&] { return LayoutUtility::GetPreferredHeight(label) + 45; }},
        {"a child added", [&] { Element(Widget("New", {0, 0}, {50, 5}, list), -1, 5); },
         [&] { return LayoutUtility::GetPreferredHeight(label) + 60; }},
        {"a child removed", [&] { GameObject::Destroy(hidden); },
         [&] { return LayoutUtility::GetPreferredHeight(label) + 15; }},
        {"the fitter let go", [&] { fitter->verticalFit = engine::ContentSizeFitter::FitMode::Unconstrained; },
         [&] { return list->transform().size().y; }},
        {"the list's size set", [&] { list->transform().SetSizeDelta({300, 500}); }, [] { return 500.0f; }},
    };
    for (const Change& c : changes) {
        const int before = counter->passes;
        c.make();
        Step();
        EXPECT_GT(counter->passes, before) << c.what;
        EXPECT_FLOAT_EQ(list->transform().size().y, c.height()) << c.what;
        // Passes that trail the change may finish in these two frames; after them the count has to
        // stand still.
        Step(2);
        const int after = counter->passes;
        Step(2);
        EXPECT_EQ(counter->passes, after) << c.what << ": settled again";
    }
}

TEST_F(Layout, AChangeLaysOutOnlyTheLayoutsItCanReach) {
    // Two fitted columns side by side, and a container of effects that takes no part in any layout.
    auto column = [&](const char* name, float x) {
        GameObject* list = Widget(name, {x, 0}, {100, 10});
        list->AddComponent<engine::VerticalLayoutGroup>();
        list->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        // The group does not control sizes, so the item's own rect sets the column's height, and
        // resizing the item is a change the layout has to notice.
        Widget("Item", {0, 0}, {50, 30}, list);
        return std::pair{list, list->AddComponent<PassCounter>()};
    };
    auto [left, leftPasses] = column("Left", -100);
    auto [right, rightPasses] = column("Right", 100);
    GameObject* effects = Widget("Effects", {0, 0}, {10, 10});
    GameObject* spark = Widget("Spark", {0, 0}, {10, 10}, effects);
    Step(3);
    ASSERT_FLOAT_EQ(left->transform().size().y, 30);

    struct Case {
        const char* what;
        std::function<void()> make;
        // These are flags and not counts: 1 means at least one more pass during the frame, 0 means
        // none.
        int leftRuns, rightRuns;  // whether each column is laid out again
    };
    // The cases share their objects. The added Number becomes child 1 of the effects, after Spark,
    // and is the one removed later; Spark has to survive for the last check.
    const Case cases[] = {
        {"an effect added", [&] { Widget("Number", {0, 0}, {10, 10}, effects); }, 0, 0},
        {"an effect hidden", [&] { spark->SetActive(false); }, 0, 0},
        {"an effect shown", [&] { spark->SetActive(true); }, 0, 0},
        {"an effect removed", [&] { GameObject::Destroy(effects->GetChild(1)); }, 0, 0},
        {"an item added on the left", [&] { Widget("Item2", {0, 0}, {50, 20}, left); }, 1, 0},
        {"an item resized on the right", [&] { right->GetChild(0)->transform().SetSizeDelta({50, 45}); }, 0, 1},
    };
    for (const Case& c : cases) {
        const int l = leftPasses->passes, r = rightPasses->passes;
        c.make();
        Step();
        EXPECT_EQ(leftPasses->passes > l, c.leftRuns == 1) << c.what;
        EXPECT_EQ(rightPasses->passes > r, c.rightRuns == 1) << c.what;
        // Lets the layout settle, so that a late pass of this case is not charged to the next one.
        Step(3);
    }
    EXPECT_FLOAT_EQ(left->transform().size().y, 50);
    EXPECT_FLOAT_EQ(right->transform().size().y, 45);

    // A layout appearing where there was none is found: on a new child of the effects, and on an effect.
    auto fitRow = [&](GameObject* o, float cellWidth) {
        Widget("Cell", {0, 0}, {cellWidth, 20}, o);
        o->AddComponent<engine::HorizontalLayoutGroup>();
        o->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        // A single frame must be enough to find the new group and fitter. With one cell and no
        // padding, the fitted width is the width of the cell.
        Step();
    };
    // The effects have been through many frames with no layout below them, so having found none
    // there earlier must not keep the system from finding this one.
    GameObject* row = Widget("Row", {0, 0}, {10, 10}, effects);
    fitRow(row, 20);
    EXPECT_FLOAT_EQ(row->transform().size().x, 20) << "a new object with a layout";
    fitRow(spark, 30);
    EXPECT_FLOAT_EQ(spark->transform().size().x, 30) << "a layout added to an object without one";
}

}  // namespace
}  // namespace uitest
