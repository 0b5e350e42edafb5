#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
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
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Group_Box.h"
#include "lobby/Group_ChapterPack.h"
#include "lobby/Group_DailyShop.h"
#include "lobby/Group_Gem.h"
#include "lobby/Group_Gold.h"
#include "lobby/Group_LimitedDraw.h"
#include "lobby/Item_BoxShop.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "lobby/Lobby_ShopInfo.h"
#include "popups/MetaPopups.h"
#include "popups/Popup_BoxOpen.h"
#include "profile/GameManager.h"
#include "profile/Save_AchieveData.h"
#include "profile/Save_EquipData.h"
#include "profile/Save_ShopData.h"
#include "profile/Save_UserData.h"
#include "profile/SavedRecord.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"
#include "support/RunPilot.h"
#include "support/ShopScroll.h"

namespace {

using engine::GameObject;

using testing_support::RecordingStore;

// The box openings and odds the shop asks the popups for.
class ShopPopupsProbe : public LobbyPopups {
  public:
    struct Opening {
        int boxIdx;
        std::vector<RewardData> items;
    };
    void ShowPopup_BoxOpen(int boxIdx, const std::vector<RewardData>& datas) override {
        openings.push_back({boxIdx, datas});
    }
    void ShowPopup_RatioInfo(int boxIdx) override { ratios.push_back(boxIdx); }
    void ShowPopup_SpecialEquipInfo() override { ++specialInfo; }
    std::vector<Opening> openings;
    std::vector<int> ratios;
    int specialInfo = 0;
};

const std::string kBar = "Canvas/Lobby/BottomBar/";

// The real game started a second time on a played profile, in the lobby, with the shop tab open. Every frame
// is committed the way the game's frame loop commits it.
class ShopTabTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        DrawOnlyScreenshots();
        rec = RecordingStore::Install();
        game = StartInLobby();
        ASSERT_TRUE(game);
        pm = PopupManager::Instance();
        lobby = Find("Canvas/Lobby")->GetComponent<Lobby>();
        ASSERT_TRUE(lobby && lobby->lobby_shop);
        shop = lobby->lobby_shop.Get();
        LobbyPopups::Install(&popups);
        UserData& user = UserData::Instance();
        user.SetLevel(2);
        user.SetExp(1);  // past the first run: the tab is open
        for (E_GOODS g : {E_GOODS::GEM, E_GOODS::SILVER_KEY, E_GOODS::GOLD_KEY}) user.SetGoods(g, 0);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
    }
    void TearDown() override {
        LobbyPopups::Install(nullptr);
        GameSceneTest::TearDown();
    }

    static void Step(double dt = 1.0 / 60.0) {
        engine::Runtime::Frame(dt);
        engine::Prefs::Flush();
    }
    // Leaves the tab and comes back, which redraws it the way a player sees it anew.
    void OpenTab() {
        if (lobby->bottomUI->selectMenu == BottomUI::E_MENU::SHOP) TapPath(kBar + "Btn_Battle");
        TapPath(kBar + "Btn_Shop");
        ASSERT_EQ(lobby->bottomUI->selectMenu, BottomUI::E_MENU::SHOP);
        ASSERT_TRUE(shop->group_Box && shop->group_SpecialEquip);
        ASSERT_EQ(shop->group_Box->listBox.size(), 3u);
        Step();
    }
    // Scrolls the list until `o` sits in the middle of the view, then touches it, committing each frame.
    void Touch(GameObject* o) {
        ASSERT_TRUE(o && o->activeInHierarchy());
        testing_support::ScrollIntoView(*shop->scroll, o);
        Step();
        const engine::Vec2 at = testing_support::ScreenCentre(o);
        engine::Input::Instance().InjectPointerDown(at);
        Step();
        engine::Input::Instance().InjectPointerUp(at);
        Step();
        Step();
    }
    Item_BoxShop& Card(int row) const { return *shop->group_Box->listBox[static_cast<size_t>(row - 201)]; }
    Group_SpecialEquip& Special() const { return *shop->group_SpecialEquip; }
    void Buy(int row) { Touch(Card(row).btn_Buy->gameObject()); }
    void Free(int row) { Touch(Card(row).btn_Ads->gameObject()); }
    // The toast's text after `act`, or "" when none was shown.
    std::string ToastAfter(const std::function<void()>& act) {
        Popup_Toast* toast = pm->popup_toast.Get();
        toast->lbText->SetText("");
        toast->gameObject()->SetActive(false);
        act();
        return toast->gameObject()->activeInHierarchy() ? toast->lbText->text() : "";
    }
    // A record as the store holds it, read the way a new process would read it.
    template <class T>
    static T Saved() {
        const std::string text = GameManager::LoadPreference(T::Key);
        if (text.empty()) return T{};  // never written: a new process starts from the defaults
        std::string error;
        std::optional<T> r = SavedRecord::FromText<T>(text, error);
        EXPECT_TRUE(r) << T::Key << ": " << error;
        return r ? *r : T{};
    }
    static int64_t SavedGoods(E_GOODS g) { return Saved<Save_UserData>().goods.Get(static_cast<int>(g), 0); }
    static size_t SavedInven() { return Saved<Save_EquipData>().list_InvenData.size(); }
    static Save_ShopData SavedShop() { return Saved<Save_ShopData>(); }
    static int64_t SavedAchieve(E_ACHIEVE a) {
        return Saved<Save_AchieveData>().achieveData.Get(static_cast<int>(a), AchieveData{}).GetValue();
    }
    static const std::string& Local(const char* key) { return LocalizationManager::Instance().GetLocal(key); }
    static int64_t Goods(E_GOODS g) { return UserData::Instance().GetGoods(g); }
    static int Price(int row) { return TableManager::Data_Shop.GetInfo(row)->GetPriceValue(); }
    // Whether the commits since `from` hold every one of `keys` together in one commit, and no other commit
    // holds any of them.
    bool OneCommit(size_t from, const std::vector<std::string>& keys) const {
        size_t with = 0;
        for (size_t i = from; i < rec->commits.size(); ++i) {
            size_t n = 0;
            for (const std::string& k : keys) n += rec->commits[i].count(k);
            if (n == 0) continue;
            if (n != keys.size()) return false;
            ++with;
        }
        return with == 1;
    }
    // The card's price as the player reads it: the key count while keys pay, else the gems.
    static std::string PriceShown(const Item_BoxShop& c) {
        if (c.objItemPrice->activeSelf()) return "keys " + c.lbItemPrice->text();
        return "gems " + c.lbGemPrice->text();
    }
    static bool IsElite(const RewardData& r) {
        for (const TableInfo::BoxInfo& row : TableManager::Data_Box.GetInfoList(Table_Box::EliteBox))
            if (row.GetRewardData().GetIdx() == r.GetIdx() && row.GetRewardData().GetGrade() == 4 &&
                r.GetGrade() == 4)
                return true;
        return false;
    }
    static bool IsSGrade(const RewardData& r) { return r.GetIdx() > 10000 && r.GetGrade() == 4; }

    RecordingStore* rec = nullptr;
    ShopPopupsProbe popups;
    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
    Lobby_ShopInfo* shop = nullptr;
};

