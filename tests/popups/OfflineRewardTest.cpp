#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ScriptedAdNetwork.h"
#include "popups/Popup_BuyEnergy.h"
#include "popups/Popup_Offline.h"
#include "popups/Popup_Offline_Quick.h"
#include "popups/Popup_Reward.h"
#include "profile/Item_Reward.h"
#include "profile/ProfileServices.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/ServiceSetup.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"
#include "support/TestClock.h"

namespace {

using engine::GameObject;
using testing_support::At;
using testing_support::RecordingStore;
using testing_support::Saved;
using testing_support::TestClock;

const std::string kOfflineButton = "Canvas/Lobby/Panels/Panel_Battle/Side_Left/Btn_Offline";

int Define(std::string_view key) {
    return TableManager::GetDefineValueInt(key);
}

std::string Local(const char* key) {
    return LocalizationManager::Instance().GetLocal(key);
}

// What an accrual is worth at a chapter's rates, read from the table.
struct Worth {
    int64_t gold = 0, exp = 0;
    int scrolls = 0, draws = 0;
};

const TableInfo::ChapterInfo& Row(int maxChapter) {
    const TableInfo::ChapterInfo* row = TableManager::Data_Chapter.GetInfo(std::max(1, maxChapter));
    EXPECT_TRUE(row) << maxChapter;
    static const TableInfo::ChapterInfo none;
    return row ? *row : none;
}

Worth Accrued(int seconds, int maxChapter) {
    const TableInfo::ChapterInfo& row = Row(maxChapter);
    const int s = std::min(seconds, Define("offline_max_time"));
    Worth w;
    if (s < 600) return w;
    const int minutes = s / 600 * 10;
    w.gold = static_cast<int64_t>(minutes) * row.offline_coin;
    w.exp = static_cast<int64_t>(minutes) * row.offline_exp;
    w.scrolls = s / row.offline_scroll;
    w.draws = s / row.offline_equip;
    return w;
}

Worth Quick(int maxChapter) {
    const TableInfo::ChapterInfo& row = Row(maxChapter);
    return {static_cast<int64_t>(row.offline_coin) * 300, static_cast<int64_t>(row.offline_exp) * 300,
            18000 / row.offline_scroll, row.offline_fastEquipCount};
}

// The four preview cells as a player reads them: "" for a hidden cell, else its amount text.
std::vector<std::string> Cells(const std::vector<engine::Ref<Item_Reward>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item && item->gameObject()->activeSelf() && item->lbValue ? item->lbValue->text() : "");
    return out;
}

std::vector<std::string> CellsOf(const Worth& w) {
    auto cell = [](int64_t v, bool shortForm) -> std::string {
        if (v <= 0) return "";
        return "x " + (shortForm ? GameUtil::ConvertNumberToShort(BigInt(v)) : std::to_string(v));
    };
    return {cell(w.gold, true), cell(w.exp, true), cell(w.scrolls, false), cell(w.draws, false)};
}

// What the wallet holds of each offline reward kind.
struct Holdings {
    int64_t gold, exp, scrolls;
    size_t items;
    int64_t energy;
};

Holdings Hold() {
    UserData& u = UserData::Instance();
    int64_t scrolls = 0;
    for (int kind = 0; kind < 6; ++kind) scrolls += u.EquipData().GetScroll(kind);
    return {u.GetGoods(E_GOODS::GOLD), u.GetExp(), scrolls, u.EquipData().GetInvenList().size(),
            u.GetGoods(E_GOODS::ENERGY)};
}

