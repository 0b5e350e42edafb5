/*
 * Puts the real HUD template over a running battle and checks what the player would read and
 * press. The battle reports through an event adapter that forwards to the HUD, while the HUD reads
 * the field and the peg manager directly. Tests set the battle's state, call InitUI, a redraw or a
 * click handler, run frames until counters and slides have finished, and then compare labels and
 * flags. Time scale is global and the speed button changes it, so the fixture resets it on both
 * sides of each test.
 */
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/GameBattleEvents.h"
#include "battle/board/E_BALL.h"
#include "battle/effects/Eff_Battle_Goods.h"
#include "battle/effects/Eff_Text.h"
#include "battle/hud/IngameUI.h"
#include "battle/hud/Item_NextBall.h"
#include "battle/hud/Next_MonsterInfo.h"
#include "core/GameResources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The HUD template on a battle canvas over the real battle.
class HudTest : public BattleTest {
  protected:
    // The order matters: the HUD gets its battle before the field is given the events, so the
    // first event already meets a connected HUD. The asserts stop the setup with the loader's
    // message when the template is broken, before hud is used.
    void SetUp() override {
        BattleTest::SetUp();
        engine::Time::SetTimeScale(1);
        GameResources::LoadAtlasAll();
        auto* canvasObj = engine::GameObject::Create("Canvas_Battle");
        canvasObj->transform().SetSizeDelta({750, 1334});
        canvasObj->AddComponent<engine::Canvas>();
        std::string error;
        auto tpl = engine::Templates::Load("Prefabs/Battle/IngameUI", &error);
        ASSERT_TRUE(tpl) << error;
        engine::GameObject* go = engine::Templates::Instantiate(*tpl, canvasObj, &error);
        ASSERT_NE(go, nullptr) << error;
        hud = go->GetComponent<IngameUI>();
        ASSERT_NE(hud, nullptr);
        hud->SetBattle(field, pegs);
        hudEvents.SetHud(hud);
        field->SetEvents(&hudEvents);
    }
    // A speed test that stops at a failed assert would otherwise leave the game running at double
    // speed for the tests after it.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        BattleTest::TearDown();
    }
    // Runs frames for `seconds` of game time.
    static void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60) + 1); }
    static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

    IngameUI* hud = nullptr;
    // The field holds the address of this object. As a member of the fixture it outlives TearDown,
    // where the battle is taken apart.
    GameBattleEvents hudEvents{nullptr};
};

// The adapter stays registered after the HUD is destroyed, so it has to notice that its HUD is
// gone: the parent turns null, and the two last calls pass simply by returning.
TEST_F(HudTest, TheBattleReachesTheHudWhileItLivesAndNotAfter) {
    EXPECT_EQ(field->Events().MonsterUIParent(), hud->parent_MonUI.Get());
    EXPECT_TRUE(hud->parent_MonUI);
    engine::GameObject::Destroy(hud->gameObject());
    Frame();
    EXPECT_EQ(field->Events().MonsterUIParent(), nullptr);
    field->Events().ShowPegDmgEff({0, 0, 0}, 5, engine::Color::White());  // a dead HUD is not called
    field->Events().InitNextBall();
}

// The three balls differ in level, so a row in the wrong order shows up in the level checks even
// though all are the same kind.
TEST_F(HudTest, StageStartShowsTheRunCountersCurrentBallAndQueue) {
    SetRun({{E_BALL::NORMAL, 2}, {E_BALL::NORMAL, 1}, {E_BALL::NORMAL, 3}});
    auto& run = UserData::Instance().StageData();
    ASSERT_TRUE(StartStage(1, 102));
    run.SetStageGold(120);
    run.SetStageExp(35);
    // Gold and experience are set before InitUI, and the labels count up to them, so they are read
    // only after the count-up time and a small margin.
    hud->InitUI();
    Seconds(IngameUI::kCountUpTime + 0.1f);

    EXPECT_EQ(Label(hud->lbGold), "120");
    EXPECT_EQ(Label(hud->lbExp), "35");
    EXPECT_EQ(hud->uiGold, 120);
    EXPECT_EQ(Label(hud->lbSpeed), "x 1");
    EXPECT_EQ(Label(hud->lbRemoveCount), "0 / " + std::to_string(pegs->GetTrashMaxCount()));
    EXPECT_EQ(Label(hud->lbMonsterCount), "0 / " + std::to_string(field->GetMonsterMaxCount()));
    EXPECT_FALSE(Label(hud->lbStage).empty());
    EXPECT_EQ(Label(hud->lbStage).find("str_"), std::string::npos) << "the stage name is resolved";

    // The board's current ball is the first of the queue; the row shows the rest in order.
    const auto& queue = pegs->GetListBallData();
    ASSERT_EQ(hud->listNextBall.size(), queue.size() - 1);
    // The row is one shorter than the queue: entry i shows queue ball i + 1, because queue[0] is
    // the current ball shown apart.
    for (size_t i = 0; i < hud->listNextBall.size(); ++i) {
        EXPECT_EQ(hud->listNextBall[i]->GetIdx(), queue[i + 1]->GetIdx());
        EXPECT_EQ(hud->listNextBall[i]->GetLevel(), queue[i + 1]->GetLevel());
        EXPECT_EQ(Label(hud->listNextBall[i]->lbLevel), "Lv." + std::to_string(queue[i + 1]->GetLevel()));
    }
    ASSERT_NE(hud->ballInfo, nullptr);
    EXPECT_EQ(hud->ballInfo->GetIdx(), queue[0]->GetIdx());
    EXPECT_EQ(hud->ballLevel, queue[0]->GetLevel());
    EXPECT_THAT(Label(hud->lbBallName), ::testing::EndsWith(" Lv." + std::to_string(queue[0]->GetLevel())));
    EXPECT_EQ(Label(hud->lbBall_Nor), std::to_string(hud->ballInfo->GetAtk(hud->ballLevel)));
    // The description is a template, and a "{0}" left in it would mean its value was not filled
    // in.
    EXPECT_EQ(Label(hud->lbBallDesc).find("{0}"), std::string::npos);
}