// Each kind of key box bought by taps until its countdown pays: keys go first, gems cover missing keys, the
// gold-key box's tenth holds an elite item and restarts the countdown, and after every box the card, the
// profile and the stored records say the same. Each box pays, counts and grants in one commit.
TEST_F(ShopTabTest, EveryKindOfBoxPaysItsCountdownAndTheRecordsAgreeWithTheScreen) {
    engine::Random::Seed(11);
    UserData& user = UserData::Instance();
    user.SetGoods(E_GOODS::GEM, Price(201) + Price(203));
    user.SetGoods(E_GOODS::SILVER_KEY, 1);
    user.SetGoods(E_GOODS::GOLD_KEY, 9);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    EXPECT_EQ(PriceShown(Card(201)), "keys 1 / 1");
    EXPECT_EQ(PriceShown(Card(202)), "keys 9 / 1");
    EXPECT_EQ(PriceShown(Card(203)), "gems x " + std::to_string(Price(203))) << "9 keys do not cover ten boxes";
    EXPECT_EQ(Card(202).lbDesc2->text(), Format::Apply(Local("str_box_desc_3"), 10));

    struct Step {
        int row;
        std::string shownAfter;  // the card's price after the box
        int64_t gems, silver, gold;
        size_t items;
    };
    // The silver box with its one key, then with gems; the ten-box with gems leaving the 9 gold keys.
    const std::vector<Step> steps = {
        {201, "gems x " + std::to_string(Price(201)), Price(201) + Price(203), 0, 9, 1},
        {201, "gems x " + std::to_string(Price(201)), Price(203), 0, 9, 1},
        {203, "gems x " + std::to_string(Price(203)), 0, 0, 9, 10},
    };
    int64_t normal = 0, epic = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("row " + std::to_string(s.row) + " until " + std::to_string(s.gems) + " gems");
        const size_t inven = user.EquipData().GetInvenList().size(), commits = rec->commits.size();
        const size_t opened = popups.openings.size();
        Buy(s.row);
        ASSERT_EQ(popups.openings.size(), opened + 1);
        const ShopPopupsProbe::Opening& o = popups.openings.back();
        EXPECT_EQ(o.boxIdx, s.row);
        EXPECT_EQ(o.items.size(), s.items) << "a paid box gives every item it promises";
        if (s.row == 203) {
            EXPECT_TRUE(IsElite(o.items.front())) << "the ten-box holds one elite item";
        }
        (s.row == 201 ? normal : epic) += s.items;
        EXPECT_EQ(PriceShown(Card(s.row)), s.shownAfter);
        EXPECT_EQ(Goods(E_GOODS::GEM), s.gems);
        EXPECT_EQ(Goods(E_GOODS::SILVER_KEY), s.silver);
        EXPECT_EQ(Goods(E_GOODS::GOLD_KEY), s.gold);
        EXPECT_EQ(SavedGoods(E_GOODS::GEM), s.gems);
        EXPECT_EQ(SavedGoods(E_GOODS::SILVER_KEY), s.silver);
        EXPECT_EQ(SavedGoods(E_GOODS::GOLD_KEY), s.gold);
        EXPECT_EQ(SavedInven(), inven + s.items);
        EXPECT_EQ(SavedAchieve(E_ACHIEVE::BOX_OPEN_NORMAL), normal);
        EXPECT_EQ(SavedAchieve(E_ACHIEVE::BOX_OPEN_EPIC), epic);
        EXPECT_TRUE(OneCommit(commits, {"Save_GoodsData", "Save_EquipData", "Save_AchieveData"}));
    }

    // Ten gold-key boxes one by one from a countdown of 10: the tenth holds the elite item.
    user.SetGoods(E_GOODS::GOLD_KEY, 10);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("gold-key box " + std::to_string(n));
        const size_t commits = rec->commits.size();
        Buy(202);
        ASSERT_FALSE(popups.openings.empty());
        const ShopPopupsProbe::Opening& o = popups.openings.back();
        EXPECT_EQ(o.boxIdx, 202);
        ASSERT_EQ(o.items.size(), 1u);
        const int count = n == 10 ? 10 : 10 - n;
        EXPECT_EQ(user.ShopData().GetBoxEliteCount(), count);
        EXPECT_EQ(SavedShop().boxEliteCount, count);
        EXPECT_EQ(Card(202).lbDesc2->text(), Format::Apply(Local("str_box_desc_3"), count));
        if (n == 10) {
            EXPECT_TRUE(IsElite(o.items.front()));
        }
        EXPECT_EQ(SavedGoods(E_GOODS::GOLD_KEY), 10 - n);
        EXPECT_EQ(PriceShown(Card(202)), n == 10 ? "gems x " + std::to_string(Price(202))
                                                 : "keys " + std::to_string(10 - n) + " / 1");
        EXPECT_TRUE(OneCommit(commits, {"Save_GoodsData", "Save_EquipData", "Save_ShopData", "Save_AchieveData"}));
    }
    EXPECT_EQ(SavedAchieve(E_ACHIEVE::BOX_OPEN_EPIC), epic + 10);
}

