/*
 * Drives the lobby's skill tab in a running game and checks what a level-up costs, raises, saves
 * and shows. The fixture starts the game, keeps pointers into it and opens the tab with no gold
 * and no level-ups bought. Tests then edit the shared UserData, reopen the tab so the labels
 * follow, tap or call the level-up, and advance frames by hand. A purchase changes the data at
 * once while the roulette reveals it later, so data is checked right after the tap and the new
 * label after the landing. The weighted draw is tested on its own, without a game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "data/TableManager.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Item_Skill.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "lobby/Lobby_SkillInfo.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"
#include "support/RunPilot.h"

namespace {

using engine::GameObject;

using testing_support::RecordingStore;

// Counts the review requests the lobby makes.
class ReviewProbe : public LobbyPopups {
  public:
    bool ShowPopup_Review() override {
        ++reviews;
        return true;
    }
    int reviews = 0;
};

// Object path prefix of the bottom bar; a button's name is appended to it before tapping.
const std::string kBar = "Canvas/Lobby/BottomBar/";
// Type numbers run from 1 to 6, while the vectors and the tab's entry list are indexed from 0,
// hence the many t - 1 below.
constexpr int kTypes = 6;

// The real game started a second time on a played profile, in the lobby, with the skill tab open. Every
// frame is committed the way the game's frame loop commits it.
class SkillTabTest : public testing_support::GameSceneTest {
  protected:
    // The recorder goes in before the game starts, and the pointers are taken once the lobby
    // exists. OpenTab comes last because the tab should be drawn from the user data set just above
    // it.
    void SetUp() override {
        GameSceneTest::SetUp();
        DrawOnlyScreenshots();
        rec = RecordingStore::Install();
        game = StartInLobby();
        ASSERT_TRUE(game);
        pm = PopupManager::Instance();
        lobby = Find("Canvas/Lobby")->GetComponent<Lobby>();
        ASSERT_TRUE(lobby && lobby->lobby_skill);
        tab = lobby->lobby_skill.Get();
        UserData& user = UserData::Instance();
        user.SetLevel(1);
        user.SetExp(1);  // past the first run: the tab is open
        user.SetGoods(E_GOODS::GOLD, 0);
        user.SetReview(true);  // no review card over the tab after the first level-up, unless a test asks
        ASSERT_EQ(user.SkillData().GetSkillData_1_Count(), 0);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
    }
    // A probe is a local of its test, and a failed ASSERT leaves the test before its own
    // uninstall. Clearing it here keeps the lobby from holding a pointer to a destroyed probe.
    void TearDown() override {
        LobbyPopups::Install(nullptr);
        GameSceneTest::TearDown();
    }

    // Flushing after the frame gathers the preference writes of one frame into one commit. The
    // check that payment and skill record are saved together depends on this.
    static void Step(double dt = 1.0 / 60.0) {
        engine::Runtime::Frame(dt);
        engine::Prefs::Flush();
    }
    // Leaves the tab and comes back, which redraws it the way a player sees it anew.
    void OpenTab() {
        // With the skill tab already selected, a tap on its button would not be a change of tab,
        // so the battle tab is visited first. The fatal asserts here only leave this function,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        if (lobby->bottomUI->selectMenu == BottomUI::E_MENU::SKILL) TapPath(kBar + "Btn_Battle");
        TapPath(kBar + "Btn_Skill");
        ASSERT_EQ(lobby->bottomUI->selectMenu, BottomUI::E_MENU::SKILL);
        ASSERT_TRUE(tab->gameObject()->activeInHierarchy());
        ASSERT_EQ(tab->list_Skill.size(), static_cast<size_t>(kTypes));
        Step();
    }
    // A touch on the level-up button, committing each frame; the click lands in the second frame.
    void TapLevelUp() {
        // Press and release use the same point in two separate frames. When this returns, an
        // accepted purchase is already in the data and the roulette stands on its first hop, which
        // the roulette test counts as frame 0.
        const engine::Vec2 at = testing_support::ScreenCentre(tab->btnSkill1_LevelUp->gameObject());
        engine::Input::Instance().InjectPointerDown(at);
        Step();
        engine::Input::Instance().InjectPointerUp(at);
        Step();
    }
    // The toast's text after `act`, or "" when none was shown.
    std::string ToastAfter(const std::function<void()>& act) {
        // The text is cleared first because a toast from an earlier action may still be on screen.
        // If that one is still active and nothing new is shown, the result is the cleared text,
        // not the old message.
        Popup_Toast* toast = pm->popup_toast.Get();
        toast->lbText->SetText("");
        act();
        return toast->gameObject()->activeInHierarchy() ? toast->lbText->text() : "";
    }
    void WaitRouletteEnd() {
        // The limit of 200 frames of 0.05 s, ten seconds of game time, turns a roulette that does
        // not end into a failed assert instead of an endless loop.
        for (int i = 0; i < 200 && tab->IsSkillSelectAni(); ++i) Step(0.05);
        ASSERT_FALSE(tab->IsSkillSelectAni());
    }
    bool Blocked() const { return pm->objTouchBlock->activeSelf(); }
    // Reads the highlight's own flag. With the panel hidden, activeInHierarchy would be false
    // whatever the highlight's state, and the test that hides the panel mid-roulette would prove
    // nothing.
    bool HighlightShown() const { return tab->spSkillSelect->gameObject()->activeSelf(); }
    // Returns a copy by value, with type t at index t - 1, so a test can hold the levels from
    // before a purchase and compare them afterwards.
    static std::vector<int> Levels() {
        std::vector<int> lv;
        for (int t = 1; t <= kTypes; ++t) lv.push_back(UserData::Instance().SkillData().GetSkillData_1(t));
        return lv;
    }
    // The number of level-ups bought is stored apart from the levels themselves, so tests can set
    // the two independently.
    static int Count() { return UserData::Instance().SkillData().GetSkillData_1_Count(); }
    static int64_t Gold() { return UserData::Instance().GetGoods(E_GOODS::GOLD); }
    static const std::string& Local(const char* key) { return LocalizationManager::Instance().GetLocal(key); }
    Item_Skill& Entry(int type) const { return *tab->list_Skill[static_cast<size_t>(type - 1)]; }

    RecordingStore* rec = nullptr;
    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
    Lobby_SkillInfo* tab = nullptr;
};

// Every step of the level table bought for its exact price, raising the player level where a step asks for
// it, until the table is spent.
TEST_F(SkillTabTest, BuysEveryStepForItsExactPriceUntilTheTableIsSpent) {
    UserData& user = UserData::Instance();
    const Table_SkillTree_Level& steps = TableManager::Data_SkillLevel;
    ASSERT_GT(steps.GetMaxLevel(), 0);
    // A fixed seed makes the sequence of drawn types repeat from run to run.
    engine::Random::Seed(7);
    int levelRaises = 0;
    while (Count() < steps.GetMaxLevel()) {
        const int n = Count();
        SCOPED_TRACE("step " + std::to_string(n + 1));
        // Steps are numbered from 1, so with n bought the next one is n + 1: a fresh profile reads
        // step 1.
        const TableInfo::SkillTree_LevelInfo& step = *steps.GetInfo(n + 1);
        EXPECT_EQ(tab->lbSkill1_Count->text(), Format::Apply(Local("str_skill_upgrade_count"), n));
        EXPECT_EQ(tab->lbSkill1_Price->text(), GameUtil::ConvertNumberToShort(BigInt(step.GetPrice())));
        EXPECT_TRUE(tab->lbSkill1_Price->gameObject()->activeSelf());
        // The gold is set to the full price here so that the player level is the one thing
        // missing. The tab is then reopened after the raise, since the checks below expect the
        // button and its title redrawn for the new level.
        if (user.GetLevel() < step.GetLimit_Level()) {
            user.SetGoods(E_GOODS::GOLD, step.GetPrice());
            EXPECT_FALSE(tab->btnSkill1_LevelUp->interactable());
            EXPECT_EQ(tab->lbSkill1_PriceTitle->text(),
                      Format::Apply(Local("str_need_userlevel"), step.GetLimit_Level()));
            EXPECT_EQ(ToastAfter([this] { TapLevelUp(); }), "") << "the locked button takes no tap";
            EXPECT_EQ(Count(), n);
            user.SetLevel(step.GetLimit_Level());
            ++levelRaises;
            ASSERT_NO_FATAL_FAILURE(OpenTab());
        }
        EXPECT_TRUE(tab->btnSkill1_LevelUp->interactable());
        EXPECT_EQ(tab->lbSkill1_PriceTitle->text(), Local("str_levelup"));
        // The title stands at height 25 while the price is shown, and at 6 once the table is spent
        // and the price is hidden.
        EXPECT_EQ(tab->lbSkill1_PriceTitle->transform().localPosition().y, 25.0f);

        // One gold short, the smallest shortage. Unlike a missing level, it leaves the button
        // tappable, and the tap is answered by a toast.
        user.SetGoods(E_GOODS::GOLD, step.GetPrice() - 1);
        EXPECT_EQ(ToastAfter([this] { TapLevelUp(); }), Local("str_toast_needgold"));
        EXPECT_EQ(Gold(), step.GetPrice() - 1);
        EXPECT_EQ(Count(), n);
        EXPECT_FALSE(Blocked());

        user.SetGoods(E_GOODS::GOLD, step.GetPrice());
        const std::vector<int> before = Levels();
        // Saves the gold the test has just set before the commits are counted. Otherwise it would
        // go out in the press frame and the payment in the release frame, giving two goods commits
        // instead of one.
        engine::Prefs::Flush();
        const size_t commits = rec->commits.size();
        EXPECT_EQ(ToastAfter([this] { TapLevelUp(); }), "");
        EXPECT_EQ(Gold(), 0) << "the exact price leaves nothing";
        EXPECT_EQ(Count(), n + 1);
        const int drawn = tab->selectSkillOrder;
        ASSERT_GE(drawn, 1);
        ASSERT_LE(drawn, kTypes);
        // The expected levels are the old ones with the drawn type raised: for a draw of 3, index
        // 2 goes up by one and the other five stay.
        std::vector<int> expected = before;
        ++expected[static_cast<size_t>(drawn - 1)];
        EXPECT_EQ(Levels(), expected) << "the drawn type, and only it, rose by one";
        // Gathers the indices of new commits that hold each record. Comparing the lists and not
        // just their sizes matters: goods in commit 12 and skills in commit 13 would have equal
        // sizes but differ as lists.
        std::vector<size_t> goods, skills;
        for (size_t i = commits; i < rec->commits.size(); ++i) {
            if (rec->commits[i].count("Save_GoodsData")) goods.push_back(i);
            if (rec->commits[i].count("Save_SkillData")) skills.push_back(i);
        }
        EXPECT_EQ(goods.size(), 1u);
        EXPECT_EQ(skills, goods) << "payment and skill record commit together";
        EXPECT_TRUE(Blocked()) << "the roulette holds the screen";
        // The data already holds the new level here, but the label must still show the old one.
        EXPECT_EQ(Entry(drawn).lbLevel->text(), "Lv. " + std::to_string(before[static_cast<size_t>(drawn - 1)]))
            << "the new level waits for the roulette";
        // The roulette has to finish before the next pass, because the touch block would stand in
        // the way of its taps.
        ASSERT_NO_FATAL_FAILURE(WaitRouletteEnd());
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(HighlightShown());
        EXPECT_EQ(Entry(drawn).lbLevel->text(), "Lv. " + std::to_string(expected[static_cast<size_t>(drawn - 1)]));
    }
    // Shows that the locked branch above ran at least once, so its checks did not pass merely by
    // being skipped.
    EXPECT_GT(levelRaises, 0) << "the table asks for higher player levels on the way";
    // Levels only rise in this loop, so ending exactly on each type's maximum also shows that no
    // full type was drawn on the way.
    for (int t = 1; t <= kTypes; ++t)
        EXPECT_EQ(Levels()[static_cast<size_t>(t - 1)], TableManager::Data_SkillType.GetInfo(t)->GetMaxLevel())
            << "the table's steps fill every type: type " << t;

    ASSERT_NO_FATAL_FAILURE(OpenTab());
    EXPECT_EQ(tab->lbSkill1_Count->text(), Format::Apply(Local("str_skill_upgrade_count"), steps.GetMaxLevel()));
    EXPECT_EQ(tab->lbSkill1_PriceTitle->text(), Local("str_maxlevel"));
    EXPECT_EQ(tab->lbSkill1_PriceTitle->transform().localPosition().y, 6.0f);
    EXPECT_FALSE(tab->lbSkill1_Price->gameObject()->activeSelf());
    EXPECT_FALSE(tab->btnSkill1_LevelUp->interactable());
    // Past the end even a direct call (the guided tutorial's) does nothing.
    user.SetGoods(E_GOODS::GOLD, 1'000'000);
    // Ample gold rules out a refusal for lack of money. A spent table is refused silently, unlike
    // the case where the types are full but steps remain, which shows a toast.
    EXPECT_EQ(ToastAfter([this] { tab->OnClick_Skill1_LevelUp(); }), "");
    EXPECT_EQ(Gold(), 1'000'000);
    EXPECT_EQ(Count(), steps.GetMaxLevel());
    EXPECT_FALSE(Blocked());
}

// A refused level-up answers with the toast of the first check that fails (gold, then player level, then
// no skill left to raise) and changes nothing.
TEST_F(SkillTabTest, RefusalsAnswerWithTheFirstFailingCheckOnly) {
    UserData& user = UserData::Instance();
    // Asking for more than level 1 leaves room for a player one level short: the lowest possible
    // need is 2, so need - 1 is at least 1.
    int lockedStep = 0;  // a step that asks for more than level 1
    for (int s = 1; s <= TableManager::Data_SkillLevel.GetMaxLevel() && !lockedStep; ++s)
        if (TableManager::Data_SkillLevel.GetInfo(s)->GetLimit_Level() > 1) lockedStep = s;
    ASSERT_GT(lockedStep, 0);
    const int price = TableManager::Data_SkillLevel.GetInfo(lockedStep)->GetPrice();
    const int need = TableManager::Data_SkillLevel.GetInfo(lockedStep)->GetLimit_Level();
    // One state of the player and the key of the toast it must produce; allMaxed puts each type at
    // its maximum although the table still has steps.
    struct Case {
        const char* name;
        int64_t gold;
        int level;
        bool allMaxed;
        const char* toast;
    };
    // Where several checks fail at once, the row expects the earlier one to answer. With price - 1
    // gold and level need - 1 both fail, and the gold toast must win. The last row passes gold and
    // level, so only the full types can refuse it.
    const std::vector<Case> cases = {
        {"short of gold and of level", price - 1, need - 1, false, "str_toast_needgold"},
        {"short of gold", price - 1, need, false, "str_toast_needgold"},
        {"short of level with the gold", price, need - 1, false, "str_toast_needlevel"},
        {"every type maxed, short of gold", price - 1, need, true, "str_toast_needgold"},
        {"every type maxed, short of level", price, need - 1, true, "str_toast_needlevel"},
        {"every type maxed before the table ends", price, need, true, "str_toast_skillmax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserSkillData& skills = user.SkillData();
        for (int t = 1; t <= kTypes; ++t)
            skills.SetSkillData_1(t, c.allMaxed ? TableManager::Data_SkillType.GetInfo(t)->GetMaxLevel() : 0, false);
        // With lockedStep - 1 purchases made, the next step is lockedStep: if that is 5, the count
        // is set to 4. The levels set above need not add up to this count.
        skills.SetSkillData_1_Count(lockedStep - 1);
        user.SetGoods(E_GOODS::GOLD, c.gold);
        user.SetLevel(c.level);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
        const std::vector<int> levels = Levels();
        // The guided tutorial calls the level-up directly, also while the button is locked.
        EXPECT_EQ(ToastAfter([this] { tab->OnClick_Skill1_LevelUp(); }), Local(c.toast));
        EXPECT_EQ(Gold(), c.gold) << "no gold is taken";
        EXPECT_EQ(Count(), lockedStep - 1);
        EXPECT_EQ(Levels(), levels);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(tab->IsSkillSelectAni());
    }
}

// The highlight hops twenty times, slowing down, never resting twice in a row on one entry, then lands on
// the drawn skill, whose new level shows only then, blinks and lets go of the screen.
TEST_F(SkillTabTest, RouletteHopsToANewEntryEachTimeAndLandsOnTheDrawnSkill) {
    UserData& user = UserData::Instance();
    // At the top player level no step should be refused for its level limit, so each tap below
    // starts a roulette.
    user.SetLevel(TableManager::Data_Level.GetMaxLevel());
    constexpr double kHop = 0.08;
    // Frames of 0.08 s after the tap: hop k starts at frame hopFrame[k]; the landing follows the last wait.
    std::vector<int> hopFrame = {0};
    // The waits are one frame for the first ten hops, two for the next five and three after that.
    // With twenty hops, hop 10 starts at frame 10, hop 15 at frame 20, and the landing is at 20 +
    // 5 * 3 = 35, or 2.8 s. The vector has kHops + 1 values, the last being the landing.
    for (int k = 0; k < Lobby_SkillInfo::kHops; ++k) hopFrame.push_back(hopFrame.back() + (k < 10 ? 1 : k < 15 ? 2 : 3));
    const int landing = hopFrame.back();
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(seed);
        user.SetGoods(E_GOODS::GOLD, 1'000'000);
        // Taken before the tap, because the tap already writes the raised level.
        const std::vector<int> before = Levels();
        TapLevelUp();
        const int drawn = tab->selectSkillOrder;
        const std::string oldLevel = "Lv. " + std::to_string(before[static_cast<size_t>(drawn - 1)]);
        // These three vectors are indexed by frame, and their first value is the state right after
        // the tap, frame 0.
        std::vector<engine::Vec3> at = {tab->spSkillSelect->transform().localPosition()};
        std::vector<bool> shown = {HighlightShown()};
        std::vector<std::string> drawnLevel = {Entry(drawn).lbLevel->text()};
        // Runs six frames past the landing so that the blink is sampled too. With a landing at 35
        // this fills indices 0 to 41.
        for (int f = 1; f <= landing + 6; ++f) {
            Step(kHop);
            at.push_back(tab->spSkillSelect->transform().localPosition());
            shown.push_back(HighlightShown());
            drawnLevel.push_back(Entry(drawn).lbLevel->text());
            EXPECT_TRUE(Blocked()) << "frame " << f;
        }
        // Positions are stored as x and y because a set needs an ordering, which vectors of floats
        // have. Finding six distinct ones first makes sure that a position identifies a single
        // entry.
        std::set<std::vector<float>> entries;
        for (int t = 1; t <= kTypes; ++t) {
            const engine::Vec3 p = Entry(t).transform().localPosition();
            entries.insert({p.x, p.y});
        }
        ASSERT_EQ(entries.size(), static_cast<size_t>(kTypes));
        // Looks only at the frames on which a hop starts: with the waits above, hop 10 is read at
        // frame 10 and hop 11 at frame 12.
        for (int k = 0; k < Lobby_SkillInfo::kHops; ++k) {
            const engine::Vec3 p = at[static_cast<size_t>(hopFrame[static_cast<size_t>(k)])];
            EXPECT_TRUE(entries.count({p.x, p.y})) << "hop " << k << " rests on an entry";
            EXPECT_TRUE(shown[static_cast<size_t>(hopFrame[static_cast<size_t>(k)])]);
            EXPECT_EQ(drawnLevel[static_cast<size_t>(hopFrame[static_cast<size_t>(k)])], oldLevel);
            // Hop 0 has no hop before it. The landing is not compared with the last hop, since the
            // drawn skill may be where the highlight already rests.
            if (k > 0) {
                EXPECT_NE(p, at[static_cast<size_t>(hopFrame[static_cast<size_t>(k - 1)])])
                    << "hops " << k - 1 << " and " << k << " rest on one entry";
            }
        }
        // Highlight and entry are compared by local position, which works only while both are
        // placed in the same parent's space.
        EXPECT_EQ(at[static_cast<size_t>(landing)], Entry(drawn).transform().localPosition())
            << "it lands on the drawn skill";
        EXPECT_EQ(drawnLevel[static_cast<size_t>(landing)], "Lv. " + std::to_string(before[static_cast<size_t>(drawn - 1)] + 1));
        // Shown on landing, then hidden and shown in turn, 0.08 s each, and held.
        EXPECT_EQ(std::vector<bool>(shown.begin() + landing, shown.begin() + landing + 7),
                  (std::vector<bool>{true, false, true, false, true, false, true}));
        ASSERT_NO_FATAL_FAILURE(WaitRouletteEnd());
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(HighlightShown());
    }
}

// The review is asked for once: after the first level-up's roulette, and only while not yet reviewed.
TEST_F(SkillTabTest, ReviewIsRequestedAfterTheFirstLevelUpOnlyWhileNotReviewed) {
    UserData& user = UserData::Instance();
    user.SetLevel(TableManager::Data_Level.GetMaxLevel());
    // countBefore is the number of level-ups bought before the tap, and reviews is how many
    // requests the probe must have counted once the roulette is over.
    struct Case {
        const char* name;
        int countBefore;
        bool reviewed;
        int reviews;
    };
    for (const Case& c : {Case{"the first level-up", 0, false, 1}, Case{"the second", 1, false, 0},
                          Case{"the first, already reviewed", 0, true, 0}}) {
        SCOPED_TRACE(c.name);
        // A new probe per case starts its count at zero. It must be uninstalled before the end of
        // the loop body, where it is destroyed.
        ReviewProbe probe;
        LobbyPopups::Install(&probe);
        user.SkillData().SetSkillData_1_Count(c.countBefore);
        user.SetReview(c.reviewed);
        user.SetGoods(E_GOODS::GOLD, 1'000'000);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
        TapLevelUp();
        ASSERT_EQ(Count(), c.countBefore + 1);
        // One second falls well inside the roulette, whose hops alone take about 2.8 s, so a
        // request made at the purchase itself would be caught here.
        Step(1.0);
        EXPECT_EQ(probe.reviews, 0) << "not while the roulette runs";
        ASSERT_NO_FATAL_FAILURE(WaitRouletteEnd());
        EXPECT_EQ(probe.reviews, c.reviews);
        LobbyPopups::Install(nullptr);
    }
}

// Hiding the panel mid-roulette stops it and never leaves the game blocked; the level bought stays bought
// and shows.
TEST_F(SkillTabTest, HidingThePanelMidRouletteReleasesTheScreen) {
    UserData& user = UserData::Instance();
    user.SetLevel(TableManager::Data_Level.GetMaxLevel());
    struct Case {
        const char* name;
        std::function<void()> hide;
        bool backInLobby;
    };
    // The order matters: starting a run leaves the lobby, after which OpenTab could not work. The
    // checks after the loop also rely on the panel still being hidden by that last case.
    const std::vector<Case> cases = {
        {"the game root shows the battle tab", [this] { lobby->ShowBattleTab(); }, true},
        {"a run starts", [this] { game->StartGame(1, 101, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.SetGoods(E_GOODS::GOLD, 1'000'000);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
        TapLevelUp();
        const int drawn = tab->selectSkillOrder;
        // Read after the tap, so this is the raised level, the one the label must show as soon as
        // the panel is hidden.
        const int level = user.SkillData().GetSkillData_1(drawn);
        // Half a second in, the roulette is still hopping; the two asserts below confirm it before
        // the panel is hidden.
        Step(0.5);
        ASSERT_TRUE(tab->IsSkillSelectAni());
        ASSERT_TRUE(Blocked());
        Item_Skill& entry = Entry(drawn);
        c.hide();
        EXPECT_FALSE(tab->gameObject()->activeInHierarchy());
        EXPECT_FALSE(tab->IsSkillSelectAni());
        EXPECT_FALSE(Blocked()) << "the touch block is released";
        EXPECT_FALSE(HighlightShown());
        EXPECT_EQ(entry.lbLevel->text(), "Lv. " + std::to_string(level)) << "the bought level shows";
        // Six seconds of frames, well over the 2.8 s of hops, give a roulette that had survived
        // the hiding time to reach its end and touch the block again.
        for (int i = 0; i < 120; ++i) Step(0.05);
        EXPECT_FALSE(Blocked()) << "nothing brings the block back";
        EXPECT_EQ(user.SkillData().GetSkillData_1(drawn), level);
        if (c.backInLobby) {
            // A real tap that changes the tab shows that input gets through, which the block's
            // flag alone would not.
            TapPath(kBar + "Btn_Skill");
            EXPECT_EQ(lobby->bottomUI->selectMenu, BottomUI::E_MENU::SKILL) << "the tabs answer again";
        }
    }
    // A level-up asked of the hidden panel (the lobby is away for the run) is bought and blocks nothing.
    ASSERT_FALSE(tab->gameObject()->activeInHierarchy());
    user.SetGoods(E_GOODS::GOLD, 1'000'000);
    const int count = Count();
    tab->OnClick_Skill1_LevelUp();
    EXPECT_EQ(Count(), count + 1);
    // One frame is run so that a roulette wrongly started on the hidden panel could show itself.
    Step();
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(tab->IsSkillSelectAni());
}

// The weighted draw over the eligible types in order: a roll below a running sum of ratios takes that type;
// a ratio-0 type is taken only as the last eligible one, by a roll of exactly the total.
TEST(SkillTabDraw, WeightedDrawTakesTheFirstRunningSumAboveTheRoll) {
    auto row = [](int idx, int ratio) {
        TableInfo::SkillTree_TypeInfo r;
        r.idx = idx;
        r.ratio = ratio;
        return r;
    };
    // The running sums are 100, 100, 150, 150. A roll of 99.99 is below the first and takes type
    // 1; 100 is below neither of the first two and takes type 3; 150 is below none and falls to
    // the last eligible type, 4.
    const std::vector<TableInfo::SkillTree_TypeInfo> rows = {row(1, 100), row(2, 0), row(3, 50), row(4, 0)};
    std::vector<const TableInfo::SkillTree_TypeInfo*> all, middleZero;
    // Iterating by reference matters, since the stored addresses must be those of the elements in
    // rows and not of a loop copy.
    for (const auto& r : rows) all.push_back(&r);
    // Ending the list on type 3 changes who receives a roll of exactly the total: 150 now gives
    // type 3, while the zero ratio of type 2 is still passed over.
    middleZero = {&rows[0], &rows[1], &rows[2]};
    // With a total of 0, a roll of 0 is below no sum, so the last type, 4, is taken and not the
    // first.
    const std::vector<const TableInfo::SkillTree_TypeInfo*> onlyZero = {&rows[1], &rows[3]};
    struct Case {
        const std::vector<const TableInfo::SkillTree_TypeInfo*>* eligible;
        float r;
        int type;
    };
    for (const Case& c : {Case{&all, 0, 1}, Case{&all, 99.99f, 1}, Case{&all, 100, 3}, Case{&all, 149.99f, 3},
                          Case{&all, 150, 4}, Case{&middleZero, 100, 3}, Case{&middleZero, 150, 3},
                          Case{&onlyZero, 0, 4}}) {
        EXPECT_EQ(Lobby_SkillInfo::PickSkillType(*c.eligible, c.r), c.type)
            << "r = " << c.r << " over " << c.eligible->size() << " types";
    }
    // With nothing eligible the answer is 0, which cannot be mistaken for a type because those
    // start at 1.
    EXPECT_EQ(Lobby_SkillInfo::PickSkillType({}, 0), 0);
}

// Each entry shows its type's icon, description, level and bonus: health, attack and defence in points,
// the others as a share.
TEST_F(SkillTabTest, EntriesShowLevelAndBonusWithThePercentOnlyForShares) {
    UserSkillData& skills = UserData::Instance().SkillData();
    // All six levels differ, so an entry showing another type's level would be noticed.
    const std::vector<int> levels = {3, 1, 7, 2, 10, 4};
    for (int t = 1; t <= kTypes; ++t) skills.SetSkillData_1(t, levels[static_cast<size_t>(t - 1)], true);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    // Types 3, 5 and 6 carry the percent sign. The number is level times the type's value: type 3
    // at level 7 with a value of 2 would read "+ 14%".
    const std::vector<bool> share = {false, false, true, false, true, true};
    for (int t = 1; t <= kTypes; ++t) {
        SCOPED_TRACE("type " + std::to_string(t));
        const TableInfo::SkillTree_TypeInfo& row = *TableManager::Data_SkillType.GetInfo(t);
        const int lv = levels[static_cast<size_t>(t - 1)];
        const Item_Skill& item = Entry(t);
        EXPECT_EQ(item.idx, t);
        EXPECT_EQ(item.lbLevel->text(), "Lv. " + std::to_string(lv));
        EXPECT_EQ(item.lbValue->text(),
                  "+ " + std::to_string(lv * row.GetValue()) + (share[static_cast<size_t>(t - 1)] ? "%" : ""));
        EXPECT_EQ(item.lbDesc->text(), Local(row.desc.c_str()));
        ASSERT_TRUE(item.spIcon->sprite);
        EXPECT_EQ(item.spIcon->sprite->name, row.GetImg());
    }
    // Later siblings are drawn over earlier ones, so the highlight has to be the last child, at
    // index childCount - 1.
    EXPECT_EQ(tab->spSkillSelect->gameObject()->GetSiblingIndex(),
              tab->layout_skill1->gameObject()->childCount() - 1)
        << "the highlight is drawn above the entries";
}

}  // namespace
