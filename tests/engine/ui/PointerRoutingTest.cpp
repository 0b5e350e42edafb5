/*
 * Checks which UI object an injected pointer reaches and which events it gets there. Widgets are
 * placed on a canvas, then presses, moves and releases are fed in one frame at a time, and a
 * PointerLog or click counters are compared with what is expected. The plain routing tests build
 * their widgets in the test body, while the scrolling tests share a fixture in which a scroll view
 * and its row buttons compete for the same press. A frame is stepped between building the widgets
 * and the first press, so that layout has run by the time ScreenOf reads it.
 */
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestBase.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using Events = std::vector<std::string>;

// Adds nothing to UiTest but a suite name. In gtest the tests of one suite must share one fixture
// class, so the scrolling tests have their own.
class PointerRouting : public UiTest {};

TEST_F(PointerRouting, APressCapturesItsObjectAndSeesEnterAndExitWhilePressed) {
    GameObject* a = Widget("A", {0, 0}, {200, 200});
    ImageOn(a);
    auto* log = a->AddComponent<PointerLog>();
    auto* button = a->AddComponent<engine::Button>();
    Step();
    // The widget reaches 100 from its centre, so a point 400 away is well clear of it, yet still
    // on the 1334 high screen: 667 + 400 = 1067.
    const Vec2 in = ScreenOf(a), out = in + Vec2{0, 400};

    Press(in);
    EXPECT_TRUE(button->isPressed());
    MoveTo(out);
    EXPECT_FALSE(button->isPressed()) << "dragged off: the pressed look goes";
    MoveTo(in);
    EXPECT_TRUE(button->isPressed()) << "and comes back with the finger";
    Release(in);
    // The last exit comes from the release itself: a lifted pointer hovers over nothing. Leaving
    // and returning during the press does not spoil the click, as long as the release lands on the
    // object that took the press.
    EXPECT_EQ(log->events, (Events{"enter", "down", "exit", "enter", "up", "click", "exit"}));

    log->events.clear();
    Press(in);
    MoveTo(out);
    // The up goes to the object that took the press, wherever the pointer is by then. The exit was
    // logged on the way out, so the release adds no second one.
    Release(out);
    EXPECT_EQ(log->events, (Events{"enter", "down", "exit", "up"})) << "released elsewhere: up, but no click";

    log->events.clear();
    // This press lands on no widget, so nothing is captured. Moving onto the button then only
    // hovers it.
    Press(out);
    MoveTo(in);
    Release(in);
    EXPECT_EQ(log->events, (Events{"enter", "exit"})) << "a press begun elsewhere never clicks it";
}