// The free boxes after an ad: an item each, no elite countdown used, then the button goes and the card counts
// the configured cool-down down; once the game clock passes it the button is back.
TEST_F(ShopTabTest, FreeBoxesStartTheirCoolDownAndComeBackAfterIt) {
    UserData& user = UserData::Instance();
    for (int row : {201, 202}) {
        SCOPED_TRACE("row " + std::to_string(row));
        const int box = row == 201 ? UserShopData::kBoxAds1 : UserShopData::kBoxAds2;
        const int hours = TableManager::GetDefineValueInt(row == 201 ? "ads_shop_box1_cooltime"
                                                                     : "ads_shop_box2_cooltime");
        Item_BoxShop& card = Card(row);
        ASSERT_TRUE(card.btn_Ads->gameObject()->activeInHierarchy()) << "a fresh profile has its free boxes";
        EXPECT_FALSE(card.lbTimer->gameObject()->activeSelf());
        EXPECT_EQ(card.objLayout->transform().localPosition().x, -17.0f);
        const size_t inven = user.EquipData().GetInvenList().size(), commits = rec->commits.size();
        Free(row);
        ASSERT_FALSE(popups.openings.empty());
        EXPECT_EQ(popups.openings.back().boxIdx, row);
        EXPECT_EQ(popups.openings.back().items.size(), 1u);
        EXPECT_EQ(SavedInven(), inven + 1);
        EXPECT_EQ(user.ShopData().GetBoxEliteCount(), 10) << "a free box never touches the elite countdown";
        EXPECT_EQ(Goods(E_GOODS::GEM), 0);
        EXPECT_FALSE(pm->objTouchBlock->activeSelf());
        EXPECT_TRUE(OneCommit(commits, {"Save_ShopData", "Save_EquipData", "Save_AchieveData"}));
        EXPECT_FALSE(card.btn_Ads->gameObject()->activeInHierarchy());
        EXPECT_EQ(card.objLayout->transform().localPosition().x, 0.0f);
        ASSERT_TRUE(card.lbTimer->gameObject()->activeSelf());
        const int64_t left = user.ShopData().GetRemainTime(box);
        EXPECT_GT(left, hours * 3600 - 5);
        EXPECT_LE(left, hours * 3600);
        EXPECT_EQ(card.lbTimer->text(),
                  Format::Apply(Local("str_shop_box_freetime"), GameUtil::ConvertRemainTime(left)));
        // A second tap of the holder's button (were it reached) grants nothing during the cool-down.
        const size_t opened = popups.openings.size();
        card.OnClick_Ads();
        EXPECT_EQ(popups.openings.size(), opened);
    }
    // The countdown follows the game clock once a second; past it the free boxes are offered again.
    user.SetGameTime(user.GetGameTime().AddSeconds(3600));
    for (int i = 0; i < 70; ++i) Step();
    EXPECT_EQ(Card(202).lbTimer->text(),
              Format::Apply(Local("str_shop_box_freetime"),
                            GameUtil::ConvertRemainTime(user.ShopData().GetRemainTime(UserShopData::kBoxAds2))));
    user.SetGameTime(user.GetGameTime().AddSeconds(24 * 3600));
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    for (int row : {201, 202}) {
        EXPECT_TRUE(Card(row).btn_Ads->gameObject()->activeInHierarchy()) << row;
        EXPECT_FALSE(Card(row).lbTimer->gameObject()->activeSelf()) << row;
    }
    EXPECT_FALSE(Card(203).btn_Ads->gameObject()->activeInHierarchy()) << "the ten-box has no free box";
}

