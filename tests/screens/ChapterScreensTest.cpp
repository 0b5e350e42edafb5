/*
 * Drives three chapter-related popups through their states and runs the screen check on each. The
 * comic test taps through the pages panel by panel, the unlock test taps during the animation and
 * looks again after it, and the carousel test reopens the popup for two chapters. Each test starts
 * its own battle or lobby first, because the popups are looked up through the running game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameScenePopups.h"
#include "core/PopupManager.h"
#include "engine/prefs/Prefs.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_IntroCartoon.h"
#include "popups/Popup_SelectChapter.h"
#include "popups/Popup_Unlock_Chapter.h"
#include "profile/UserData.h"
#include "support/RunPilot.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// The intro comic over the first battle, the chapter unlock and the chapter carousel, in one language on one
// screen size.
class ChapterScreensTest : public ScreensFixture {};

TEST_P(ChapterScreensTest, IntroComicPages) {
    // Set before the battle starts, since the comic is expected to be open as soon as
    // StartInBattle returns.
    engine::Prefs::SetInt("IntroCartoon", 0);
    StartInBattle();
    auto* comic = pm->FindPopup<Popup_IntroCartoon>();
    ASSERT_TRUE(comic);
    for (int page = 1; page <= Popup_IntroCartoon::kPages; ++page) {
        // Every panel of the page, faded in.
        while (comic->page == page && comic->pageOrder < static_cast<int>(comic->Panels(page).size())) {
            // A tap is sent only once isAni has cleared, so each one counts as a request for the
            // next panel. The bound of 120 frames turns a stuck animation into a failure instead
            // of an endless loop.
            ASSERT_TRUE(FramesUntil([comic] { return !comic->isAni; }, 120));
            TapObject(Find("Popup_IntroCartoon/Button_Touch"));
        }
        ASSERT_TRUE(FramesUntil([comic] { return !comic->isAni; }, 120));
        std::vector<std::string> panels;
        for (size_t i = 1; i <= comic->Panels(page).size(); ++i)
            panels.push_back("Page" + std::to_string(page) + "/Panel" + std::to_string(i));
        // The end button is expected on the last page alone, and that page gets no further tap, so
        // the comic stays open for its check.
        if (page == Popup_IntroCartoon::kPages) panels.push_back("Button_End");
        Check("comic_page" + std::to_string(page), "Popup_IntroCartoon", panels);
        if (page < Popup_IntroCartoon::kPages) TapObject(Find("Popup_IntroCartoon/Button_Touch"));
    }
}

TEST_P(ChapterScreensTest, ChapterUnlock) {
    StartInLobby();
    ASSERT_TRUE(GameScenePopups::Get().ShowPopup_Unlock_Chapter(2));
    auto* unlock = pm->FindPopup<Popup_Unlock_Chapter>();
    ASSERT_TRUE(unlock);
    Frames(30);
    TapObject(Find("Popup_Unlock_Chapter/Button_Touch"));
    // Comparing pointers shows that the same popup is still there, not a new one opened in its
    // place.
    EXPECT_EQ(pm->FindPopup<Popup_Unlock_Chapter>(), unlock) << "a tap while the lock breaks is ignored";
    Check("chapter_unlock", "Popup_Unlock_Chapter", {"BG", "Icon"}, 90);
    EXPECT_FALSE(unlock->isAni);
}

TEST_P(ChapterScreensTest, CarouselOnAnOpenAndALockedChapter) {
    StartInLobby();
    UserData::Instance().SetMaxChapter(1);
    for (const int chapter : {2, 4}) {
        UserData::Instance().SetSelectChapter(chapter);
        LobbyPopups::Get().ShowPopup_SelectChapter(nullptr);
        auto* carousel = pm->FindPopup<Popup_SelectChapter>();
        ASSERT_TRUE(carousel);
        carousel->StopMovementSelectChapter();  // settles in place and shows the choose button or the lock
        const bool open = Popup_SelectChapter::IsPlayable(chapter);
        // The picture's name and the expected child both follow IsPlayable: Button_Select when it
        // is true, Text_Lock when it is false.
        Check(open ? "carousel_open" : "carousel_locked", "Popup_SelectChapter",
              {"NamePlate", open ? "Button_Select" : "Text_Lock"});
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ChapterScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
