#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Group_Box.h"
#include "lobby/Item_BoxShop.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_BattleInfo.h"
#include "lobby/Lobby_InvenInfo.h"
#include "lobby/Lobby_ShopInfo.h"
#include "popups/Item_Days.h"
#include "popups/Item_MissionRewardIcon.h"
#include "popups/Item_SevenMission.h"
#include "popups/MetaPopups.h"
#include "popups/Popup_Sevenday_Mission.h"
#include "profile/EquipData.h"
#include "profile/Item_Reward.h"
#include "profile/ProfileServices.h"
#include "profile/UserData.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"
#include "support/RunPilot.h"
#include "support/ShopScroll.h"
#include "support/TestClock.h"

namespace {

using testing_support::At;
using testing_support::RecordingStore;
using testing_support::TestClock;

constexpr int64_t kDay = 86400;
const std::string kPopup = "Popup_Sevenday_Mission/Panel/";
const std::string kButton = "Canvas/Lobby/Panels/Panel_Battle/Side_Left/Btn_SevenMission";

// The real meta popups, except that reward lists and box openings are only recorded (the player would tap
// them away).
class RewardSpy : public MetaPopups {
  public:
    void ShowPopup_Reward(const std::vector<RewardData>& list) override { rewards.push_back(list); }
    void ShowPopup_BoxOpen(int, const std::vector<RewardData>&) override { ++boxOpenings; }
    void ShowPopup_EquipInfo(int idx, int grade, int level) override { previews.push_back({idx, grade, level}); }
    std::vector<std::vector<RewardData>> rewards;
    std::vector<std::array<int, 3>> previews;
    int boxOpenings = 0;
};

// The gauge: eight equal sections, each filled between its thresholds.
TEST(SevenDayGauge, EightSectionsFilledBetweenTheirThresholds) {
    using T = std::array<std::optional<int>, Popup_Sevenday_Mission::kGaugeSteps>;
    const T tens = {10, 20, 30, 40, 50, 60, 70, 80};
    struct Case {
        const char* what;
        T thresholds;
        int points;
        float fill;
    };
    const Case cases[] = {
        {"none yet", tens, 0, 0.0f},
        {"a quarter into section 3", tens, 25, 2 / 8.0f + 0.5f / 8},
        {"exactly a threshold", tens, 40, 4 / 8.0f},
        {"the last threshold", tens, 80, 1.0f},
        {"beyond it", tens, 500, 1.0f},
        {"a first threshold of 0 with no points is a full section", {0, 20, 30, 40, 50, 60, 70, 80}, 0, 1 / 8.0f},
        {"equal thresholds", {10, 20, 20, 20, 50, 60, 70, 80}, 20, 2 / 8.0f},
        {"past equal thresholds", {10, 20, 20, 20, 50, 60, 70, 80}, 35, 4 / 8.0f + 0.5f / 8},
        {"a missing step takes the one before", {10, 20, std::nullopt, 40, 50, 60, 70, 80}, 30, 3 / 8.0f + 0.5f / 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float fill = Popup_Sevenday_Mission::GaugeFill(c.points, c.thresholds);
        EXPECT_NEAR(fill, c.fill, 1e-6);
    }
}

// A mission row's progress text and fill: "every slot of a grade" reads 1 or 0 of 1, gold in the short form.
TEST(SevenDayRow, ProgressTextAndFill) {
    struct Case {
        int kind;
        int64_t value;
        int target;
        std::string text;
        float fill;
    };
    const Case cases[] = {
        {7, 3, 2, "1 / 1", 1.0f},         {7, 1, 2, "0 / 1", 0.0f},     {9, 25, 50, "25 / 50", 0.5f},
        {9, 80, 50, "80 / 50", 1.0f},     {10, 120500, 5000, "120.5K / 5,000", 1.0f},
        {10, 2500, 5000, "2,500 / 5,000", 0.5f}, {5, 0, 0, "0 / 0", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Item_SevenMission::GaugeText(c.kind, c.value, c.target), c.text);
        EXPECT_FLOAT_EQ(Item_SevenMission::GaugeFill(c.kind, c.value, c.target), c.fill);
    }
}

// Random scrolls are drawn into real kinds; everything else is granted as the table has it.
TEST(SevenDayChest, RandomScrollsAreDrawnIntoRealKinds) {
    RewardDatas step;
    step.AddRewardData(E_REWARD::SCROLL, kRandomRewardIdx, BigInt(5), 1);
    step.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(1000), 1);
    const RewardDatas granted = Item_MissionRewardIcon::BuildRewards(step);
    int scrolls = 0, scrollEntries = 0;
    int64_t gold = 0;
    for (const RewardDatas::Entry& r : granted.listData) {
        if (r->GetTypeEnum() == E_REWARD::SCROLL) {
            EXPECT_TRUE(IsEquipSlot(r->GetIdx())) << r->GetIdx();
            scrolls += r->GetValueInt();
            ++scrollEntries;
        } else {
            EXPECT_EQ(r->GetTypeEnum(), E_REWARD::GOODS);
            gold += r->GetValueInt();
        }
    }
    EXPECT_EQ(scrolls, 5);
    EXPECT_LE(scrollEntries, 6);
    EXPECT_EQ(gold, 1000);
    EXPECT_EQ(step.listData.front()->GetIdx(), kRandomRewardIdx) << "the table's step is left as it is";
}

// The real game restarted into the lobby on a clock the test moves, every frame committed as the frame loop
// commits it.
class SevenDayMissionTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        DrawOnlyScreenshots();
        rec = RecordingStore::Install();
        clock.Install();
        LobbyPopups::Install(&spy);
        game = StartInLobby();
        ASSERT_TRUE(game);
        engine::Runtime::AddSystem(&commit);
        pm = PopupManager::Instance();
        lobby = Lobby::Find();
        ASSERT_TRUE(pm && lobby && lobby->lobby_battle);
    }
    void TearDown() override {
        engine::Runtime::RemoveSystem(&commit);
        LobbyPopups::Install(nullptr);
        TestClock::Remove();
        GameSceneTest::TearDown();
    }
    // Moves the device clock and lets the game's one-second tick carry the game clock there.
    void Pass(int64_t seconds) {
        clock.Advance(seconds);
        Frames(125);
    }
    UserSevenMissionData& Event() { return UserData::Instance().SevenMissionData(); }
    static int64_t Goods(E_GOODS g) { return UserData::Instance().GetGoods(g); }
    static int64_t Counter(E_ACHIEVE a) { return UserData::Instance().AchieveData().GetAchieveValue(a); }
    static int64_t Quest(E_QUEST_TYPE q) {
        return UserData::Instance().SevenMissionData().GetQuestValue(static_cast<int>(q));
    }
    bool ButtonShown() const { return lobby->lobby_battle->objSevenMission->activeSelf(); }
    bool DotShown() const { return lobby->lobby_battle->obj_Seven_Dot->activeSelf(); }
    // The keys the commits since `from` carried, the clock's own record left out; empty when none, and a
    // failure when they took more than one commit.
    std::set<std::string> CommittedSince(size_t from) const {
        std::set<std::string> keys;
        size_t commits = 0;
        for (size_t i = from; i < rec->commits.size(); ++i) {
            std::set<std::string> c = rec->commits[i];
            c.erase("Save_GameTimeData");
            if (c.empty()) continue;
            ++commits;
            keys.insert(c.begin(), c.end());
        }
        EXPECT_LE(commits, 1u) << "one action, one commit";
        return keys;
    }

    // A whole run from the battle tab: every kill and every coin it brings is counted.
    void PlayRun(uint64_t seed) {
        const int64_t gold = Goods(E_GOODS::GOLD), goldCount = Counter(E_ACHIEVE::GET_GOLD);
        const int64_t kills = Counter(E_ACHIEVE::MONSTER_KILL);
        testing_support::RunPilot pilot(*game, seed);
        ASSERT_TRUE(pilot.PlayRun(60 * 60 * 40)) << pilot.Failure();
        EXPECT_GT(Counter(E_ACHIEVE::MONSTER_KILL), kills) << "the bot's run killed monsters";
        EXPECT_EQ(Counter(E_ACHIEVE::GET_GOLD) - goldCount, Goods(E_GOODS::GOLD) - gold)
            << "every coin the run brought is counted";
        EXPECT_GT(Goods(E_GOODS::GOLD), gold);
    }
    // A silver box opened in the shop tab: the free one after an ad when its cool-down has passed, else one
    // bought with a key.
    void OpenSilverBox() {
        TapPath("Canvas/Lobby/BottomBar/Btn_Shop");
        Lobby_ShopInfo* shop = lobby->lobby_shop.Get();
        ASSERT_TRUE(shop && shop->group_Box && !shop->group_Box->listBox.empty());
        Item_BoxShop& silver = *shop->group_Box->listBox[0];
        engine::GameObject* button = silver.btn_Ads->gameObject();
        if (!button->activeInHierarchy()) {
            UserData::Instance().SetGoods(E_GOODS::SILVER_KEY, 1);
            button = silver.btn_Buy->gameObject();
        } else {
            ++adBoxes;
        }
        testing_support::ScrollIntoView(*shop->scroll, button);
        Frames(1);
        const int64_t opened = Counter(E_ACHIEVE::BOX_OPEN_NORMAL);
        const int shown = spy.boxOpenings;
        Tap(button);
        EXPECT_EQ(spy.boxOpenings, shown + 1);
        EXPECT_EQ(Counter(E_ACHIEVE::BOX_OPEN_NORMAL), opened + 1);
        TapPath("Canvas/Lobby/BottomBar/Btn_Battle");
    }
    // One level-up of the worn weapon, by taps on its tile and on the card's level button.
    void LevelUpWeapon() {
        TapPath("Canvas/Lobby/BottomBar/Btn_Equip");
        Frames(5);
        Item_Equip* tile = nullptr;
        for (const auto& t : lobby->lobby_inven->GetEquipTiles())
            if (t && t->gameObject()->activeInHierarchy() && t->GetData() == weapon) tile = t.Get();
        ASSERT_TRUE(tile);
        Tap(tile->gameObject());
        Frames(2);
        const int level = weapon->GetLevel();
        TapPath("Popup_EquipInfo/Panel/Btn_Level");
        EXPECT_EQ(weapon->GetLevel(), level + 1);
        pm->HideAllPopup();
        Frames(3);
        TapPath("Canvas/Lobby/BottomBar/Btn_Battle");
    }
    Popup_Sevenday_Mission* OpenPopup() {
        TapPath(kButton);
        Frames(2);
        return pm->FindPopup<Popup_Sevenday_Mission>();
    }
    // Taps the first row's claim button while it shows; each claim pays its gems and points with the mark,
    // in one commit, and a second tap pays nothing.
    void ClaimShownMissions(Popup_Sevenday_Mission& popup, int day) {
        // Each row shows the live value of its kind against its target.
        for (const auto& ref : popup.listMission) {
            const Item_SevenMission* row = ref.Get();
            if (!row || !row->gameObject()->activeSelf()) continue;
            const int kind = row->info->GetQuestType(), target = row->info->GetQuestValue();
            EXPECT_EQ(row->lbGauge->text(),
                      Item_SevenMission::GaugeText(kind, Quest(static_cast<E_QUEST_TYPE>(kind)), target))
                << "kind " << kind;
        }
        for (int guard = 0; guard < 10; ++guard) {
            Item_SevenMission* row = popup.listMission.empty() ? nullptr : popup.listMission[0].Get();
            ASSERT_TRUE(row);
            if (!row->btnGet->gameObject()->activeSelf()) break;
            const TableInfo::SevenDay_MissionListInfo mission = *row->info;
            EXPECT_GE(Quest(static_cast<E_QUEST_TYPE>(mission.GetQuestType())), mission.GetQuestValue());
            const int64_t gems = Goods(E_GOODS::GEM);
            const int points = Event().GetPoint();
            testing_support::ScrollIntoView(*popup.scroll, row->btnGet->gameObject());
            Frames(1);
            engine::Prefs::Flush();
            const size_t from = rec->commits.size();
            Tap(row->btnGet->gameObject());
            const std::set<std::string> keys = CommittedSince(from);
            EXPECT_TRUE(keys.count("Save_SevenMissionData") && keys.count("Save_GoodsData"));
            EXPECT_TRUE(Event().IsQuestRewardData(day, mission.GetOrder()));
            EXPECT_EQ(Goods(E_GOODS::GEM), gems + mission.GetReward_Gem());
            EXPECT_EQ(Event().GetPoint(), points + mission.GetReward_Point());
            EXPECT_TRUE(row->IsComplete());
            row->OnClick_Get();  // a second tap, were it reached
            EXPECT_EQ(Goods(E_GOODS::GEM), gems + mission.GetReward_Gem());
            EXPECT_EQ(Event().GetPoint(), points + mission.GetReward_Point());
            ++claims;
            claimedPoints += mission.GetReward_Point();
        }
    }
    // Taps every chest the points reach: one reward list each, the mark set in the grant's commit; a second
    // tap pays nothing.
    void ClaimChests(Popup_Sevenday_Mission& popup) {
        for (const auto& ref : popup.listPointReward) {
            Item_MissionRewardIcon* chest = ref.Get();
            ASSERT_TRUE(chest && chest->info);
            const bool reached = Event().GetPoint() >= chest->info->GetPoint();
            EXPECT_EQ(chest->objIsGet->activeSelf(), reached && !chest->IsClaimed()) << "chest " << chest->order;
            if (!chest->objIsGet->activeSelf()) continue;
            const size_t lists = spy.rewards.size();
            engine::Prefs::Flush();
            const size_t from = rec->commits.size();
            Tap(chest->gameObject());
            ASSERT_EQ(spy.rewards.size(), lists + 1) << "chest " << chest->order;
            for (const RewardData& r : spy.rewards.back())
                EXPECT_FALSE(r.GetTypeEnum() == E_REWARD::SCROLL && r.GetIdx() == kRandomRewardIdx)
                    << "random scrolls are drawn into real kinds";
            EXPECT_TRUE(CommittedSince(from).count("Save_SevenMissionData"));
            EXPECT_TRUE(Event().IsPointRewardData(chest->order));
            EXPECT_TRUE(chest->spComplete->activeSelf());
            EXPECT_FALSE(chest->objIsGet->activeSelf());
            chest->OnClick_Info();
            EXPECT_EQ(spy.rewards.size(), lists + 1) << "a claimed chest pays once";
            claimedChests.insert(chest->order);
        }
    }

    TestClock clock{At(2027, 5, 3, 23, 50)};
    RecordingStore* rec = nullptr;
    testing_support::FrameCommit commit;
    RewardSpy spy;
    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
    std::shared_ptr<EquipData> weapon;
    int claims = 0, claimedPoints = 0, adBoxes = 0;
    std::set<int> claimedChests;
};

