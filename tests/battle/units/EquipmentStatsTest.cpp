/*
 * Starts a real game through the scene fixture and checks how equipped items reach the player's
 * stats. Items go into the user's equipment first, then StartGame is called twice: once with the
 * stage data removed, so a new run begins, and once with it kept, so the stored run resumes.
 * Comparing the two starts shows which stats are read again and which stay as stored.
 */
#include <memory>

#include "battle/board/PegManager.h"
#include "battle/units/Player.h"
#include "data/TableManager.h"
#include "support/GameSceneFixture.h"

namespace {

using EquipmentStats = testing_support::GameSceneTest;

// The run takes its attack from the equipment at every start and its health when a new run begins.
TEST_F(EquipmentStats, TheRunsPlayerReadsAttackAndHealthFromTheEquippedItems) {
    engine::Prefs::SetInt("Tuto_Pin", 1);
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    Frames(10);
    UserData& user = UserData::Instance();
    UserEquipData& equip = user.EquipData();
    const int baseAtk = equip.GetPlayerAtk(true), baseHp = equip.GetPlayerHP(true);
    for (auto [idx, level] : {std::pair{101, 5}, std::pair{401, 7}}) {
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, 2, false);
        equip.SetEquip(static_cast<E_EQUIP_ORDER>(TableManager::Data_Equipment.GetInfo(idx)->GetEquipType()),
                       item, true);
    }
    // Strictly greater, so that the equalities below can't hold with items that add nothing.
    ASSERT_GT(equip.GetPlayerAtk(true), baseAtk);
    ASSERT_GT(equip.GetPlayerHP(true), baseHp);

    user.StageData().RemoveStageData();
    game->StartGame(1, 101, false);
    Frames(10);
    Player* player = game->gameField->player.Get();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetMaxHP(), equip.GetPlayerHP(true));
    // Damage with equipment minus damage without it leaves the equipment's share alone.
    EXPECT_EQ(game->pegManager->GetPegDmg(true) - game->pegManager->GetPegDmg(false),
              equip.GetPlayerAtk(true));

    // A stored run keeps its health but recomputes its attack.
    auto better = std::make_shared<EquipData>();
    better->SetData(101, 30, 3, false);
    equip.SetEquip(E_EQUIP_ORDER::WEAPON, better, true);
    // Taken before the restart, to compare with the maximum the resumed run reports.
    const int storedMax = player->GetMaxHP();
    game->StartGame(1, 101, false);
    Frames(10);
    EXPECT_EQ(game->pegManager->GetPegDmg(true) - game->pegManager->GetPegDmg(false),
              equip.GetPlayerAtk(true));
    EXPECT_EQ(game->gameField->player->GetMaxHP(), storedMax);
}

}  // namespace