// The real lobby, restarted on a profile that has cleared a chapter (the offline button shows), on a game
// clock the test moves, with every frame committed the way the game commits it.
class OfflineRewardTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        DrawOnlyScreenshots();
        rec = RecordingStore::Install();
        clock.Install();
        engine::Random::Seed(11);
        ASSERT_TRUE(StartAccepted());
        UserData::Instance().StageData().RemoveStageData();
        UserData::Instance().SetMaxChapter(1);
        UserData::Instance().SetExp(1);
        ASSERT_TRUE(Relaunch());
        engine::Runtime::AddSystem(&commit);
    }
    void TearDown() override {
        engine::Runtime::RemoveSystem(&commit);
        TestClock::Remove();
        GameSceneTest::TearDown();
    }
    static PopupManager& Pm() { return *PopupManager::Instance(); }
    static UserData& User() { return UserData::Instance(); }
    // Time passes while the game runs: the one-second tick moves the game clock.
    void Pass(int64_t seconds) {
        clock.Advance(seconds);
        Frames(70);
    }
    // The player is away: the game starts again later (and its level-ups from earlier claims are closed).
    void Away(int64_t seconds) {
        clock.Advance(seconds);
        ASSERT_TRUE(Relaunch());
        CloseAll();
    }
    // The accrual starts now.
    void Restart() {
        Frames(70);
        User().SetOfflineTime();
        Frames(1);
    }
    Popup_Offline* Open() {
        TapPath(kOfflineButton);
        Frames(2);
        return Pm().FindPopup<Popup_Offline>();
    }
    Popup_Offline_Quick* OpenQuick(Popup_Offline* offline) {
        Tap(offline->btnFast->gameObject());
        Frames(2);
        return Pm().FindPopup<Popup_Offline_Quick>();
    }
    void CloseAll() {
        Pm().HideAllPopup();
        Frames(3);
    }
    // The analytics events of that name, as the local event log recorded them for the backend.
    static std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        std::ifstream in(ServiceSetup::Current().EventLogFile());
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("name", "") == name && j.value("channel", "") == "backend")
                out.push_back(j);
        }
        return out;
    }
    // Claims through the button and checks the wallet gained `want`, in one commit with the new start.
    void ClaimAndCheck(Popup_Offline* popup, const Worth& want) {
        const Holdings before = Hold();
        const size_t from = rec->commits.size();
        Tap(popup->btnGet->gameObject());
        Frames(2);
        const Holdings after = Hold();
        EXPECT_EQ(after.gold - before.gold, want.gold);
        EXPECT_EQ(after.exp - before.exp, want.exp);
        EXPECT_EQ(after.scrolls - before.scrolls, want.scrolls);
        EXPECT_EQ(after.items - before.items, static_cast<size_t>(want.draws));
        const auto commits = rec->CommitsOf(from, "Save_OfflineData");
        ASSERT_EQ(commits.size(), 1u);
        EXPECT_TRUE(commits[0].count("Save_GoodsData")) << "the grant commits with the new start";
        if (want.draws > 0) {
            EXPECT_TRUE(commits[0].count("Save_EquipData"));
        }
        EXPECT_EQ(Saved("Save_OfflineData").value("offlineTime", ""), User().GetGameTime().ToText());
        EXPECT_TRUE(Pm().FindPopup<Popup_Reward>()) << "the rewards are shown";
        EXPECT_EQ(Cells(popup->listItem), std::vector<std::string>(4, "")) << "nothing is left to claim";
        EXPECT_FALSE(popup->btnGet->interactable());
    }

    TestClock clock{At(2027, 3, 10, 9, 0, 0)};
    RecordingStore* rec = nullptr;
    testing_support::FrameCommit commit;
};