// A profile plays through the event's seven days: a run, a silver box and a level-up each day; the days
// unlock one at a time, every reached mission and chest is claimed once, a clock set back reopens nothing,
// and the button goes once the end date has passed.
TEST_F(SevenDayMissionTest, SevenDaysOfPlayClaimEachRewardOnceAndTheEventEnds) {
    UserData& user = UserData::Instance();
    ASSERT_FALSE(ButtonShown()) << "no chapter cleared yet";
    EXPECT_FALSE(Event().IsStartSevenMission());
    // Chapter 1 cleared: the first time the battle tab shows the button, the event starts today.
    user.SetMaxChapter(TableManager::GetDefineValueInt(Table_Define::sevenday_open_chapter));
    lobby->ShowBattleTab();
    Frames(2);
    ASSERT_TRUE(ButtonShown());
    ASSERT_TRUE(Event().IsStartSevenMission());
    EXPECT_EQ(Event().GetStartDate(), At(2027, 5, 3, 0, 0));
    EXPECT_EQ(lobby->lobby_battle->lbSevenMissionTimer->text(), GameUtil::ConvertTimeToSymbol(6 * kDay + 600, true, false));
    EXPECT_TRUE(DotShown()) << "the first day's login is reached";
    // The weapon the bot raises, and what the raises cost.
    weapon = std::make_shared<EquipData>();
    weapon->SetData(101, 1, 1, false);
    user.EquipData().SetEquip(E_EQUIP_ORDER::WEAPON, weapon, true);
    user.EquipData().SetScroll(0, 1000);

    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (day > 1) Pass(day == 2 ? 15 * 60 : kDay);  // the first night passes at 00:05
        ASSERT_EQ(Event().GetMissionLoginCount(), day);
        ASSERT_TRUE(ButtonShown());
        ASSERT_NO_FATAL_FAILURE(PlayRun(100 + day));
        UserData::Instance().SetGoods(E_GOODS::GOLD, std::max<int64_t>(Goods(E_GOODS::GOLD), 100'000));
        ASSERT_NO_FATAL_FAILURE(OpenSilverBox());
        ASSERT_NO_FATAL_FAILURE(LevelUpWeapon());
        EXPECT_EQ(Quest(E_QUEST_TYPE::EQUIP_LEVEL_COUNT_2), 1);
        EXPECT_EQ(Quest(E_QUEST_TYPE::BOX_OPEN_NORMAL), day);
        EXPECT_EQ(Quest(E_QUEST_TYPE::MONSTER_KILL), Counter(E_ACHIEVE::MONSTER_KILL));
        EXPECT_EQ(Quest(E_QUEST_TYPE::TOTAL_GOLD), Counter(E_ACHIEVE::GET_GOLD));
        EXPECT_EQ(Quest(E_QUEST_TYPE::TOTAL_GEM), Counter(E_ACHIEVE::GET_GEM));
        EXPECT_EQ(Quest(E_QUEST_TYPE::LEVEL), UserData::Instance().GetLevel());
        EXPECT_TRUE(DotShown()) << "today's login mission waits";

        Popup_Sevenday_Mission* popup = OpenPopup();
        ASSERT_TRUE(popup);
        ASSERT_EQ(popup->listDays.size(), 7u);
        ASSERT_EQ(popup->listPointReward.size(), 8u);
        EXPECT_EQ(popup->selectDay, 1);
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(popup->listDays[d - 1]->objLock->activeSelf(), d > day) << "tab " << d;
        if (day < 7) {
            // A day not reached yet: only the toast.
            Popup_Toast* toast = pm->popup_toast.Get();
            toast->gameObject()->SetActive(false);
            TapPath(kPopup + "Days/Day_" + std::to_string(day + 1));
            EXPECT_TRUE(toast->gameObject()->activeSelf());
            EXPECT_EQ(toast->lbText->text(), LocalizationManager::Instance().GetLocal("str_toast_sevenday_date_lock"));
            EXPECT_EQ(popup->selectDay, 1);
        }
        for (int d = 1; d <= day; ++d) {
            TapPath(kPopup + "Days/Day_" + std::to_string(d));
            ASSERT_EQ(popup->selectDay, d);
            ASSERT_NO_FATAL_FAILURE(ClaimShownMissions(*popup, d));
            EXPECT_FALSE(popup->listDays[d - 1]->objAlarm->activeSelf()) << "nothing of day " << d << " waits";
        }
        EXPECT_TRUE(Event().IsQuestRewardData(day, 1)) << "today's login";
        if (day == 7) {
            // Back from the longest day to a shorter one: the extra rows hide and sort last.
            const size_t rows = popup->listMission.size();
            TapPath(kPopup + "Days/Day_1");
            const size_t first = TableManager::Data_SevenMission.GetDayQuestList(1)->size();
            ASSERT_GT(rows, first);
            for (size_t i = 0; i < rows; ++i)
                EXPECT_EQ(popup->listMission[i]->gameObject()->activeSelf(), i < first) << "row " << i;
        }
        ASSERT_NO_FATAL_FAILURE(ClaimChests(*popup));
        EXPECT_EQ(Event().GetPoint(), claimedPoints);
        TapPath(kPopup + "Btn_Close");
        Frames(3);
        EXPECT_FALSE(pm->FindPopup<Popup_Sevenday_Mission>());
        EXPECT_FALSE(DotShown()) << "everything reached is claimed";

        if (day == 4) {
            // The device clock set back two days and the game restarted: the game clock stays where it was,
            // and nothing claimed opens again.
            const WallTime today = clock.now;
            clock.Advance(-2 * kDay);
            game = Relaunch();
            ASSERT_TRUE(game);
            lobby = Lobby::Find();
            pm = PopupManager::Instance();
            weapon = UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON);  // as read back
            ASSERT_TRUE(weapon);
            EXPECT_EQ(Event().GetMissionLoginCount(), 4);
            EXPECT_FALSE(DotShown());
            popup = OpenPopup();
            ASSERT_TRUE(popup);
            for (const auto& chest : popup->listPointReward) {
                EXPECT_EQ(chest->spComplete->activeSelf(), claimedChests.count(chest->order) == 1);
                EXPECT_FALSE(chest->objIsGet->activeSelf());
            }
            const size_t lists = spy.rewards.size();
            const int64_t gems = Goods(E_GOODS::GEM);
            for (const auto& chest : popup->listPointReward) chest->OnClick_Info();
            for (const auto& row : popup->listMission) row->OnClick_Get();
            EXPECT_EQ(spy.rewards.size(), lists);
            EXPECT_EQ(Goods(E_GOODS::GEM), gems);
            pm->HideAllPopup();
            Frames(3);
            clock.now = today;
            Frames(125);
        }
    }
    EXPECT_GE(claims, 7) << "at least each day's login";
    EXPECT_GE(adBoxes, 2) << "free boxes after ads on the first day and once their cool-down passed";
    EXPECT_FALSE(claimedChests.empty());

    // Day 7 at 00:05; the end date is the next midnight, and the button goes with the first second after it.
    Pass(kDay - 5 * 60);
    EXPECT_EQ(Event().GetMissionLoginCount(), 8);
    EXPECT_FALSE(Event().IsEndSevenMission());
    EXPECT_TRUE(ButtonShown());
    Pass(1);
    EXPECT_TRUE(Event().IsEndSevenMission());
    EXPECT_FALSE(ButtonShown());
    lobby->ShowBattleTab();
    Frames(2);
    EXPECT_FALSE(ButtonShown()) << "a refresh of the tab keeps it hidden";
}

}  // namespace