// With an empty queue there is no first ball to read, so InitUI must clear the row and leave the
// drawn ball at level 2 as it was.
TEST_F(HudTest, AnEmptyQueueKeepsThePreviousCurrentBall) {
    hud->SetDrawBall(E_BALL::NORMAL, 2);
    pegs->GetListBallData().clear();
    hud->InitUI();
    EXPECT_TRUE(hud->listNextBall.empty());
    ASSERT_NE(hud->ballInfo, nullptr);
    EXPECT_EQ(hud->ballInfo->GetIdx(), E_BALL::NORMAL);
    EXPECT_EQ(hud->ballLevel, 2);
}

// The strip has four icons. Five waiting monsters fill them all and add "+1", while exactly four
// show no counter.
TEST_F(HudTest, WaitingMonsterStripShowsFourAndCountsTheRest) {
    SetRun({{E_BALL::NORMAL, 1}});
    ASSERT_TRUE(StartStage(1, 101));
    Next_MonsterInfo* strip = hud->next_MonsterInfo.Get();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->listMon.size(), 4u);
    std::vector<Monster*> waiting;
    for (int i = 0; i < 5; ++i) waiting.push_back(AddMonster(kGroundMonster, 0));
    struct Case {
        size_t count;
        int icons;
        bool overflow;
        std::string label;
    };
    // The case of two comes after the overflow on purpose: it shows that icons and the counter
    // left from a longer list are hidden again.
    for (const Case& c : {Case{4, 4, false, ""}, Case{5, 4, true, "+1"}, Case{2, 2, false, ""}}) {
        SCOPED_TRACE(c.count);
        strip->RedrawInfo(std::vector<Monster*>(waiting.begin(), waiting.begin() + c.count));
        int shown = 0;
        for (auto& icon : strip->listMon) shown += icon->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.icons);
        EXPECT_EQ(strip->lbCount->gameObject()->activeSelf(), c.overflow);
        if (c.overflow) {
            EXPECT_EQ(strip->lbCount->text(), c.label);
        }
        EXPECT_TRUE(strip->isShow);
    }
    // Seconds runs one frame more than the slide takes, so the strip has reached its end position
    // when it is read.
    Seconds(Next_MonsterInfo::kSlideTime);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, Next_MonsterInfo::kShownX);

    // The last one enters: out it slides; a later arrival slides it in again from the side.
    strip->RedrawInfo({});
    EXPECT_FALSE(strip->isShow);
    Seconds(Next_MonsterInfo::kSlideTime);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, Next_MonsterInfo::kHiddenX);
    strip->RedrawInfo({waiting[0]});
    EXPECT_TRUE(strip->isShow);
    // One frame into the slide the strip must still be short of its place; a strip that jumped
    // there would pass the final position check alone.
    Frame();
    EXPECT_GT(strip->transform().localPosition().x, Next_MonsterInfo::kShownX);
    Seconds(Next_MonsterInfo::kSlideTime);
    EXPECT_FLOAT_EQ(strip->transform().localPosition().x, Next_MonsterInfo::kShownX);
}