// Away for a while, the player finds what the chapter's table rates make of the time, counted in whole ten
// minute blocks up to the cap, and claims it once.
TEST_F(OfflineRewardTest, TimeAwayAccruesTheTableRatesUpToTheCapAndIsClaimedOnce) {
    struct Case {
        const char* what;
        int away;
    };
    const int cap = Define("offline_max_time");
    const Case cases[] = {{"a minute", 60},
                          {"one second short of a block", 599},
                          {"an hour and two minutes", 3725},
                          {"three hours", 3 * 3600},
                          {"twenty hours, past the cap", 20 * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ASSERT_NO_FATAL_FAILURE(Away(c.away));
        Popup_Offline* popup = Open();
        ASSERT_TRUE(popup);
        const int s = std::min(c.away, cap);
        EXPECT_EQ(User().GetOffline_Time(), s);
        EXPECT_EQ(popup->lbTime->text(), Local("str_popup_offline_desc2") + GameUtil::ConvertTimeToSymbol(s, true, true));
        EXPECT_EQ(popup->lbMaxTimer->text(), Format::Apply(Local("str_popup_offline_desc3"), cap / 3600));
        const TableInfo::ChapterInfo& row = Row(1);
        EXPECT_EQ(popup->lbCoin->text(), std::to_string(row.offline_coin * 60) + "/h");
        EXPECT_EQ(popup->lbExp->text(), std::to_string(row.offline_exp * 60) + "/h");
        const Worth want = Accrued(c.away, 1);
        EXPECT_EQ(Cells(popup->listItem), CellsOf(want));
        if (s < 600) {
            EXPECT_FALSE(popup->btnGet->interactable());
            EXPECT_EQ(popup->lbGetTimer->text(), GameUtil::ConvertTimeToSymbol(600 - s, true, true));
            const Holdings before = Hold();
            const size_t from = rec->commits.size();
            Tap(popup->btnGet->gameObject());
            popup->OnClick_Get();  // the handler itself refuses too
            Frames(2);
            EXPECT_EQ(Hold().gold, before.gold);
            EXPECT_TRUE(rec->CommitsOf(from, "Save_OfflineData").empty());
            EXPECT_FALSE(Pm().FindPopup<Popup_Reward>());
        } else {
            EXPECT_TRUE(popup->btnGet->interactable());
            EXPECT_EQ(popup->lbGetTimer->text(), Local("str_get"));
            ASSERT_NO_FATAL_FAILURE(ClaimAndCheck(popup, want));
            // A second claim, by tap or by the handler, finds nothing.
            const Holdings paid = Hold();
            popup->OnClick_Get();
            Frames(2);
            EXPECT_EQ(Hold().gold, paid.gold);
            EXPECT_EQ(Hold().items, paid.items);
        }
        CloseAll();
    }
    // The new start survives a restart: nothing is claimable again.
    ASSERT_NO_FATAL_FAILURE(Away(0));
    EXPECT_EQ(User().GetOffline_Time(), 0);
}

// The preview follows the game clock while the popup is open: the countdown once a second, the claim and
// the preview in the second the tenth minute is reached.
TEST_F(OfflineRewardTest, OpenPopupCountsDownAndOpensTheClaimAtTenMinutes) {
    Restart();
    Pass(590);
    Popup_Offline* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->btnGet->interactable());
    const int before = User().GetOffline_Time();
    EXPECT_EQ(popup->lbGetTimer->text(), GameUtil::ConvertTimeToSymbol(600 - before, true, true));
    for (int i = 0; i < 15 && User().GetOffline_Time() < 600; ++i) {
        clock.Advance(1);
        Frames(61);
    }
    ASSERT_GE(User().GetOffline_Time(), 600);
    Frames(61);
    EXPECT_TRUE(popup->btnGet->interactable());
    EXPECT_EQ(popup->lbGetTimer->text(), Local("str_get"));
    EXPECT_EQ(Cells(popup->listItem), CellsOf(Accrued(User().GetOffline_Time(), 1)));
}

// The rates are those of the highest reached chapter, chapter 1's before any clear.
TEST_F(OfflineRewardTest, RatesComeFromTheHighestReachedChapter) {
    const int chapters = TableManager::Data_Chapter.GetMaxChapter();
    ASSERT_GE(chapters, 3);
    for (int maxChapter : {0, 1, 3, chapters}) {
        SCOPED_TRACE(maxChapter);
        User().SetMaxChapter(maxChapter);
        Restart();
        clock.Advance(7200);
        Frames(70);
        // The battle tab hides its button below the opening chapter; the popup itself still opens.
        Pm().ShowPopup_Offline();
        Popup_Offline* popup = Pm().FindPopup<Popup_Offline>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->lbCoin->text(), std::to_string(Row(maxChapter).offline_coin * 60) + "/h");
        const Worth want = Accrued(7200, maxChapter);
        EXPECT_EQ(Cells(popup->listItem), CellsOf(want));
        ASSERT_NO_FATAL_FAILURE(ClaimAndCheck(popup, want));
        CloseAll();
    }
}