// One and ten special draws by taps: the gems, both countdowns and the items agree on screen, in the profile
// and in the records; the fiftieth single draw holds an S-grade item and leaves the elite countdown alone; a
// ten-draw always holds an elite item and carries the S-grade overshoot.
TEST_F(ShopTabTest, SpecialDrawsCountDownToTheirEliteAndSGradeItems) {
    engine::Random::Seed(5);
    UserData& user = UserData::Instance();
    UserShopData& shopData = user.ShopData();
    Group_SpecialEquip& sp = Special();
    ASSERT_TRUE(sp.gameObject()->activeInHierarchy()) << "the offer runs";
    EXPECT_EQ(sp.lbPrice_1->text(), "x " + std::to_string(Price(204)));
    EXPECT_EQ(sp.lbPrice_10->text(), "x " + std::to_string(Price(205)));
    EXPECT_EQ(sp.lbTimer->text(),
              Format::Apply(Local("str_popup_sevenday_remaintime"),
                            GameUtil::ConvertTimeToSymbol(static_cast<int>(shopData.GetSpecial_RemainTime()), true,
                                                          false)));

    struct Draw {
        const char* name;
        int sCount, eliteCount;  // before
        bool ten;
        int sAfter, eliteAfter;
        bool sGrade, elite;
    };
    const std::vector<Draw> draws = {
        {"a plain single draw", 50, 10, false, 49, 9, false, false},
        {"the tenth single draw", 49, 1, false, 48, 10, false, true},
        {"the fiftieth single draw", 1, 1, false, 50, 1, true, false},
        {"a ten-draw", 48, 10, true, 38, 10, false, true},
        {"a ten-draw past the S-grade count", 5, 3, true, 45, 3, true, true},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.name);
        shopData.SetSpecialCount(d.sCount);
        shopData.SetSpecial_EliteCount(d.eliteCount);
        const int price = Price(d.ten ? 205 : 204);
        user.SetGoods(E_GOODS::GEM, price);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
        const size_t inven = user.EquipData().GetInvenList().size(), commits = rec->commits.size();
        const size_t opened = popups.openings.size();
        Touch((d.ten ? sp.lbPrice_10 : sp.lbPrice_1)->gameObject()->parent()->parent());
        ASSERT_EQ(popups.openings.size(), opened + 1);
        const ShopPopupsProbe::Opening& o = popups.openings.back();
        EXPECT_EQ(o.boxIdx, 203) << "the special draw opens with the ten-box's look";
        const size_t n = d.ten ? 10 : 1;
        ASSERT_EQ(o.items.size(), n);
        if (d.sGrade) {
            EXPECT_TRUE(IsSGrade(o.items.front()));
        }
        if (d.elite) {
            EXPECT_TRUE(IsElite(o.items[d.sGrade ? 1 : 0]));
        }
        EXPECT_EQ(Goods(E_GOODS::GEM), 0);
        EXPECT_EQ(SavedGoods(E_GOODS::GEM), 0);
        EXPECT_EQ(SavedInven(), inven + n);
        EXPECT_EQ(shopData.GetSpecialCount(), d.sAfter);
        EXPECT_EQ(shopData.GetSpecial_EliteCount(), d.eliteAfter);
        EXPECT_EQ(SavedShop().boxSpecialCount, d.sAfter);
        EXPECT_EQ(SavedShop().boxSpecial_EliteCount, d.eliteAfter);
        EXPECT_EQ(sp.lbDesc50->text(), Format::Apply(Local("str_special_desc_4"), d.sAfter));
        EXPECT_EQ(sp.lbDesc10->text(), Format::Apply(Local("str_special_desc_3"), d.eliteAfter));
        EXPECT_TRUE(OneCommit(commits, {"Save_GoodsData", "Save_EquipData", "Save_ShopData", "Save_AchieveData"}));
    }

    // The info buttons ask for the special items' card and the special box's odds; a box card for its own.
    Touch(sp.gameObject()->FindPath("Banner/Btn_Equip"));
    EXPECT_EQ(popups.specialInfo, 1);
    Touch(sp.gameObject()->FindPath("Banner/Btn_Ratio"));
    Touch(Card(202).gameObject()->FindPath("Btn_Info"));
    EXPECT_EQ(popups.ratios, (std::vector<int>{103, 102}));

    // Past the offer's date the group hides itself at its next second.
    user.SetGameTime(user.GetGameTime().AddSeconds(shopData.GetSpecial_RemainTime() + 1));
    for (int i = 0; i < 70; ++i) Step();
    EXPECT_FALSE(sp.gameObject()->activeSelf());
}