namespace {

// The equipment chest pays its item once and then previews it; a claimed goods chest previews nothing; a
// popup opened after the end date counts no time down.
TEST_F(SevenDayMissionTest, AClaimedEquipmentChestPreviewsItsItemAndAnEndedEventShowsNoTimeLeft) {
    UserData::Instance().SetMaxChapter(1);
    lobby->ShowBattleTab();
    Frames(2);
    ASSERT_TRUE(Event().IsStartSevenMission());
    Event().AddPoint(300);
    Popup_Sevenday_Mission* popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->gauge->fillAmount, 1.0f);
    Item_MissionRewardIcon* goods = popup->listPointReward[0].Get();
    Item_MissionRewardIcon* equip = popup->listPointReward[7].Get();
    ASSERT_TRUE(goods && equip && equip->info);
    const RewardData& item = *equip->info->GetRewardDatas().listData.front();
    ASSERT_EQ(item.GetTypeEnum(), E_REWARD::EQUIP);
    EXPECT_TRUE(equip->itemReward->gameObject()->activeSelf());
    EXPECT_FALSE(equip->spIcon->gameObject()->activeSelf());
    const size_t inventory = UserData::Instance().EquipData().GetInvenList().size();
    Tap(equip->gameObject());
    ASSERT_EQ(spy.rewards.size(), 1u);
    EXPECT_EQ(spy.rewards[0].front().GetIdx(), item.GetIdx());
    EXPECT_EQ(UserData::Instance().EquipData().GetInvenList().size(), inventory + 1);
    EXPECT_TRUE(spy.previews.empty()) << "a claim shows the reward, not the preview";
    Tap(equip->gameObject());
    ASSERT_EQ(spy.previews.size(), 1u);
    EXPECT_EQ(spy.previews[0], (std::array<int, 3>{item.GetIdx(), item.GetGrade(), 1}));
    EXPECT_EQ(spy.rewards.size(), 1u);
    Tap(goods->gameObject());
    Tap(goods->gameObject());
    EXPECT_EQ(spy.rewards.size(), 2u);
    EXPECT_EQ(spy.previews.size(), 1u) << "a goods chest has nothing to preview";
    TapPath(kPopup + "Btn_Close");
    Frames(3);

    Pass(8 * kDay);
    ASSERT_TRUE(Event().IsEndSevenMission());
    LobbyPopups::Get().ShowPopup_Sevenday_Mission(1);
    popup = pm->FindPopup<Popup_Sevenday_Mission>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->remianTime, 0);
    Frames(70);
    EXPECT_EQ(popup->lbRemainTime->text(),
              Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_sevenday_remaintime"), "0s"));
}

}  // namespace
