/*
 * Plays the gem pass and the one-time first reward through the running lobby: buttons are tapped,
 * then goods, claim marks, visible widgets and saved commits are compared with values read just
 * before. The fixture starts the lobby on a recording store and adds a per-frame commit system, so
 * a claim can be checked for what it wrote together as well as for what it paid. Tests set the
 * player's level or edit the saved shop record first, then open the popup, because its rows are
 * checked against that state. A relaunch replaces live objects, so popups and the manager are
 * looked up again after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/effects/EffectManager.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/HudUI.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_BattleInfo.h"
#include "lobby/Lobby_ShopInfo.h"
#include "popups/Item_Pass.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_First_Reward.h"
#include "popups/Popup_GemPass.h"
#include "popups/Popup_Reward.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"

namespace {

using testing_support::FrameCommit;
using testing_support::RecordingStore;

const std::string kSide = "Canvas/Lobby/Panels/Panel_Battle/Side_Right/";

// The real lobby on a recording store whose commits land each frame, as the game's frame loop lands them.
class GemPassTest : public testing_support::GameSceneTest {
  protected:
    // The store is installed before the lobby starts, so the start already runs on it. A failed
    // ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        GameSceneTest::SetUp();
        rec = RecordingStore::Install();
        ASSERT_TRUE(StartInLobby());
        DrawOnlyScreenshots();
        engine::Runtime::AddSystem(&commit);
    }
    void TearDown() override {
        // The runtime was given the address of a fixture member, so it must let go of it before
        // the fixture is destroyed.
        engine::Runtime::RemoveSystem(&commit);
        GameSceneTest::TearDown();
    }
    static UserData& User() { return UserData::Instance(); }
    static int64_t Goods(E_GOODS g) { return User().GetGoods(g); }
    // Looked up afresh on each call, so it also finds the lobby that a relaunch creates. The
    // result is dereferenced unchecked, so a lobby must exist.
    static Lobby& TheLobby() { return *Lobby::Find(); }
    static bool GemPassDot() { return TheLobby().lobby_battle->obj_GemPass_Dot->activeSelf(); }

    // Edits the saved shop record the way a restored or edited profile would carry it, then starts again.
    void EditShopRecordAndRelaunch(const std::function<void(nlohmann::json&)>& edit) {
        // Flushing comes first so that the JSON read next holds the latest state. The edited
        // record must then be stored before the relaunch, which loads it. A failed ASSERT leaves
        // this helper alone, and the calling test carries on.
        engine::Prefs::Flush();
        nlohmann::json j = testing_support::Saved("Save_ShopData");
        ASSERT_TRUE(j.is_object());
        edit(j);
        engine::Prefs::SetString("Save_ShopData", j.dump());
        ASSERT_TRUE(Relaunch());
    }

    // Opens the gem pass from the battle tab's button.
    Popup_GemPass& OpenGemPass() {
        TapPath(kSide + "Btn_GemPass");
        Frames(2);
        // The check is an EXPECT because ASSERT macros return without a value and so can't be used
        // in a function that returns a reference.
        Popup_GemPass* p = PopupManager::Instance()->FindPopup<Popup_GemPass>();
        EXPECT_TRUE(p);
        return *p;
    }
    // Scrolls the row into view and taps its cell of `column`.
    static void TapCell(Popup_GemPass& pass, size_t row, int column) {
        engine::GameObject* content = pass.scroll->content.Get();
        const float viewH = pass.scroll->gameObject()->transform().rect().height;
        // The offset is clamped to the scrollable range. With content 1000 high and a view of 600,
        // maxY is 400, so a row starting at 500 scrolls to 400. Content shorter than the view
        // gives 0 and doesn't move.
        const float maxY = std::max(0.0f, content->transform().rect().height - viewH);
        content->transform().SetAnchoredPosition(
            {0, std::min(maxY, static_cast<float>(row) * Popup_GemPass::kRowHeight)});
        // Leftover scroll motion would shift the content during the next frame and the tap could
        // miss its cell. The frame after it lets the new position take effect before the tap.
        pass.scroll->StopMovement();
        Frames(1);
        Tap(pass.listPass[row]->listItem[static_cast<size_t>(column)]->gameObject());
    }
    // What one row's claim wrote: the commits since `from` that carried the shop record.
    std::vector<std::set<std::string>> ShopCommitsSince(size_t from) const {
        // Take `from` from rec->commits.size() before the action. Each returned set holds the keys
        // of one commit, so two keys in the same set were written together, while two separate
        // saves give two entries.
        std::vector<std::set<std::string>> out;
        for (size_t i = from; i < rec->commits.size(); ++i)
            if (rec->commits[i].count("Save_ShopData")) out.push_back(rec->commits[i]);
        return out;
    }
    int FlyingIcons(const std::string& sprite) const {
        int n = 0;
        // Pooled images stay in the list after their flight, so inactive ones must be skipped. The
        // whole condition adds 0 or 1, and an empty name counts active images whatever their
        // sprite.
        for (const auto& img : EffectManager::Instance()->list_ImagePool)
            n += img && img->gameObject()->activeSelf() && img->sprite && (sprite.empty() || img->sprite->name == sprite);
        return n;
    }

    RecordingStore* rec = nullptr;
    FrameCommit commit;
};

// Converts through decimal text. std::stoll throws if the number doesn't fit, so this suits table
// amounts within 64 bits.
int64_t Amount(const RewardData& r) {
    return std::stoll(r.GetValue().ToString());
}

// A player of level 5 claims each reached free reward once, in one commit with its mark; the rows above
// stay grey and refuse, and so do the pass columns without their flags. The column backgrounds cover the
// reached rows, and the claims survive a restart.
TEST_F(GemPassTest, FreeClaimsPayOnceAtTheirLevelsAndEverythingElseStaysLocked) {
    // Being a const int with a constant value, it can be used in the lambda below without a
    // capture; a value computed at run time would need one.
    const int level = 5;
    User().SetLevel(level);
    // The level was set directly, so the battle tab is refreshed by hand before its mark is read.
    TheLobby().lobby_battle->SetInfo();
    EXPECT_TRUE(GemPassDot()) << "reached free rewards light the battle tab's mark";
    Popup_GemPass& pass = OpenGemPass();
    const auto& rows = TableManager::Data_GemPass.GetInfos();
    ASSERT_EQ(pass.listPass.size(), rows.size());
    // The count doubles as the index of the first locked row, which relies on the table being
    // sorted by rising level. The two asserts guarantee at least one reached and one locked row,
    // so both outcomes are tested.
    const auto reachedRows = std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.GetLevel() <= level; });
    ASSERT_GT(reachedRows, 0);
    ASSERT_LT(static_cast<size_t>(reachedRows), rows.size());
    // With 3 reached rows the coloured backgrounds are 3 row heights tall, the grey one takes the
    // remaining rows, and the line sits 3 row heights below the top, hence its negative y.
    const float reached = static_cast<float>(reachedRows) * Popup_GemPass::kRowHeight;
    for (engine::Image* bg : {pass.spScroll_BG_1.Get(), pass.spScroll_BG_2.Get(), pass.spScroll_BG_3.Get()})
        EXPECT_FLOAT_EQ(bg->transform().sizeDelta().y, reached);
    EXPECT_FLOAT_EQ(pass.spScroll_BG_Gray->transform().sizeDelta().y,
                    static_cast<float>(rows.size()) * Popup_GemPass::kRowHeight - reached);
    EXPECT_FLOAT_EQ(pass.spScroll_Line->transform().anchoredPosition().y, -reached);
    EXPECT_TRUE(pass.spLock_1->gameObject()->activeSelf() && pass.spLock_2->gameObject()->activeSelf());

    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row of level " + std::to_string(rows[i].GetLevel()));
        const bool isReached = rows[i].GetLevel() <= level;
        Item_Pass& row = *pass.listPass[i];
        EXPECT_EQ(row.spLine_Gauge->gameObject()->activeSelf(), isReached);
        EXPECT_EQ(row.spLevelBG->greyscale, !isReached);
        EXPECT_EQ(row.list_Reddot[0]->gameObject()->activeSelf(), isReached);
        EXPECT_FALSE(row.list_Reddot[1]->gameObject()->activeSelf() || row.list_Reddot[2]->gameObject()->activeSelf());
        // With 3 reached rows, indexes 0 to 2 are claimed, index 3 is tapped and must refuse, and
        // from 4 on the appearance checks above are enough.
        if (i > static_cast<size_t>(reachedRows)) continue;  // one row past the reached ones is tapped too

        const RewardData& free = rows[i].GetRewardData(0);
        const auto goods = static_cast<E_GOODS>(free.GetIdx());
        const int64_t before = Goods(goods);
        // The sum of gems and gold is expected to rise by exactly the free amount, so this holds
        // while the reached free rewards are gems or gold. From 100 gems and 200 gold, a free 10
        // gems must give 310; a pass column paying either would push it higher.
        const int64_t gems = Goods(E_GOODS::GEM), gold = Goods(E_GOODS::GOLD);
        const size_t from = rec->commits.size();
        for (int column : {1, 2, 0, 0}) TapCell(pass, i, column);  // the passes, then the free one twice
        // TapCell runs its frame before tapping, so the last tap needs one more for its write to
        // land.
        Frames(1);
        EXPECT_EQ(Goods(goods), before + (isReached ? Amount(free) : 0)) << "paid once, or not at all";
        EXPECT_EQ(Goods(E_GOODS::GEM) + Goods(E_GOODS::GOLD), gems + gold + (isReached ? Amount(free) : 0))
            << "the pass columns paid nothing";
        EXPECT_EQ(User().ShopData().IsGemPass_Get("FREE", rows[i].GetLevel()), isReached);
        EXPECT_FALSE(User().ShopData().IsGemPass_Get("GEM_PASS_1", rows[i].GetLevel()));
        EXPECT_FALSE(User().ShopData().IsGemPass_Get("GEM_PASS_2", rows[i].GetLevel()));
        const auto commits = ShopCommitsSince(from);
        // Four taps on a reached row must leave one shop commit: the refused pass taps and the
        // repeated free tap may not write the record.
        ASSERT_EQ(commits.size(), isReached ? 1u : 0u);
        if (isReached) {
            EXPECT_TRUE(commits[0].count("Save_GoodsData")) << "the mark and the grant land together";
        }
        EXPECT_EQ(row.listGet[0]->gameObject()->activeSelf(), isReached);
        // Off in both cases: a reached row has just been claimed, and a locked row never had it
        // on.
        EXPECT_FALSE(row.list_Reddot[0]->gameObject()->activeSelf());
        EXPECT_EQ(pass.hudUI->lbGoods[0]->text(), std::to_string(Goods(E_GOODS::GEM))) << "the popup's own bar";
    }
    EXPECT_FALSE(GemPassDot()) << "nothing left to claim";

    ASSERT_TRUE(Relaunch());
    // Read after the relaunch, so the comparison covers just the tap that follows.
    const int64_t gems = Goods(E_GOODS::GEM), gold = Goods(E_GOODS::GOLD);
    Popup_GemPass& again = OpenGemPass();
    EXPECT_TRUE(again.listPass[0]->listGet[0]->gameObject()->activeSelf()) << "claimed after a restart";
    TapCell(again, 0, 0);
    EXPECT_EQ(Goods(E_GOODS::GEM) + Goods(E_GOODS::GOLD), gems + gold);
}

// A level reached while the popup is closed lights the battle tab's mark, and the next opening shows the
// step as reached and claimable.
TEST_F(GemPassTest, ALevelUpLightsTheMarkAndTheNextOpeningShowsTheStepReached) {
    const int firstLevel = TableManager::Data_GemPass.GetInfos().front().GetLevel();
    // The test needs a new player to stand exactly one level below the table's first step, so that
    // a single level-up reaches it.
    ASSERT_EQ(User().GetLevel(), firstLevel - 1);
    EXPECT_FALSE(GemPassDot());
    // One more than the need, so the threshold is passed even if it must be exceeded: a need of
    // 100 gets 101.
    User().AddExp(User().GetNextExp() + 1);
    User().CheckExpLevelUp();
    Frames(2);
    ASSERT_EQ(User().GetLevel(), firstLevel);
    EXPECT_TRUE(GemPassDot());
    // Closes whatever is open, so that the battle tab's button can be reached by a tap.
    PopupManager::Instance()->HideAllPopup();
    Frames(2);
    Popup_GemPass& pass = OpenGemPass();
    EXPECT_TRUE(pass.listPass[0]->spLine_Gauge->gameObject()->activeSelf());
    EXPECT_TRUE(pass.listPass[0]->list_Reddot[0]->gameObject()->activeSelf());
    EXPECT_FALSE(pass.listPass[1]->spLine_Gauge->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pass.spScroll_BG_1->transform().sizeDelta().y, Popup_GemPass::kRowHeight);
}

// The pass columns open only with their flag in the saved record, each on its own.
TEST_F(GemPassTest, PassColumnsPayOnlyWithTheirFlagSetInTheRecord) {
    struct Case {
        bool pass1, pass2;
    };
    // Both flags off is left out because the free claim test already covers it.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("pass 1 ") + (c.pass1 ? "on" : "off") + ", pass 2 " + (c.pass2 ? "on" : "off"));
        EditShopRecordAndRelaunch([c](nlohmann::json& j) {
            j["isGemPass_1"] = c.pass1;
            j["isGemPass_2"] = c.pass2;
            // The profile carries over between the cases. Without emptying the claims, the third
            // case would find both pass rewards of the first step already taken.
            j["gemPassData"] = nlohmann::json::object();
        });
        const TableInfo::GemPassInfo& first = TableManager::Data_GemPass.GetInfos().front();
        User().SetLevel(first.GetLevel());
        Popup_GemPass& pass = OpenGemPass();
        EXPECT_EQ(pass.spLock_1->gameObject()->activeSelf(), !c.pass1);
        EXPECT_EQ(pass.spLock_2->gameObject()->activeSelf(), !c.pass2);
        Item_Pass& row = *pass.listPass[0];
        // listLock has no entry for the free column, so pass 1 is index 0 here, while list_Reddot,
        // listItem and listGet use the column number itself.
        EXPECT_EQ(row.listLock[0]->gameObject()->activeSelf(), !c.pass1);
        EXPECT_EQ(row.listLock[1]->gameObject()->activeSelf(), !c.pass2);
        EXPECT_EQ(row.list_Reddot[1]->gameObject()->activeSelf(), c.pass1);
        EXPECT_EQ(row.list_Reddot[2]->gameObject()->activeSelf(), c.pass2);

        int64_t want[5] = {};
        // Expected totals start from the present balance and grow by each open column's reward. If
        // both passes pay the same goods, say 50 and 80, that entry rises by 130. Checking all
        // five afterwards also catches a payment in the wrong goods.
        for (int g = 0; g < 5; ++g) want[g] = Goods(static_cast<E_GOODS>(g));
        for (int column : {1, 2}) {
            const bool open = column == 1 ? c.pass1 : c.pass2;
            const RewardData& r = first.GetRewardData(column);
            if (open) want[r.GetIdx()] += Amount(r);
            TapCell(pass, 0, column);
            // The second tap must change nothing: an open column is already claimed and a closed
            // one still refuses.
            TapCell(pass, 0, column);
            EXPECT_EQ(User().ShopData().IsGemPass_Get(Item_Pass::kKeys[column], first.GetLevel()), open);
            EXPECT_EQ(row.listGet[static_cast<size_t>(column)]->gameObject()->activeSelf(), open);
        }
        for (int g = 0; g < 5; ++g) EXPECT_EQ(Goods(static_cast<E_GOODS>(g)), want[g]) << "goods " << g;
        EXPECT_TRUE(GemPassDot()) << "the free reward is still there";
        PopupManager::Instance()->HideAllPopup();
        Frames(2);
    }
}

// Every claim flies its own goods to its own counter; keys have no counter and fly nothing.
TEST_F(GemPassTest, AClaimFliesItsOwnGoodsIconAndKeysFlyNone) {
    Popup_GemPass& pass = OpenGemPass();
    Item_Pass& row = *pass.listPass[0];
    struct Case {
        E_GOODS goods;
        const char* icon;  // null: nothing flies
    };
    for (const Case c : {Case{E_GOODS::GEM, "Icon_Gem"}, Case{E_GOODS::GOLD, "Icon_Coin"},
                         Case{E_GOODS::ENERGY, "Icon_Meat"}, Case{E_GOODS::SILVER_KEY, nullptr},
                         Case{E_GOODS::GOLD_KEY, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.goods));
        Frames(180);  // the last claim's icons have landed
        // Icons left from the previous case would be counted as this claim's, so the pool must be
        // idle first.
        ASSERT_EQ(FlyingIcons(""), 0);
        // A step of level 1 whose free reward is these goods, on the popup's first row, not yet claimed.
        TableInfo::GemPassInfo info;
        info.level = 1;
        // The cases share level 1, so the mark left by the previous claim must be cleared or the
        // next tap would be refused.
        User().ShopData().SetGemPass_Get("FREE", info.level, false);
        for (auto& r : info.rewardDatas) r = RewardData(E_REWARD::GOODS, static_cast<int>(c.goods), BigInt(3), 1);
        // Replaces the data behind the popup's first row in place, so the table isn't touched. The
        // callback does nothing here.
        row.SetInfo(info, [] {});
        const int64_t before = Goods(c.goods);
        TapCell(pass, 0, 0);
        EXPECT_EQ(Goods(c.goods), before + 3);
        // Counted right after the tap, while the icons are still in the air. The named count and
        // the total below must both be kFlyIcons, which leaves no room for another icon; for keys
        // both are 0.
        EXPECT_EQ(FlyingIcons(c.icon ? c.icon : ""), c.icon ? Item_Pass::kFlyIcons : 0);
        EXPECT_EQ(FlyingIcons(""), c.icon ? Item_Pass::kFlyIcons : 0) << "no other icon flies";
    }
}

// The one-time reward: without a purchase on record it only leads to the shop's gems and refuses a claim;
// with one it pays once, in one commit with its mark, and hides the battle tab's button.
TEST_F(GemPassTest, FirstRewardNeedsAPurchaseOnRecordAndPaysOnce) {
    User().SetExp(1);  // past the new player's tab locks
    TapPath(kSide + "Btn_First_Reward");
    Frames(2);
    PopupManager* pm = PopupManager::Instance();
    Popup_First_Reward* popup = pm->FindPopup<Popup_First_Reward>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->btn_Shop->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btn_Get->gameObject()->activeSelf());
    EXPECT_FALSE(TheLobby().lobby_battle->obj_First_Reward_Dot->activeSelf());
    const int64_t gems = Goods(E_GOODS::GEM);
    // Calling the handler directly bypasses the hidden button, so the refusal has to come from the
    // claim itself.
    popup->OnClick_Get();  // the hidden claim, reached anyway
    Frames(2);
    EXPECT_EQ(Goods(E_GOODS::GEM), gems);
    EXPECT_FALSE(User().ShopData().IsFirstReward()) << "no purchase, no claim";
    ASSERT_FALSE(pm->FindPopup<Popup_Reward>());
    ASSERT_EQ(pm->FindPopup<Popup_First_Reward>(), popup) << "it stays open";

    Tap(popup->listItem[0]->gameObject());
    Popup_EquipInfo* card = pm->FindPopup<Popup_EquipInfo>();
    ASSERT_TRUE(card) << "the item cell opens its preview";
    pm->HideAllPopup();
    Frames(2);

    TapPath(kSide + "Btn_First_Reward");
    Frames(2);
    TapPath("Popup_First_Reward/Panel/Btn_Shop");
    Frames(30);
    EXPECT_FALSE(pm->FindPopup<Popup_First_Reward>());
    EXPECT_EQ(TheLobby().bottomUI->selectMenu, BottomUI::E_MENU::SHOP) << "the shop button leads to the shop";

    // The inner pair becomes an object entry, giving one product with a count of 1. This stands in
    // for a purchase without going through the shop.
    EditShopRecordAndRelaunch([](nlohmann::json& j) { j["buyIAP"] = {{"gem_pack_1", 1}}; });
    pm = PopupManager::Instance();  // the restart made a new one
    EXPECT_TRUE(TheLobby().lobby_battle->obj_First_Reward_Dot->activeSelf());
    const int64_t gems0 = Goods(E_GOODS::GEM), gold0 = Goods(E_GOODS::GOLD);
    const size_t items0 = User().EquipData().GetInvenList().size();
    TapPath(kSide + "Btn_First_Reward");
    Frames(2);
    // The earlier pointer belongs to the popup from before the restart, so it is fetched again.
    popup = pm->FindPopup<Popup_First_Reward>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->btn_Shop->gameObject()->activeSelf());
    ASSERT_TRUE(popup->btn_Get->gameObject()->activeSelf() && popup->btn_Get->interactable());
    EXPECT_FALSE(popup->spCheck->gameObject()->activeSelf());
    const size_t from = rec->commits.size();
    TapPath("Popup_First_Reward/Panel/Btn_Get");
    Frames(2);
    EXPECT_EQ(Goods(E_GOODS::GEM), gems0 + TableManager::GetDefineValueInt(Table_Define::first_buy_reward_gem));
    EXPECT_EQ(Goods(E_GOODS::GOLD), gold0 + TableManager::GetDefineValueInt(Table_Define::first_buy_reward_gold));
    // The new item is expected at the end of the list, so back() is the one just granted and the
    // size check rules out a second one.
    const auto items = User().EquipData().GetInvenList();
    ASSERT_EQ(items.size(), items0 + 1);
    EXPECT_EQ(items.back()->GetIdx(), TableManager::GetDefineValueInt(Table_Define::first_buy_reward_equip));
    EXPECT_EQ(items.back()->GetGrade(), Popup_First_Reward::kEquipGrade);
    EXPECT_TRUE(User().ShopData().IsFirstReward());
    const auto commits = ShopCommitsSince(from);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(commits[0].count("Save_GoodsData") && commits[0].count("Save_EquipData"))
        << "the mark and the whole bundle land together";
    EXPECT_TRUE(pm->FindPopup<Popup_Reward>()) << "the bundle is shown";
    EXPECT_FALSE(pm->FindPopup<Popup_First_Reward>());
    EXPECT_FALSE(TheLobby().lobby_battle->obj_First_Reward->activeSelf());
    EXPECT_FALSE(TheLobby().lobby_battle->obj_First_Reward_Dot->activeSelf());

    pm->HideAllPopup();
    Frames(2);
    // The battle tab's button is hidden after the claim, so the popup is opened through the
    // manager to see its claimed state.
    pm->ShowPopup_First_Reward();
    popup = pm->FindPopup<Popup_First_Reward>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->spCheck->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btn_Get->interactable());
    EXPECT_FALSE(popup->lbGet->gameObject()->activeSelf());
    // The handler is called directly again because the button no longer responds. With 100 gems
    // before and a reward of 50, the balance must still be 150, not 200.
    popup->OnClick_Get();
    Frames(2);
    EXPECT_EQ(Goods(E_GOODS::GEM), gems0 + TableManager::GetDefineValueInt(Table_Define::first_buy_reward_gem))
        << "a second claim pays nothing";
    EXPECT_EQ(User().EquipData().GetInvenList().size(), items0 + 1);
}

}  // namespace
