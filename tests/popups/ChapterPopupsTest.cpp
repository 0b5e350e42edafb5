/*
 * Plays the chapter-related popups in the real game scene: the intro comic, the popups queued
 * after a clear, and the chapter carousel. A test starts the game in battle or in the lobby, sets
 * the saved progress it needs, then taps objects by path and lets frames pass until animations
 * settle. Results are read from the popups' own fields, from the user data and from the prefs. The
 * fixture holds the game and popup manager pointers, which each test fills after its start, since
 * no SetUp here does so.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/popups/Popup_Clear.h"
#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Item_ChapterSelect.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "lobby/Lobby_BattleInfo.h"
#include "popups/Popup_IntroCartoon.h"
#include "popups/MetaPopups.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_SelectChapter.h"
#include "popups/Popup_Unlock.h"
#include "popups/Popup_Unlock_Chapter.h"
#include "profile/UserData.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

// Object paths: the first name is the root object, the rest are child names, so "/Button_End" can
// be added to reach a popup's child.
const std::string kComic = "Popup_IntroCartoon";
const std::string kCarousel = "Popup_SelectChapter";
const std::string kChapterButton = "Canvas/Lobby/Panels/Panel_Battle/Btn_Chapter";
const std::string kStart = "Canvas/Lobby/Panels/Panel_Battle/Btn_Start";

class ChapterPopupsTest : public testing_support::GameSceneTest {
  protected:
    // An object that does not exist counts as not shown, the same as one hidden by itself or by a
    // parent.
    bool Shows(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A first launch that has not seen the comic yet.
    Popup_IntroCartoon* StartWithComic() {
        // Has to be written before the start, because the comic is opened during it. The result is
        // null if no comic came up, so callers assert it.
        engine::Prefs::SetInt("IntroCartoon", 0);
        game = StartAccepted();
        if (!game) return nullptr;
        pm = PopupManager::Instance();
        Frames(5);
        return pm->FindPopup<Popup_IntroCartoon>();
    }
    // Reads the comic through: (page, panel) of each panel as it finishes fading in, until the end button.
    std::vector<std::pair<int, int>> ReadComic(Popup_IntroCartoon& comic) {
        std::vector<std::pair<int, int>> read;
        // Bounds the loop, so a comic that stops moving on fails the comparison instead of hanging
        // the test.
        for (int guard = 0; guard < 20; ++guard) {
            EXPECT_TRUE(FramesUntil([&comic] { return !comic.isAni; }, 120));
            // Checked before recording: when the last page has no panels, the comic moves past
            // kPages and there is no panel to note.
            if (comic.page > Popup_IntroCartoon::kPages) break;
            read.emplace_back(comic.page, comic.pageOrder);
            if (Shows(kComic + "/Button_End")) break;
            TapPath(kComic + "/Button_Touch");
        }
        return read;
    }
    Popup_SelectChapter* OpenCarousel() {
        TapPath(kChapterButton);
        Frames(3);
        return pm->FindPopup<Popup_SelectChapter>();
    }
    // Drags the carousel by `cards` cards to the left (negative: right), slowly, holding still before letting
    // go, as a player picking a card does.
    void Drag(Popup_SelectChapter& carousel, float cards) {
        // One card is kCardPitch units on a canvas 750 wide, so the distance is scaled by the real
        // pixel width: on a screen 1500 pixels wide, a card takes twice kCardPitch pixels. A
        // positive count moves the pointer left and brings later chapters to the centre.
        engine::GameObject* view = carousel.scroll->gameObject();
        const engine::Vec2 from = testing_support::ScreenCentre(view);
        const float pixels = cards * Popup_SelectChapter::kCardPitch * engine::Camera::main()->pixelWidth() / 750.0f;
        auto& input = engine::Input::Instance();
        input.InjectPointerDown(from);
        Frames(1);
        // One move per frame in 20 equal parts; at i = 10 the pointer is half way.
        constexpr int kSteps = 20;
        for (int i = 1; i <= kSteps; ++i) {
            input.InjectPointerMove({from.x - pixels * static_cast<float>(i) / kSteps, from.y});
            Frames(1);
        }
        // Holding still lets the drag's speed die down, so where the carousel lands depends on
        // distance and not on a fling.
        Frames(12);
        input.InjectPointerUp({from.x - pixels, from.y});
        Frames(40);  // the snap
    }
    float CardScale(const Popup_SelectChapter& carousel, int chapter) const {
        for (const auto& card : carousel.listItem)
            if (card && card->GetChapter() == chapter) return card->gameObject()->transform().localScale().x;
        // No card has scale 0, so asking for an absent chapter fails the caller's comparison with
        // 1 or 1.5.
        return 0;
    }

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
};

TEST_F(ChapterPopupsTest, IntroComicPlaysOnceAtTheFirstStartAndNeverAgain) {
    Popup_IntroCartoon* comic = StartWithComic();
    ASSERT_TRUE(comic) << "the first start opens the comic";
    EXPECT_EQ(comic->gameObject()->parent(), pm->parent_Top.Get()) << "above the first battle";
    EXPECT_TRUE(game->gameField->gameObject()->activeInHierarchy());

    // Neither the back key nor a tap during the first fade moves it on.
    ASSERT_TRUE(comic->isAni);
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(2);
    TapPath(kComic + "/Button_Touch");
    EXPECT_EQ(pm->FindPopup<Popup_IntroCartoon>(), comic) << "the back key never closes the comic";
    EXPECT_EQ(std::make_pair(comic->page, comic->pageOrder), std::make_pair(1, 1)) << "a tap during a fade";

    // Reading starts from the panel that is still open, so (1, 1) leads the list only if the
    // inputs above changed nothing.
    const std::vector<std::pair<int, int>> read = ReadComic(*comic);
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}}));
    EXPECT_TRUE(Shows(kComic + "/Button_End")) << "from the first panel of the last page";

    // Past the last panel the pages go and the end button stays.
    TapPath(kComic + "/Button_Touch");
    Frames(2);
    EXPECT_FALSE(Shows(kComic + "/Page3"));
    EXPECT_TRUE(Shows(kComic + "/Button_End"));
    EXPECT_EQ(engine::Prefs::GetInt("IntroCartoon"), 0) << "only the end button ends it";

    TapPath(kComic + "/Button_End");
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_IntroCartoon>());
    EXPECT_EQ(engine::Prefs::GetInt("IntroCartoon"), Popup_IntroCartoon::kSeen);

    // The scene starts anew here, so the manager is asked for again instead of using pm.
    ASSERT_TRUE(Relaunch());
    EXPECT_FALSE(PopupManager::Instance()->FindPopup<Popup_IntroCartoon>()) << "a second start shows no comic";
}

TEST_F(ChapterPopupsTest, TheEndButtonComesOneSecondIntoTheLastPage) {
    Popup_IntroCartoon* comic = StartWithComic();
    ASSERT_TRUE(comic);
    // Waits out each fade before tapping, as a tap during a fade is ignored. The loop ends with
    // the tap that opens page 3, so the frames below count from that page's start.
    while (comic->page < 3) {
        ASSERT_TRUE(FramesUntil([comic] { return !comic->isAni; }, 120));
        TapPath(kComic + "/Button_Touch");
    }
    Frames(40);  // past the 0.5 s fade, short of the second
    EXPECT_TRUE(comic->isAni);
    EXPECT_FALSE(Shows(kComic + "/Button_End"));
    // At 60 frames a second, 40 frames are about 0.67 s and 65 are about 1.08 s, so the two checks
    // lie on either side of one second. isAni stays true after the fade until the button is there.
    Frames(25);
    EXPECT_FALSE(comic->isAni);
    EXPECT_TRUE(Shows(kComic + "/Button_End"));
}

TEST_F(ChapterPopupsTest, AComicPageWithoutPanelsIsPassedOver) {
    struct Case {
        int emptyPage;
        std::vector<std::pair<int, int>> read;
    };
    // Each case lists the panels that remain when one page is empty. With page 3 empty, no panel
    // of the last page can bring up the end button, yet it still has to appear.
    const std::vector<Case> cases = {
        {1, {{2, 1}, {2, 2}, {3, 1}}},
        {2, {{1, 1}, {1, 2}, {3, 1}}},
        {3, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
    };
    Popup_IntroCartoon* comic = StartWithComic();
    ASSERT_TRUE(comic);
    for (const Case& c : cases) {
        SCOPED_TRACE("empty page " + std::to_string(c.emptyPage));
        auto& lists = c.emptyPage == 1 ? comic->list_pageImg_1
                                       : c.emptyPage == 2 ? comic->list_pageImg_2 : comic->list_pageImg_3;
        // A copy, while lists refers to the comic's own list: clearing that one must not empty
        // what is put back at the end of the case.
        const auto keep = lists;
        lists.clear();
        // Starts the same popup again from the beginning, so one game start serves all three
        // cases.
        comic->ShowPopup_IntroCartoon();
        EXPECT_EQ(ReadComic(*comic), c.read);
        EXPECT_TRUE(FramesUntil([this] { return Shows(kComic + "/Button_End"); }, 120))
            << "the comic can always be ended";
        lists = keep;
    }
}

TEST_F(ChapterPopupsTest, AFirstGameClearQueuesTheChapterUnlockThenTheLevelUpsThenTheShopUnlock) {
    MetaPopups::Install();  // with the feature announcements
    game = StartAccepted();
    ASSERT_TRUE(game);
    pm = PopupManager::Instance();
    UserData& user = UserData::Instance();
    ASSERT_TRUE(user.IsFirstGame());
    ASSERT_TRUE(testing_support::BattleBot(*game->gameField, *game->pegManager).WaitReady(600));
    // Taken before the clear, to prove further down that a level was gained; without one, no
    // level-up popup could be expected.
    const int level = user.GetLevel();
    pm->ShowPopup_Clear();  // the first run's chapter is cleared
    auto* clear = pm->FindPopup<Popup_Clear>();
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->isNewChapter);
    // Clearing chapter 1 for the first time moves the selection on to 2 at once, before any of the
    // queued popups has opened.
    EXPECT_EQ(user.GetSelectChapter(), 2);
    Frames(30);
    TapPath("Popup_Clear/Panel/Button_OK");

    std::vector<std::string> order;
    bool tappedEarly = false;
    // Acts like a player for at most 1800 frames, closing whatever popup is on top, and stops as
    // soon as Popup_Unlock appears. The popup is looked up afresh on each pass, since a tap may
    // have closed the last one.
    for (int frame = 0; frame < 60 * 30 && (order.empty() || order.back() != "Popup_Unlock"); ++frame) {
        const auto popups = pm->OpenPopups();
        PopupBase* top = nullptr;
        // The last active popup in the list wins, so a hidden one is never tapped.
        for (PopupBase* p : popups)
            if (p->gameObject()->activeSelf()) top = p;
        if (!top) {
            Frames(1);
            continue;
        }
        const std::string name = top->gameObject()->name();
        // A name is added only when it differs from the last one. A popup that stays up for many
        // frames, or several level-ups in a row, therefore gives one entry.
        if (order.empty() || order.back() != name) order.push_back(name);
        if (auto* unlock = top->gameObject()->GetComponent<Popup_Unlock_Chapter>()) {
            if (unlock->isAni && !tappedEarly) {
                // Tapped just once while the lock breaks, to show that the popup stays; the later
                // passes wait for isAni to end and then close it.
                tappedEarly = true;
                Tap(top->gameObject()->FindPath("Button_Touch"));
                EXPECT_EQ(pm->FindPopup<Popup_Unlock_Chapter>(), unlock) << "no close while the lock breaks";
            } else if (!unlock->isAni) {
                Tap(top->gameObject()->FindPath("Button_Touch"));
            }
        } else if (auto* levelUp = top->gameObject()->GetComponent<Popup_LevelUp>(); levelUp && levelUp->isHide) {
            // The level-up popup is tapped only after isHide is set, which marks that it may be
            // closed.
            Tap(top->gameObject());
        }
        Frames(1);
    }
    ASSERT_GT(user.GetLevel(), level) << "the first clear's experience gives a level";
    EXPECT_TRUE(tappedEarly);
    EXPECT_EQ(order, (std::vector<std::string>{"Popup_Unlock_Chapter", "Popup_LevelUp", "Popup_Unlock"}));
}

TEST_F(ChapterPopupsTest, AReplayedChapterOpensNothing) {
    game = StartAccepted();
    ASSERT_TRUE(game);
    pm = PopupManager::Instance();
    UserData& user = UserData::Instance();
    // Chapter 1 lies below the highest cleared chapter, 3, so clearing it again is a replay;
    // neither the selection nor the maximum may move.
    user.SetMaxChapter(3);
    user.SetSelectChapter(1);
    ASSERT_EQ(user.StageData().GetChapter(), 1);
    pm->ShowPopup_Clear();
    auto* clear = pm->FindPopup<Popup_Clear>();
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->isNewChapter);
    EXPECT_EQ(user.GetSelectChapter(), 1) << "a replay keeps the selection";
    EXPECT_EQ(user.GetMaxChapter(), 3);
}

TEST_F(ChapterPopupsTest, CarouselChoosesAnOpenChapterAndRefusesALockedOne) {
    ASSERT_TRUE(game = StartInLobby());
    pm = PopupManager::Instance();
    UserData& user = UserData::Instance();
    // The maximum is the highest cleared chapter, and the one after it is open as well: with 1
    // cleared, chapters 1 and 2 can be played and the lock shows from 3 on.
    user.SetMaxChapter(1);
    user.SetSelectChapter(1);
    Frames(2);

    Popup_SelectChapter* carousel = OpenCarousel();
    ASSERT_TRUE(carousel);
    const int chapters = TableManager::Data_Chapter.GetMaxChapter();
    // The drags below go as far as chapter 4, which the table must therefore have.
    ASSERT_GE(chapters, 4);
    ASSERT_EQ(static_cast<int>(carousel->listItem.size()), chapters) << "every chapter of the table";
    EXPECT_EQ(carousel->selectChapter, 1);
    EXPECT_FLOAT_EQ(CardScale(*carousel, 1), 1.5f) << "the centred card is enlarged";
    EXPECT_FLOAT_EQ(CardScale(*carousel, 2), 1.0f);
    EXPECT_TRUE(Shows(kCarousel + "/Button_Select"));
    EXPECT_FALSE(Shows(kCarousel + "/Text_Lock"));
    for (const auto& card : carousel->listItem)
        EXPECT_EQ(card->spLock->gameObject()->activeSelf(), card->GetChapter() > 2) << card->GetChapter();

    // Three cards along: chapter 4 needs chapter 3 cleared first.
    Drag(*carousel, 3);
    EXPECT_EQ(carousel->selectChapter, 4);
    // Card 1 sits at content position 0 and each further card one pitch to the left, so chapter 4
    // is at -3 pitches.
    EXPECT_NEAR(carousel->ContentX(), -3 * Popup_SelectChapter::kCardPitch, 1.0f) << "snapped onto the card";
    EXPECT_FLOAT_EQ(CardScale(*carousel, 4), 1.5f);
    EXPECT_TRUE(Shows(kCarousel + "/Text_Lock"));
    EXPECT_FALSE(Shows(kCarousel + "/Button_Select"));
    EXPECT_EQ(carousel->lbLock->text(),
              Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_chapter_lockopen"), 3));
    // Called directly because the button is hidden and cannot be tapped; the refusal has to hold
    // in the handler too.
    carousel->OnClick_Select();
    Frames(2);
    EXPECT_EQ(pm->FindPopup<Popup_SelectChapter>(), carousel) << "a locked chapter is refused";
    EXPECT_EQ(user.GetSelectChapter(), 1);

    // A tap without a drag snaps at once, and a short drag falls back onto the same card.
    testing_support::TapObject(carousel->scroll->gameObject());
    EXPECT_EQ(carousel->selectChapter, 4);
    EXPECT_TRUE(Shows(kCarousel + "/Text_Lock")) << "the tap snapped";
    // Less than half a card, so chapter 4 remains the nearest and the carousel returns to it.
    Drag(*carousel, 0.3f);
    EXPECT_EQ(carousel->selectChapter, 4);
    // Two cards back, from 4 to 2, the last open chapter.
    Drag(*carousel, -2);
    EXPECT_EQ(carousel->selectChapter, 2);
    EXPECT_TRUE(Shows(kCarousel + "/Button_Select"));
    TapPath(kCarousel + "/Button_Select");
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_SelectChapter>());
    EXPECT_EQ(user.GetSelectChapter(), 2);
    Lobby_BattleInfo* tab = Find("Canvas/Lobby")->GetComponent<Lobby>()->lobby_battle.Get();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->selectChapter, 2) << "the battle tab shows the choice";

    // Follows the choice into the battle: the start button must use the stored selection, not
    // chapter 1 as it was when the test began.
    TapPath(kStart);
    ASSERT_TRUE(FramesUntil([this] { return game->gameField->gameObject()->activeInHierarchy(); }, 300));
    EXPECT_EQ(user.StageData().GetChapter(), 2) << "the run plays the chosen chapter";
}

TEST_F(ChapterPopupsTest, AStoredChapterWithoutACardCentresOnTheNearest) {
    ASSERT_TRUE(game = StartInLobby());
    pm = PopupManager::Instance();
    const int chapters = TableManager::Data_Chapter.GetMaxChapter();
    // One value past the last card and one before the first: with 10 chapters, a stored 14 centres
    // card 10, and a stored 0 centres card 1.
    for (const auto& [stored, centred] : std::vector<std::pair<int, int>>{{chapters + 4, chapters}, {0, 1}}) {
        // Set before opening, as the carousel picks its centre card from the stored chapter when
        // it is shown.
        UserData::Instance().SetSelectChapter(stored);
        LobbyPopups::Get().ShowPopup_SelectChapter(nullptr);
        Frames(2);
        Popup_SelectChapter* carousel = pm->FindPopup<Popup_SelectChapter>();
        ASSERT_TRUE(carousel);
        EXPECT_EQ(carousel->selectChapter, centred) << stored;
        EXPECT_FLOAT_EQ(CardScale(*carousel, centred), 1.5f) << stored;
        // Closed with two frames to spare, so the next pass finds the newly opened carousel and
        // not this one.
        carousel->hidePopup();
        Frames(2);
    }
}

}  // namespace
