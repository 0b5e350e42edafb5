/*
 * Opens notices through the popup manager and answers them with simulated taps and Back presses,
 * then checks the callbacks, the texts and what is still open. The fixture supplies the canvas,
 * the English strings and the click sound. Loops that need a clean start call Restart, which also
 * replaces pm, so a notice pointer from an earlier round is no longer usable.
 */
#include "core/LogCapture.h"
#include "core/Popup_Notice.h"
#include "core/SoundManager.h"
#include "core/popups/PopupFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using Notice = PopupFixture;

TEST_F(Notice, EachButtonRunsItsOwnCallbackOnceAndCloses) {
    for (bool yes : {true, false}) {
        Restart();
        int yesCalls = 0, noCalls = 0;
        pm->ShowPopup_Notice(
            "", "Leave the run?", [&] { ++yesCalls; }, [&] { ++noCalls; });
        auto* notice = pm->FindPopup<Popup_Notice>();
        ASSERT_TRUE(notice);
        Step();
        Tap((yes ? notice->btnYes : notice->btnNo)->gameObject());
        EXPECT_EQ(yesCalls, yes ? 1 : 0) << yes;
        EXPECT_EQ(noCalls, yes ? 0 : 1) << yes;
        EXPECT_FALSE(pm->FindPopup<Popup_Notice>()) << yes;
        EXPECT_FALSE(engine::GameObject::Find("Popup_Notice")) << "destroyed";
        // Restart gave this round a new sound manager, so source 0 holds the sound of this very
        // tap; at() throws if no effect was played.
        engine::AudioSource* sfx = SoundManager::Instance()->sfxPlayers.at(0);
        EXPECT_EQ(sfx->clip->name(), "sfx_block");
        EXPECT_FLOAT_EQ(sfx->volume(), 0.6f);
    }
}

TEST_F(Notice, ShowsTheNoticeTitleForAnEmptyOneAndLocalizesItsButtons) {
    LogCapture log;
    pm->ShowPopup_Notice("", "Leave the run?");
    Step();
    auto* notice = pm->FindPopup<Popup_Notice>();
    ASSERT_TRUE(notice);
    // The empty title is replaced by the str_notice entry of the fixture's table.
    EXPECT_EQ(notice->lbTitle->text(), "Notice");
    EXPECT_EQ(notice->lbDesc->text(), "Leave the run?");
    EXPECT_EQ(notice->btnYes->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->text(), "Yes");
    EXPECT_EQ(notice->btnNo->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->text(), "No");
    EXPECT_EQ(notice->gameObject()->parent(), pm->parent_Front.Get());
    EXPECT_EQ(log.errors, std::vector<std::string>{}) << "the template and its sprites load cleanly";
}

TEST_F(Notice, ASecondNoticeClosesTheFirstAndShowsNothing) {
    int calls = 0;
    pm->ShowPopup_Notice(
        "", "first", [&] { ++calls; }, [&] { ++calls; });
    // The four callbacks share one counter, so 0 shows that closing a notice this way runs neither
    // its Yes nor its No.
    pm->ShowPopup_Notice(
        "", "second", [&] { ++calls; }, [&] { ++calls; });
    Step();
    EXPECT_TRUE(pm->OpenPopups().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(Notice, BackClosesSilentlyUnlessItAnswersNo) {
    for (bool backIsNo : {false, true}) {
        Restart();
        int noCalls = 0;
        // The last argument decides what Back means: false just closes the notice, true also runs
        // the No callback, once.
        pm->ShowPopup_Notice(
            "", "Continue the last run?", nullptr, [&] { ++noCalls; }, backIsNo);
        PressBack();
        EXPECT_TRUE(pm->OpenPopups().empty()) << backIsNo;
        EXPECT_EQ(noCalls, backIsNo ? 1 : 0) << backIsNo;
    }
}

TEST_F(Notice, ExitNoticeQuitsOnYes) {
    // With nothing open, Back goes through the fixture's router to OnClick_BackButton and raises
    // the quit notice; the quit request itself waits for Yes.
    PressBack();
    auto* notice = pm->FindPopup<Popup_Notice>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->lbDesc->text(), "Quit the game?");
    EXPECT_FALSE(engine::Runtime::quitRequested());
    Tap(notice->btnYes->gameObject());
    EXPECT_TRUE(engine::Runtime::quitRequested());
}

}  // namespace