// Too few gems (with too few keys) refuses with the toast and changes nothing, for every offer; a price type
// other than gems is refused without a toast, logged, and takes nothing either.
TEST_F(ShopTabTest, RefusalsChargeNothing) {
    UserData& user = UserData::Instance();
    struct Case {
        const char* name;
        int row;
        int64_t silver, gold;
    };
    const std::vector<Case> cases = {
        {"silver box, no key", 201, 0, 5},
        {"gold-key box, no key", 202, 5, 0},
        {"ten boxes, nine keys", 203, 5, 9},
        {"one special draw", 204, 5, 5},
        {"ten special draws", 205, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.SetGoods(E_GOODS::GEM, Price(c.row) - 1);
        user.SetGoods(E_GOODS::SILVER_KEY, c.silver);
        user.SetGoods(E_GOODS::GOLD_KEY, c.gold);
        ASSERT_NO_FATAL_FAILURE(OpenTab());
        const std::string before = engine::Prefs::GetString(Save_UserData::Key);
        const size_t inven = SavedInven(), opened = popups.openings.size();
        const int elite = SavedShop().boxEliteCount, special = SavedShop().boxSpecialCount;
        GameObject* button = c.row <= 203 ? Card(c.row).btn_Buy->gameObject()
                                          : (c.row == 204 ? Special().lbPrice_1 : Special().lbPrice_10)
                                                ->gameObject()->parent()->parent();
        EXPECT_EQ(ToastAfter([&] { Touch(button); }), Local("str_toast_needgem"));
        EXPECT_EQ(engine::Prefs::GetString(Save_UserData::Key), before);
        EXPECT_EQ(SavedInven(), inven);
        EXPECT_EQ(SavedShop().boxEliteCount, elite);
        EXPECT_EQ(SavedShop().boxSpecialCount, special);
        EXPECT_EQ(popups.openings.size(), opened);
    }

    // A box row priced in gold: the gems are not taken for it, and no box opens.
    // The table is read-only to the game; the test bends one row and puts it back.
    auto* row = const_cast<TableInfo::ShopInfo*>(TableManager::Data_Shop.GetInfo(201));
    ASSERT_TRUE(row);
    row->priceType = 2;
    std::vector<std::string> errors;
    engine::LogSink old = engine::SetLogSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    user.SetGoods(E_GOODS::GEM, 10'000);
    user.SetGoods(E_GOODS::SILVER_KEY, 0);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    const size_t opened = popups.openings.size(), inven = SavedInven();
    const std::string toast = ToastAfter([&] { Buy(201); });
    engine::SetLogSink(old);
    row->priceType = 0;
    EXPECT_EQ(toast, "");
    EXPECT_EQ(SavedGoods(E_GOODS::GEM), 10'000);
    EXPECT_EQ(SavedInven(), inven);
    EXPECT_EQ(popups.openings.size(), opened);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("price type 2"), std::string::npos) << errors.front();
}

// The list holds the six groups in their order; the top bar's goods buttons and the other callers scroll it
// to a group (its top less 200, kept in range); before the tab is built a focus does nothing; a run
// start destroys the groups and the next visit builds them again.
TEST_F(ShopTabTest, SixGroupsInOrderFocusScrollsToThemAndARunRebuildsThem) {
    const std::vector<engine::Component*> groups = {shop->group_ChapterPack.Get(), shop->group_DailyShop.Get(),
                                                    shop->group_SpecialEquip.Get(), shop->group_Box.Get(),
                                                    shop->group_Gem.Get(), shop->group_Gold.Get()};
    for (size_t i = 0; i < groups.size(); ++i) {
        ASSERT_TRUE(groups[i]) << i;
        EXPECT_EQ(groups[i]->gameObject()->parent(), shop->scroll->content.Get()) << i;
        if (i > 0) {
            EXPECT_GT(groups[i]->gameObject()->GetSiblingIndex(), groups[i - 1]->gameObject()->GetSiblingIndex())
                << i;
        }
    }
    engine::Transform& content = shop->scroll->content->transform();
    const float m = content.size().y - shop->scroll->transform().size().y;
    ASSERT_GT(m, 0.0f);
    const auto expected = [m](const engine::Component* g) {
        const engine::Transform& tr = g->transform();
        const float top = std::fabs(tr.anchoredPosition().y) - tr.size().y * (1 - tr.pivot().y);
        const float t = top - 200;
        return t < 0 ? 0.0f : std::min(t, m);
    };
    const auto settle = [] {
        for (int i = 0; i < 30; ++i) Step();
    };
    // The goods buttons switch to the shop and scroll to their group.
    TapPath(kBar + "Btn_Battle");
    TapPath("Canvas/Lobby/TopBar/Gold");
    settle();
    EXPECT_EQ(lobby->bottomUI->selectMenu, BottomUI::E_MENU::SHOP);
    EXPECT_NEAR(content.anchoredPosition().y, expected(shop->group_Gold.Get()), 0.5f);
    EXPECT_NEAR(content.anchoredPosition().y, m, 0.5f) << "the last group scrolls to the end";
    TapPath("Canvas/Lobby/TopBar/Gem");
    settle();
    EXPECT_NEAR(content.anchoredPosition().y, expected(shop->group_Gem.Get()), 0.5f);
    // The player sees the group begin: its top edge sits inside the view, below the view's top.
    const float top = testing_support::WorldY(*shop->group_Gem->gameObject(), 1);
    EXPECT_LT(top, testing_support::WorldY(*shop->scroll->gameObject(), 1));
    EXPECT_GT(top, testing_support::WorldY(*shop->scroll->gameObject(), 0));
    shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::BOX);
    settle();
    EXPECT_NEAR(content.anchoredPosition().y, expected(shop->group_Box.Get()), 0.5f);
    EXPECT_GT(content.anchoredPosition().y, 0.0f);
    shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::PACK);
    settle();
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.5f);

    // Before a run the groups go; a focus then does nothing until the tab is built again.
    lobby->RemoveData();
    Step();
    EXPECT_FALSE(shop->group_DailyShop || shop->group_Box || shop->group_Gold);
    EXPECT_EQ(shop->scroll->content->childCount(), 1) << "only the title is left";
    shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::GOLD);
    settle();
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    EXPECT_TRUE(shop->group_ChapterPack && shop->group_DailyShop && shop->group_Gem && shop->group_Gold);
    EXPECT_EQ(Card(201).shopInfo, TableManager::Data_Shop.GetInfo(201));
}

// With the game's own popups, a bought box opens on exactly the items the inventory received.
TEST_F(ShopTabTest, ABoughtBoxOpensOnTheItemsItGranted) {
    MetaPopups::Install();
    UserData& user = UserData::Instance();
    user.SetGoods(E_GOODS::GOLD_KEY, 10);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    const size_t before = user.EquipData().GetInvenList().size();
    Buy(203);
    Popup_BoxOpen* box = pm->FindPopup<Popup_BoxOpen>();
    ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->boxIdx, 203);
    const auto& inven = user.EquipData().GetInvenList();
    ASSERT_EQ(inven.size(), before + 10);
    ASSERT_EQ(box->rDatas.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(box->rDatas[i].GetIdx(), inven[before + i]->GetIdx()) << i;
        EXPECT_EQ(box->rDatas[i].GetGrade(), inven[before + i]->GetGrade()) << i;
        EXPECT_EQ(inven[before + i]->GetLevel(), 1) << i;
    }
}

}  // namespace