TEST_F(PointerRouting, EventsBubbleToTheNearestHandlerAndAChildKeepsItsParentHovered) {
    GameObject* a = Widget("A", {0, 0}, {300, 200});
    ImageOn(a);
    auto* log = a->AddComponent<PointerLog>();
    // Spans -150 to 0 across its parent, whose right half stays uncovered. It has an image but no
    // handler, so the raycast finds it first and the events have to climb to the log on A.
    GameObject* icon = Widget("Icon", {-75, 0}, {150, 200}, a);  // the left half, drawn on top
    ImageOn(icon);
    Step();

    Press(ScreenOf(icon));
    // 0.9 of the 300 width is 270, or 120 right of the centre. The topmost object changes from
    // icon to parent, but the handler is A both times, so no exit and enter pair appears and the
    // click still counts.
    MoveTo(ScreenOf(a, {0.9f, 0.5f}));  // from the child onto the parent's own part
    Release(ScreenOf(a, {0.9f, 0.5f}));
    EXPECT_EQ(log->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerRouting, WhatLiesAboveDecidesWhetherAButtonGetsTheTap) {
    // Each case gets the same scene and changes it through setUp before the frame is stepped. The
    // cover and the popup canvas arrive inactive, so a case that leaves them alone has nothing
    // above the button.
    struct Case {
        const char* name;
        std::function<void(GameObject* button, GameObject* cover, GameObject* popupCanvas)> setUp;
        bool clicks;
    } cases[] = {
        {"nothing above", [](GameObject*, GameObject*, GameObject*) {}, true},
        {"a blocker image above", [](GameObject*, GameObject* cover, GameObject*) { cover->SetActive(true); },
         false},
        {"an image above that is no raycast target",
         [](GameObject*, GameObject* cover, GameObject*) {
             cover->SetActive(true);
             cover->GetComponent<engine::Image>()->raycastTarget = false;
         },
         true},
        {"a blocker in a canvas group that blocks no raycasts",
         [](GameObject*, GameObject* cover, GameObject*) {
             cover->SetActive(true);
             cover->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"a blocker on a canvas sorted above, though earlier in the tree",
         [](GameObject*, GameObject*, GameObject* popup) { popup->SetActive(true); }, false},
        {"the same canvas switched off",
         [](GameObject*, GameObject*, GameObject* popup) {
             popup->SetActive(true);
             popup->GetComponent<engine::Canvas>()->SetEnabled(false);
         },
         true},
        {"a button that is not interactable",
         [](GameObject* b, GameObject*, GameObject*) {
             b->GetComponent<engine::Button>()->SetInteractable(false);
         },
         false},
        {"a button in a canvas group that is not interactable",
         [](GameObject* b, GameObject*, GameObject*) {
             b->AddComponent<engine::CanvasGroup>()->interactable = false;
         },
         false},
        {"a button whose component is switched off",
         [](GameObject* b, GameObject*, GameObject*) {
             b->GetComponent<engine::Button>()->SetEnabled(false);
         },
         false},
        {"a button tapped outside the mask of its parent",
         [](GameObject* b, GameObject*, GameObject*) {
             GameObject* holder = b->parent();
             // The mask now ends 50 from the centre, while the tap at 0.95 of the button's 300
             // width lies 285 - 150 = 135 to the right. The button keeps its size, so the tap is
             // inside its rect and the mask has to reject it.
             holder->transform().SetSizeDelta({100, 100});  // the tap lands at the button's right edge
             holder->AddComponent<engine::RectMask2D>();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, not once per case, so the engine is wiped and the camera
        // and canvas are built again by hand. Otherwise covers and popups of earlier cases could
        // still lie over the button.
        engine::Runtime::Reset();
        engine::EventSystem::Instance().Reset();
        SetUp();
        // The popup canvas comes first in the tree but sorts above the main one.
        GameObject* popup = GameObject::Create("PopupCanvas");
        popup->AddComponent<engine::Canvas>()->sortingOrder = 10;
        popup->SetSiblingIndex(0);
        ImageOn(Widget("Blocker", {0, 0}, {750, 1334}, popup));
        popup->SetActive(false);

        GameObject* holder = Widget("Holder", {0, 0}, {400, 400});
        GameObject* button = Widget("Button", {0, 0}, {300, 120}, holder);
        ImageOn(button);
        int clicks = 0;
        // The listener holds clicks by reference, so the button must not be tapped once this
        // iteration has ended.
        button->AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
        // Created after Holder under the same canvas, so as the later sibling it lies above the
        // button once it is active. Its image is half transparent, which must not stop it from
        // blocking.
        GameObject* cover = Widget("Cover", {0, 0}, {750, 1334});
        ImageOn(cover, {0, 0, 0, 0.5f});
        cover->SetActive(false);
        c.setUp(button, cover, popup);
        Step();

        Tap(ScreenOf(button, {0.95f, 0.5f}));
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

// A masked view 400 high over ten rows of 100, so contentY runs from 0 at the top to 1000 - 400 =
// 600 at the end. Each row's button counts into the slot of clicks with the row's index, which
// lets a test tell exactly which row was hit.
class ScrollView : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = Widget("Scroll", {0, 0}, {600, 400});
        ImageOn(view, {0.2f, 0.2f, 0.2f, 1});
        view->AddComponent<engine::RectMask2D>();
        content = GameObject::Create("Content", view);
        // With both anchors on the view's top edge, a size delta of 0 means the full 600 width.
        // The pivot at the top makes the content grow downwards, so contentY stays 0 when its
        // height changes.
        content->transform().SetAnchors({0, 1}, {1, 1});
        content->transform().SetPivot({0.5f, 1});
        content->transform().SetSizeDelta({0, 0});
        auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
        layout->childControlWidth = true;
        layout->childForceExpandHeight = false;
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        // Sized before the listeners can run, as they write to their slot without a bounds check.
        clicks.assign(10, 0);
        for (int i = 0; i < 10; ++i) {
            GameObject* row = Widget("Row" + std::to_string(i), {0, 0}, {0, 100}, content);
            ImageOn(row, {1, 1, 1, 1});
            auto* b = row->AddComponent<engine::Button>();
            b->AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
            rows.push_back(row);
        }
        Step();
    }
    float contentY() const { return content->transform().anchoredPosition().y; }

    GameObject *view = nullptr, *content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<GameObject*> rows;
    std::vector<int> clicks;
};

TEST_F(ScrollView, ADragBegunOnARowButtonScrollsAndCancelsItsClick) {
    ASSERT_FLOAT_EQ(content->transform().size().y, 1000);
    auto* button = rows[0]->GetComponent<engine::Button>();
    const Vec2 start = ScreenOf(rows[0]);
    Press(start);
    // A row reaches 50 from its centre, so 30 keeps the pointer on the button. Leaving the button
    // would end the pressed look too, and here the drag has to be the cause.
    MoveTo(start + Vec2{0, 30});  // still over the row
    EXPECT_TRUE(engine::EventSystem::Instance().dragging());
    EXPECT_FALSE(button->isPressed()) << "the scroll took the press over";
    // Read after the first move, so the 30 spent on starting the drag stays out of the sum: 150 -
    // 30 = 120.
    const float atDragStart = contentY();
    MoveTo(start + Vec2{0, 150});
    EXPECT_NEAR(contentY() - atDragStart, 120, 0.01f)
        << "the content follows the finger (1 unit per pixel here)";
    Release(start + Vec2{0, 150});
    EXPECT_EQ(clicks[0], 0);
    EXPECT_GT(scroll->velocity().y, 0) << "it glides on";

    Step(600);  // the glide ends, inside the range
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_LE(contentY(), 600 + 0.01f) << "1000 of content in a 400 view scrolls by 600 at most";

    // A tap on whatever row is now in the middle of the view clicks exactly that row.
    GameObject* hit = engine::EventSystem::Instance().RaycastTop(ScreenOf(view));
    // The test does not fix where the glide stops, so a raycast supplies the expected row. With
    // contentY at 250, for example, the view's centre is 450 below the content's top, in row 4.
    ASSERT_TRUE(hit && hit->parent() == content);
    Tap(ScreenOf(view));
    // The rows were created in order as the content's children, so the sibling index is also the
    // index into clicks.
    const size_t index = static_cast<size_t>(hit->GetSiblingIndex());
    for (size_t i = 0; i < clicks.size(); ++i) EXPECT_EQ(clicks[i], i == index ? 1 : 0) << "row " << i;
}

TEST_F(ScrollView, AJitterBelowTheThresholdStillClicksAndTheContentStaysInRange) {
    const Vec2 start = ScreenOf(rows[1]);
    Press(start);
    // About 6.7 pixels of travel, too little to start a drag, so the button keeps its press.
    MoveTo(start + Vec2{3, 6});
    Release(start + Vec2{3, 6});
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(contentY(), 0);

    Drag(start, start - Vec2{0, 300});  // pulling down at the top
    Step(10);
    EXPECT_EQ(contentY(), 0);
    // Four moves of 500 each carry the pointer off the screen. The drag has to hold on to it there
    // while the content stops at 600.
    Drag(start, start + Vec2{0, 2000}, 4);  // far past the end
    Step(10);
    EXPECT_NEAR(contentY(), 600, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f) << "0 = the bottom shown";
}

TEST_F(ScrollView, ARowBelowTheViewIsMaskedFromTaps) {
    GameObject* hidden = rows[6];  // 600..700 below the content's top: outside the 400 view
    // The row is centred 650 below the content's top, 250 under the view's lower edge but still on
    // the screen, so the mask is what has to stop the tap.
    Tap(ScreenOf(hidden));
    EXPECT_EQ(clicks[6], 0);
}

TEST_F(PointerRouting, PausingEndsAPressWithoutAClick) {
    GameObject* a = Widget("A", {0, 0}, {200, 200});
    ImageOn(a);
    auto* log = a->AddComponent<PointerLog>();
    Step();
    Press(ScreenOf(a));
    engine::Runtime::SetApplicationPaused(true);
    engine::Runtime::SetApplicationPaused(false);
    Release(ScreenOf(a));
    // Compared once, after the late release, which must therefore add neither a click nor a second
    // up.
    EXPECT_EQ(log->events, (Events{"enter", "down", "up", "exit"}));
}

}  // namespace
}  // namespace uitest