// The device clock set back: the game clock stays where it was, so nothing accrues, nothing is paid and
// nothing breaks, in the running game and after a restart; once the device passes the kept clock the
// accrual goes on from there, not from the earlier time.
TEST_F(OfflineRewardTest, ClockSetBackPaysNothing) {
    Restart();
    const WallTime start = User().GetGameTime();
    clock.Advance(-3 * 3600);
    Frames(200);
    EXPECT_EQ(User().GetGameTime(), start);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "running" : "restarted");
        Popup_Offline* popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(User().GetOffline_Time(), 0);
        EXPECT_EQ(popup->lbTime->text(), Local("str_popup_offline_desc2") + GameUtil::ConvertTimeToSymbol(0, true, true));
        EXPECT_FALSE(popup->btnGet->interactable());
        EXPECT_EQ(Cells(popup->listItem), std::vector<std::string>(4, ""));
        const Holdings before = Hold();
        popup->OnClick_Get();
        Frames(2);
        EXPECT_EQ(Hold().gold, before.gold);
        EXPECT_FALSE(Pm().FindPopup<Popup_Reward>());
        CloseAll();
        if (round == 0) {
            ASSERT_NO_FATAL_FAILURE(Away(3600));  // still two hours behind
        }
    }
    clock.now = start.AddSeconds(700);
    Frames(70);
    EXPECT_EQ(User().GetOffline_Time(), 700);

    // The developer tools set the game clock itself before the offline start: the seconds are negative
    // and count as none.
    User().SetGameTime(User().GetOfflineDate().AddSeconds(-3600));
    Pm().ShowPopup_Offline();
    Popup_Offline* popup = Pm().FindPopup<Popup_Offline>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(User().GetOffline_Time(), 0);
    EXPECT_FALSE(popup->btnGet->interactable());
    EXPECT_EQ(popup->lbGetTimer->text(), GameUtil::ConvertTimeToSymbol(600, true, true));
    EXPECT_EQ(Cells(popup->listItem), std::vector<std::string>(4, ""));
}

// A saved start ahead of the game clock (an edited or foreign record) would hold the accrual at 0 for
// as long as it is ahead; the load sets it back to the clock.
TEST_F(OfflineRewardTest, SavedStartAheadOfTheClockIsSetBackAtLoad) {
    Frames(70);
    nlohmann::json record = Saved("Save_OfflineData");
    record["offlineTime"] = clock.now.AddSeconds(5 * 3600).ToText();
    engine::Prefs::SetString("Save_OfflineData", record.dump());
    ASSERT_NO_FATAL_FAILURE(Away(0));
    EXPECT_EQ(User().GetOfflineDate(), User().GetGameTime());
    Pass(700);
    EXPECT_EQ(User().GetOffline_Time(), 700);
}

// A chapter row with a rate of 0 (or no row at all) gives nothing of that kind, reports it, and never
// divides by it; the other kinds are still paid.
TEST_F(OfflineRewardTest, ZeroOrMissingChapterRatesAccrueNothingOfThatKind) {
    const std::optional<std::string> text = engine::Resources::LoadText("Data/Chapter");
    ASSERT_TRUE(text);
    nlohmann::json rows = nlohmann::json::parse(*text);
    for (auto& r : rows)
        if (r["chapter"] == "1") r["offline_scroll"] = "0", r["offline_equip"] = "0", r["offline_exp"] = "0";
    Table_Chapter zeroed;
    const TextResource resource{"Chapter", rows.dump()};
    zeroed.jsonParse(&resource);
    Restart();
    Pass(3 * 3600);
    // The shipped table comes back however the test ends.
    struct Swapped {
        Table_Chapter& other;
        explicit Swapped(Table_Chapter& t) : other(t) { std::swap(TableManager::Data_Chapter, other); }
        ~Swapped() { std::swap(TableManager::Data_Chapter, other); }
    } swapped(zeroed);
    std::vector<std::string> errors;
    struct Sink {
        engine::LogSink old;
        ~Sink() { engine::SetLogSink(old); }
    } sink{engine::SetLogSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    })};

    Popup_Offline* popup = Open();
    ASSERT_TRUE(popup);
    Worth want;
    want.gold = static_cast<int64_t>(3 * 3600 / 600 * 10) * Row(1).offline_coin;
    EXPECT_EQ(Cells(popup->listItem), CellsOf(want));
    Tap(Pm().FindPopup<Popup_Offline>()->btnGet->gameObject());
    Frames(2);
    EXPECT_TRUE(Pm().FindPopup<Popup_Reward>());
    EXPECT_EQ(User().GetOffline_Time(), 0);
    CloseAll();
    // The quick preview divides by the same rates.
    Pm().ShowPopup_OfflineQuick();
    Popup_Offline_Quick* locked = Pm().FindPopup<Popup_Offline_Quick>();
    ASSERT_TRUE(locked);
    Worth quickWant = Quick(2);
    quickWant.gold = static_cast<int64_t>(Row(1).offline_coin) * 300;
    quickWant.exp = quickWant.scrolls = 0;
    quickWant.draws = Row(1).offline_fastEquipCount;
    EXPECT_EQ(Cells(locked->listItem), CellsOf(quickWant));
    CloseAll();
    User().SetMaxChapter(2);
    Pm().ShowPopup_OfflineQuick();
    Popup_Offline_Quick* quick = Pm().FindPopup<Popup_Offline_Quick>();
    ASSERT_TRUE(quick);
    EXPECT_EQ(Cells(quick->listItem), CellsOf(Quick(2))) << "chapter 2 keeps its rates";
    CloseAll();

    // No row for the reached chapter: nothing shows and a claim keeps the time for later.
    User().SetMaxChapter(TableManager::Data_Chapter.GetMaxChapter() + 1);
    Pass(3600);
    Pm().ShowPopup_Offline();
    popup = Pm().FindPopup<Popup_Offline>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Cells(popup->listItem), std::vector<std::string>(4, ""));
    const int kept = User().GetOffline_Time();
    popup->OnClick_Get();
    Frames(2);
    EXPECT_FALSE(Pm().FindPopup<Popup_Reward>());
    EXPECT_EQ(User().GetOffline_Time(), kept);

    auto logged = [&](const std::string& part) {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("offline_scroll"));
    EXPECT_TRUE(logged("offline_equip"));
    EXPECT_TRUE(logged("has no row"));
}

