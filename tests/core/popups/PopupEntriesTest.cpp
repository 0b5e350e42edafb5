/*
 * Calls the manager's entry functions with fake popups that record what was shown, and checks
 * layers, queue order and cleanup. The entries differ in how they treat a repeated call: pause
 * ignores it, cheat toggles, and level-ups merge into the listed popup. Queued popups show one at
 * a time, the next becoming active as the front one closes. A closed popup is destroyed, so tests
 * copy what they need from it first.
 */
#include <algorithm>

#include "core/LogCapture.h"
#include "core/Popup_Toast.h"
#include "core/popups/FakePopups.h"
#include "core/popups/PopupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using Entries = PopupFixture;

TEST_F(Entries, SingleEntriesOpenOnce) {
    pm->ShowPopup_Pause<FakePause>();
    pm->ShowPopup_Pause<FakePause>();
    ASSERT_EQ(pm->OpenPopups().size(), 1u);
    auto* pause = pm->FindPopup<FakePause>();
    EXPECT_EQ(pause->gameObject()->name(), "Popup_Pause");
    // A single "pause" shows that the second call never reached the popup that was already open.
    EXPECT_EQ(pause->shows, std::vector<std::string>{"pause"});
    EXPECT_EQ(pause->gameObject()->parent(), pm->parent_Front.Get());
}

TEST_F(Entries, ToggleEntryClosesTheOpenPopup) {
    // Without PEG_DEV_TOOLS this opens nothing, so the last check holds in both builds; with it,
    // the second call is what closes the popup.
    pm->ShowPopup_Cheat<FakePopup>();
#ifdef PEG_DEV_TOOLS
    ASSERT_TRUE(pm->FindPopup("Popup_Cheat"));
    pm->ShowPopup_Cheat<FakePopup>();
#endif
    EXPECT_FALSE(pm->FindPopup("Popup_Cheat"));
}

TEST_F(Entries, LevelUpsWhileOneIsListedBecomePagesOfIt) {
    RewardDatas none;
    pm->ShowPopup_LevelUp<FakeLevelUp>(2, none);
    pm->ShowPopup_LevelUp<FakeLevelUp>(3, none);
    ASSERT_EQ(pm->OpenPopups().size(), 1u);
    auto* levelUp = pm->FindPopup<FakeLevelUp>();
    // The second call ends in AddRewardDatas, which adds a page but records no show; hence two
    // pages and one "levelup".
    EXPECT_EQ(levelUp->pages, (std::vector<int>{2, 3}));
    EXPECT_EQ(levelUp->shows, std::vector<std::string>{"levelup"});

    // Also while it waits hidden behind another queued popup.
    Restart();
    pm->ShowPopup_Review<FakePopup>();
    // Review holds the front of the queue, so the level-up is listed but inactive, and the call
    // for level 5 has to find it all the same.
    pm->ShowPopup_LevelUp<FakeLevelUp>(4, none);
    pm->ShowPopup_LevelUp<FakeLevelUp>(5, none);
    auto* waiting = pm->FindPopup<FakeLevelUp>();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    EXPECT_EQ(pm->OpenPopups().size(), 2u);
    pm->FindPopup("Popup_Review")->hidePopup();
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    EXPECT_EQ(waiting->shows, std::vector<std::string>{"levelup"});
    // Level 4 may be recorded when the popup is queued or when it is finally shown, after 5;
    // sorting keeps that order out of the test.
    std::sort(waiting->pages.begin(), waiting->pages.end());
    EXPECT_EQ(waiting->pages, (std::vector<int>{4, 5}));
}

TEST_F(Entries, RewardFromFourIntegersEqualsTheOneElementList) {
    pm->ShowPopup_Reward<FakePopup>(1, 0, 500, 1);
    auto* fromInts = pm->FindPopup<FakePopup>();
    ASSERT_TRUE(fromInts);
    // A copy, because the popup does not outlive its closing. The step below lets it go before the
    // second one is looked up by the same type.
    std::vector<RewardData> shown = fromInts->rewards;
    EXPECT_EQ(fromInts->shows, std::vector<std::string>{"reward list"});
    fromInts->hidePopup();
    Step();

    pm->ShowPopup_Reward<FakePopup>(std::vector<RewardData>{RewardData(1, 0, BigInt(500), 1)});
    auto* fromList = pm->FindPopup<FakePopup>();
    ASSERT_TRUE(fromList);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(fromList->rewards.size(), 1u);
    EXPECT_EQ(fromList->rewards[0].GetType(), shown[0].GetType());
    EXPECT_EQ(fromList->rewards[0].GetIdx(), shown[0].GetIdx());
    EXPECT_EQ(fromList->rewards[0].GetValue(), shown[0].GetValue());
    EXPECT_EQ(fromList->rewards[0].GetGrade(), shown[0].GetGrade());
}