// The first three cases must each refuse the click, and the one after the loop, with all
// conditions met, must count one discard.
TEST_F(HudTest, DiscardOnlyWhenAllowedReadyAndNotTheRoadBall) {
    SetRun({{E_BALL::NORMAL, 1}, {E_BALL::NORMAL, 2}, {E_BALL::NORMAL, 3}});
    ASSERT_TRUE(StartStage(1, 102));
    hud->InitUI();
    struct Case {
        const char* what;
        PegManager::E_PEGFIELD_STATE state;
        int ball;
        bool used;
    };
    for (const Case& c : {Case{"in flight", PegManager::E_PEGFIELD_STATE::SHOOT, E_BALL::NORMAL, false},
                          Case{"road ball", PegManager::E_PEGFIELD_STATE::READY, E_BALL::ROAD, false},
                          Case{"all used", PegManager::E_PEGFIELD_STATE::READY, E_BALL::NORMAL, true}}) {
        SCOPED_TRACE(c.what);
        // The count starts from zero in each case, so only the "all used" case reaches the
        // maximum.
        pegs->InitTrashCount();
        if (c.used)
            for (int i = 0; i < pegs->GetTrashMaxCount(); ++i) pegs->AddTrashCount();
        pegs->SetPegState(c.state);
        pegs->ball->SetBall(c.ball, 1);
        hud->RedrawTrashButton();
        int before = pegs->GetTrashCount();
        hud->OnClick_TrashBall();
        EXPECT_EQ(pegs->GetTrashCount(), before);
        // Only a used-up count greys the button. In flight and with the road ball it stays
        // pressable, so the click handler itself has to refuse.
        EXPECT_EQ(hud->btnRemove->interactable(), !c.used);
    }
    pegs->InitTrashCount();
    pegs->SetPegState(PegManager::E_PEGFIELD_STATE::READY);
    pegs->ball->SetBall(E_BALL::NORMAL, 1);
    hud->OnClick_TrashBall();
    EXPECT_EQ(pegs->GetTrashCount(), 1);
    EXPECT_EQ(Label(hud->lbRemoveCount), "1 / " + std::to_string(pegs->GetTrashMaxCount()));
}

// Without a boost the click leaves the speed alone. With one it goes from 1 to 2, and from a speed
// of 3 it returns to 1, so a click does not step through the speeds.
TEST_F(HudTest, SpeedButtonOffersTheAdUntilABoostIsGrantedThenToggles) {
    hud->OnClick_Speed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "without a boost the offer opens instead";
    UserData::Instance().SetBoosterAds(true);
    hud->OnClick_Speed();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_EQ(Label(hud->lbSpeed), "x 2");
    auto* image = hud->btnSpeed->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Checked on its own because a missing sprite would make the next comparison pass with null on
    // both sides.
    ASSERT_NE(GameResources::GetUISprite("Btn_MainButton_Green2"), nullptr);
    EXPECT_EQ(image->sprite, GameResources::GetUISprite("Btn_MainButton_Green2"));
    hud->SetTimeScale(3);
    hud->OnClick_Speed();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Label(hud->lbSpeed), "x 1");
}

// 1580 is the lowest height that gets a banner, one less does not. Either flag alone turns it
// down, even on a taller screen.
TEST(HudBanner, OnlyOnTallScreensOnceAndNeverInTheFirstGame) {
    EXPECT_FALSE(IngameUI::WantsBanner(1579, false, false));
    EXPECT_TRUE(IngameUI::WantsBanner(1580, false, false));
    EXPECT_FALSE(IngameUI::WantsBanner(1580, true, false));
    EXPECT_FALSE(IngameUI::WantsBanner(2000, false, true));
}

// Two texts shown at the same time need two objects; once both have run out, the third takes one
// of them, so the list stays at two.
TEST_F(HudTest, PooledTextsAndCoinsAreReusedAndCoinsAddTheirGoldOnLanding) {
    hud->ShowBattleDmg({0, 3, 0}, "12", engine::Color::White());
    hud->ShowPegDmgEff({0, 1, 0}, "3", engine::Color::White());
    ASSERT_EQ(hud->list_Text.size(), 2u);
    EXPECT_EQ(hud->list_Text[0]->text->text(), "12");
    Seconds(Eff_Text::kTime + 0.1f);
    hud->ShowPegDmgEff({0, 1, 0}, "4", engine::Color::White());
    EXPECT_EQ(hud->list_Text.size(), 2u) << "a finished text is taken again";

    // The coins add to the number the HUD shows: 10 + 7 + 5 gives 22 once both have landed.
    hud->uiGold = 10;
    hud->StartBattleGoldEff(7, {0, 3, 0});
    hud->StartBattleGoldEff(5, {0, 3, 0});
    ASSERT_EQ(hud->list_GoodsEff.size(), 2u);
    Seconds(4);
    EXPECT_EQ(hud->uiGold, 22);
    EXPECT_EQ(Label(hud->lbGold), "22");

    hud->ShowBattleDmg({0, 3, 0}, "9", engine::Color::White());
    hud->StartBattleGoldEff(1, {0, 3, 0});
    // Removing the effects switches them off but keeps them in their lists. The coin started just
    // before also came from the list, which is why it still holds two.
    hud->RemoveAllEff();
    for (auto& t : hud->list_Text) EXPECT_FALSE(t->gameObject()->activeSelf());
    for (auto& g : hud->list_GoodsEff) EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_EQ(hud->list_GoodsEff.size(), 2u);
}

}  // namespace