// Quick claims for energy: each spends the energy, counts one of the day's claims and grants five hours'
// worth at once, in one commit, without moving the offline start; the count runs out, and the next day
// brings it back with the ad claim.
TEST_F(OfflineRewardTest, QuickClaimsForEnergyCountDownTheDay) {
    User().SetMaxChapter(Define("quick_offline_open_chapter"));
    const int daily = Define("quick_offline_cnt");
    const int cost = Define("quick_offline_energy_value");
    ASSERT_GT(daily, 0);
    User().SetGoods(E_GOODS::ENERGY, static_cast<int64_t>(cost) * daily + 1);
    Restart();
    Pass(120);
    const WallTime start = User().GetOfflineDate();
    const std::string format = Local("str_popup_offline_quick_cnt");
    const Worth want = Quick(User().GetMaxChapter());
    for (int left = daily; left >= 0; --left) {
        SCOPED_TRACE(left);
        Popup_Offline* offline = Open();
        ASSERT_TRUE(offline);
        Popup_Offline_Quick* quick = OpenQuick(offline);
        ASSERT_TRUE(quick);
        EXPECT_EQ(quick->lbCount->text(), Format::Apply(format, left));
        EXPECT_EQ(quick->lbEnergy->text(), "x " + std::to_string(cost));
        EXPECT_EQ(quick->btnGet->interactable(), left > 0);
        EXPECT_FALSE(quick->lbLock->gameObject()->activeSelf());
        EXPECT_EQ(Cells(quick->listItem), CellsOf(want));
        const Holdings before = Hold();
        const size_t from = rec->commits.size();
        Tap(quick->btnGet->gameObject());
        Frames(2);
        if (left == 0) {
            quick->OnClick_Get();
            Frames(2);
            EXPECT_EQ(Hold().energy, before.energy);
            EXPECT_EQ(Pm().FindPopup<Popup_Offline_Quick>(), quick) << "nothing left: the popup stays";
            CloseAll();
            break;
        }
        const Holdings after = Hold();
        EXPECT_EQ(after.energy - before.energy, -cost);
        EXPECT_EQ(after.gold - before.gold, want.gold);
        EXPECT_EQ(after.exp - before.exp, want.exp);
        EXPECT_EQ(after.scrolls - before.scrolls, want.scrolls);
        EXPECT_EQ(after.items - before.items, static_cast<size_t>(want.draws));
        EXPECT_EQ(User().GetOfflineFastCount(), daily - left + 1);
        EXPECT_EQ(Saved("Save_OfflineData").value("offlineFastCount", -1), daily - left + 1);
        const auto commits = rec->CommitsOf(from, "Save_OfflineData");
        ASSERT_EQ(commits.size(), 1u);
        EXPECT_TRUE(commits[0].count("Save_GoodsData")) << "energy, count and rewards in one commit";
        EXPECT_EQ(User().GetOfflineDate(), start) << "the offline start stays";
        EXPECT_FALSE(Pm().FindPopup<Popup_Offline_Quick>());
        EXPECT_EQ(Pm().FindPopup<Popup_Offline>(), offline) << "only the quick popup closes";
        EXPECT_TRUE(Pm().FindPopup<Popup_Reward>());
        CloseAll();
    }
    const std::vector<nlohmann::json> events = Events("offline_quick");
    ASSERT_EQ(events.size(), static_cast<size_t>(daily));
    EXPECT_EQ(events.back()["params"], (nlohmann::json{{"idx", std::to_string(User().GetLevel())}}));

    // Today's ad claim, then the next day gives both back.
    User().SetOfflineFastAds(true);
    clock.now = At(2027, 3, 11, 0, 0, 5);
    Frames(70);
    Popup_Offline_Quick* quick = OpenQuick(Open());
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->lbCount->text(), Format::Apply(format, daily));
    EXPECT_TRUE(quick->btnGet->interactable());
    EXPECT_TRUE(quick->btnAds->gameObject()->activeSelf());
}