TEST_F(Entries, QueuedEntriesShowInCallOrderWithTheirArguments) {
    RewardDatas bundle;
    bundle.AddRewardData(0, 0, BigInt(30), 1);
    pm->ShowPopup_Unlock<FakePopup>(FakePopup::E_UNLOCK::SHOP);
    pm->ShowPopup_Reward<FakePopup>(bundle);
    pm->ShowPopup_Review<FakePopup>();
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        auto open = pm->OpenPopups();
        // The cast holds because the three entries above were all opened as FakePopup. Its record
        // is read before hidePopup, as the popup may be gone after the step.
        auto* front = static_cast<FakePopup*>(open.front());
        ASSERT_TRUE(front->gameObject()->activeSelf());
        seen.push_back(front->shows.at(0));
        front->hidePopup();
        Step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"unlock shop", "reward bundle", "review"}));
    EXPECT_FALSE(pm->IsQueueBusy());
}

TEST_F(Entries, MissingTemplateDoesNothingAndSaysSo) {
    LogCapture log;
    pm->ShowPopup_Unlock_Chapter<FakePopup>(2);
    pm->ShowPopup_Clear<FakePopup>();
    EXPECT_TRUE(pm->OpenPopups().empty());
    EXPECT_FALSE(pm->IsQueueBusy());
    EXPECT_EQ(pm->QueuedCount(), 0u);
    EXPECT_EQ(log.Count("Popup_Unlock_Chapter"), 1);
    EXPECT_EQ(log.Count("Popup_Clear"), 1);
    // Had a failed load kept its place in the queue, this Review would stay inactive behind it.
    pm->ShowPopup_Review<FakePopup>();
    EXPECT_TRUE(pm->FindPopup("Popup_Review")->gameObject()->activeSelf()) << "the queue still moves";
}

TEST_F(Entries, DebuffInfoIsListedWithTheTemplateContentAndClosesByItsButton) {
    pm->ShowPopup_DeBuff_Info();
    PopupBase* info = pm->FindPopup("Popup_DeBuff_Info");
    ASSERT_TRUE(info);
    Tap(info->gameObject()->FindChild("Button_Close"));
    EXPECT_TRUE(pm->OpenPopups().empty());
}

TEST_F(Entries, TermsDrawAboveEveryLayer) {
    pm->ShowPopup_IntroCartoon<FakePopup>();
    pm->ShowPopup_Term<FakePopup>([] {});
    auto* intro = static_cast<FakePopup*>(pm->FindPopup("Popup_IntroCartoon"));
    auto* term = static_cast<FakePopup*>(pm->FindPopup("Popup_Term"));
    ASSERT_TRUE(intro && term);
    EXPECT_EQ(intro->gameObject()->parent(), pm->parent_Top.Get());
    engine::GameObject* canvas = pm->gameObject();
    EXPECT_EQ(term->gameObject()->parent(), canvas);
    // Siblings are drawn in order, so the last child of the canvas covers the layers before it,
    // parent_Top with the intro included.
    EXPECT_EQ(term->gameObject()->GetSiblingIndex(), canvas->childCount() - 1);
    EXPECT_EQ(term->shows, std::vector<std::string>{"term"});
}

TEST_F(Entries, CloseAllClosesRefusingPopupsAndWhatClosingOpens) {
    pm->ShowPopup_Setting<StubbornPopup>();
    auto* setting = pm->FindPopup<StubbornPopup>();
    ASSERT_TRUE(setting);
    int closed = 0;
    // Closing a reward checks for level-ups, which queue a further popup.
    setting->setCloseCB([&] {
        ++closed;
        pm->ShowPopup_Review<FakePopup>();
    });
    pm->ShowPopup_Pause<FakePause>();
    // StubbornPopup swallows its first hidePopup, so asking each popup once is not enough, and the
    // close callback adds a Review in the middle of the sweep. A count of 1 shows that the refused
    // attempt ran no callback.
    pm->HideAllPopup();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(pm->OpenPopups().empty());
    EXPECT_FALSE(pm->IsQueueBusy());
    Step();
    EXPECT_FALSE(engine::GameObject::Find("Popup_Review")) << "nothing left behind";

    pm->ShowPopup_Pause<FakePause>();
    PopupBase* keep = pm->FindPopup("Popup_Pause");
    pm->ShowPopup_Review<FakePopup>();
    // The popup passed in is spared; the queued Review is closed as before.
    pm->HideAllPopup(keep);
    ASSERT_EQ(pm->OpenPopups().size(), 1u);
    EXPECT_EQ(pm->OpenPopups()[0], keep);
}

TEST_F(Entries, AttachesToTheSceneCanvasOnceAndBuildsOneWhenMissing) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas_Popup");
    EXPECT_EQ(pm->gameObject(), canvas);
    EXPECT_EQ(PopupManager::Instance(), pm);
    EXPECT_EQ(canvas->GetComponents<PopupManager>().size(), 1u);
    EXPECT_TRUE(pm->parent_Front && pm->parent_Eff && pm->objTouchBlock && pm->popup_toast && pm->spFade);

    // The manager is a component of this canvas and goes with it, so pm is stale from here on and
    // rebuilt takes its place.
    engine::GameObject::Destroy(canvas);
    Step();
    PopupManager* rebuilt = PopupManager::Instance();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->gameObject()->name(), "Canvas_Popup");
    EXPECT_TRUE(rebuilt->popup_toast);
}

}  // namespace