// Too little energy opens the energy purchase over the quick popup and spends or counts nothing.
TEST_F(OfflineRewardTest, QuickClaimWithTooLittleEnergyOpensTheEnergyPopup) {
    User().SetMaxChapter(Define("quick_offline_open_chapter"));
    const int cost = Define("quick_offline_energy_value");
    User().SetGoods(E_GOODS::ENERGY, cost - 1);
    Frames(1);
    Popup_Offline_Quick* quick = OpenQuick(Open());
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->lbEnergy->color, engine::Color::Red());
    const Holdings before = Hold();
    Tap(quick->btnGet->gameObject());
    Frames(2);
    EXPECT_TRUE(Pm().FindPopup<Popup_BuyEnergy>());
    EXPECT_EQ(Pm().FindPopup<Popup_Offline_Quick>(), quick) << "the quick popup stays open";
    EXPECT_EQ(Hold().energy, before.energy);
    EXPECT_EQ(Hold().gold, before.gold);
    EXPECT_EQ(User().GetOfflineFastCount(), 0);
    CloseAll();
    User().SetGoods(E_GOODS::ENERGY, cost);
    Frames(1);
    quick = OpenQuick(Open());
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->lbEnergy->color, engine::Color::White());
}

// Below the opening chapter the quick popup shows the lock text and the preview, and no way to claim.
TEST_F(OfflineRewardTest, QuickPopupIsLockedBelowItsChapter) {
    const int open = Define("quick_offline_open_chapter");
    ASSERT_GE(open, 2) << "the content locks the quick claim at first";
    for (int maxChapter : {open - 1, open}) {
        SCOPED_TRACE(maxChapter);
        User().SetMaxChapter(maxChapter);
        Frames(1);
        Popup_Offline_Quick* quick = OpenQuick(Open());
        ASSERT_TRUE(quick);
        const bool locked = maxChapter < open;
        EXPECT_EQ(quick->lbLock->gameObject()->activeSelf(), locked);
        EXPECT_EQ(quick->btnGet->gameObject()->activeSelf(), !locked);
        EXPECT_EQ(quick->btnAds->gameObject()->activeSelf(), !locked);
        EXPECT_EQ(Cells(quick->listItem), CellsOf(Quick(maxChapter)));
        CloseAll();
    }
}

// The ad claim against a steerable ad network: a failed ad grants nothing and lifts the touch block; a tap
// while the ad is out asks for no second ad; a paid ad grants once, marks the day's ad claim and hides the
// button; neither needs energy nor a count left.
TEST_F(OfflineRewardTest, AdClaimPaysOnlyOnSuccessAndOnlyOnce) {
    User().SetMaxChapter(Define("quick_offline_open_chapter"));
    User().SetGoods(E_GOODS::ENERGY, 0);
    User().SetOfflineFastCount(Define("quick_offline_cnt"));
    // Ads as a release build sees them.
    ServiceSetup setup = ServiceSetup::Current();
    setup.developmentBuild = false;
    ServiceSetup::Install(setup);
    GameObject::Destroy(GameObject::Find("AdsManager"));
    Frames(1);
    auto owned = std::make_unique<platform::ScriptedAdNetwork>();
    platform::ScriptedAdNetwork& network = *owned;
    network.ScriptLoads(platform::AdKind::Rewarded, {false});
    Orvel_Ads::InitAdsWith(std::move(owned));
    Frames(2);

    Popup_Offline_Quick* quick = OpenQuick(Open());
    ASSERT_TRUE(quick);
    ASSERT_TRUE(quick->btnAds->gameObject()->activeSelf());
    engine::GameObject* content = quick->btnAds->gameObject()->GetChild(0);
    EXPECT_EQ(content->transform().localPosition().x, 37.0f);
    EXPECT_TRUE(content->GetChild(0)->activeSelf()) << "the ad mark shows";
    const Holdings before = Hold();
    enum class Ending { NoAdLoaded, ClosedWithoutReward };
    for (Ending ending : {Ending::NoAdLoaded, Ending::ClosedWithoutReward}) {
        SCOPED_TRACE(static_cast<int>(ending));
        if (ending == Ending::ClosedWithoutReward) Frames(200);  // the retried load fills
        Tap(quick->btnAds->gameObject());
        Frames(1);
        if (ending == Ending::ClosedWithoutReward) {
            ASSERT_TRUE(network.IsShowing());
            EXPECT_TRUE(Pm().objTouchBlock->activeSelf());
            network.Close();
        }
        Frames(3);
        EXPECT_FALSE(Pm().objTouchBlock->activeSelf()) << "the touch block is lifted";
        EXPECT_EQ(Hold().gold, before.gold);
        EXPECT_FALSE(User().IsOfflineFastAds());
        EXPECT_EQ(Pm().FindPopup<Popup_Offline_Quick>(), quick);
        EXPECT_TRUE(quick->btnAds->gameObject()->activeSelf()) << "the ad claim stays available";
    }
    Frames(10);  // the next ad loads after the close
    Tap(quick->btnAds->gameObject());
    Frames(1);
    ASSERT_TRUE(network.IsShowing());
    quick->OnClick_Ads();  // a second tap while the ad is out
    EXPECT_EQ(network.ShowCount(platform::AdKind::Rewarded), 2);
    EXPECT_TRUE(Pm().objTouchBlock->activeSelf()) << "the ad on screen keeps its touch block";
    network.GrantReward();
    network.Close();
    Frames(3);
    const Worth want = Quick(User().GetMaxChapter());
    EXPECT_EQ(Hold().gold - before.gold, want.gold);
    EXPECT_EQ(Hold().items - before.items, static_cast<size_t>(want.draws));
    EXPECT_EQ(Hold().energy, 0);
    EXPECT_EQ(User().GetOfflineFastCount(), Define("quick_offline_cnt")) << "the ad claim leaves the count";
    EXPECT_TRUE(User().IsOfflineFastAds());
    EXPECT_TRUE(Saved("Save_OfflineData").value("isOfflineFastAds", false));
    EXPECT_FALSE(Pm().objTouchBlock->activeSelf());
    EXPECT_FALSE(Pm().FindPopup<Popup_Offline_Quick>());
    EXPECT_EQ(Events("ads_offline_quick").size(), 1u);
    CloseAll();

    quick = OpenQuick(Open());
    ASSERT_TRUE(quick);
    EXPECT_FALSE(quick->btnAds->gameObject()->activeSelf()) << "one ad claim a day";
    const int64_t gold = Hold().gold;
    quick->OnClick_Ads();
    Frames(3);
    EXPECT_EQ(Hold().gold, gold);
    EXPECT_EQ(network.ShowCount(platform::AdKind::Rewarded), 2);
    CloseAll();
    GameObject::Destroy(GameObject::Find("AdsManager"));
    Frames(1);
}

// With ads removed, the ad button drops its mark and centres its text; the claim is granted at once.
TEST_F(OfflineRewardTest, RemovedAdsCentreTheAdButton) {
    User().SetMaxChapter(Define("quick_offline_open_chapter"));
    Frames(1);
    nlohmann::json wallet = Saved("Save_GoodsData");
    wallet["isRemoveAds"] = true;
    engine::Prefs::SetString("Save_GoodsData", wallet.dump());
    ASSERT_NO_FATAL_FAILURE(Away(0));
    ASSERT_TRUE(User().IsRemoveAds());
    Popup_Offline_Quick* quick = OpenQuick(Open());
    ASSERT_TRUE(quick);
    engine::GameObject* content = quick->btnAds->gameObject()->GetChild(0);
    EXPECT_EQ(content->transform().localPosition().x, 0.0f);
    EXPECT_EQ(content->transform().localPosition().y, 7.0f);
    EXPECT_FALSE(content->GetChild(0)->activeSelf());
    const int64_t gold = Hold().gold;
    Tap(quick->btnAds->gameObject());
    Frames(2);
    EXPECT_EQ(Hold().gold - gold, Quick(User().GetMaxChapter()).gold);
    EXPECT_TRUE(User().IsOfflineFastAds());
}

}  // namespace
