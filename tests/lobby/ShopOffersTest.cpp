#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Chapter_Pack.h"
#include "lobby/Group_ChapterPack.h"
#include "lobby/Group_DailyShop.h"
#include "lobby/Group_Gem.h"
#include "lobby/Group_Gold.h"
#include "lobby/Item_DailyShop.h"
#include "lobby/Item_GoodsGem.h"
#include "lobby/Item_GoodsGold.h"
#include "profile/Item_Reward.h"
#include "support/GameSceneFixture.h"

namespace {

class ShopOffersTest : public testing_support::GameSceneTest {};

// Each group's template builds with every card wired.
TEST_F(ShopOffersTest, TemplatesBuildWithTheirCardsWired) {
    ASSERT_TRUE(StartAccepted());
    engine::GameObject* parent = Find("Canvas");
    ASSERT_TRUE(parent);
    auto make = [&](const std::string& name) {
        engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Popup/" + name, parent);
        EXPECT_TRUE(go) << name;
        return go;
    };
    auto* daily = make("Group_DailyShop")->GetComponent<Group_DailyShop>();
    ASSERT_TRUE(daily && daily->lbRefreshTimer && daily->layout);
    ASSERT_EQ(daily->listDaily.size(), 6u);
    for (const auto& card : daily->listDaily) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->itemReward && card->objPrice && card->objAds && card->objComplete && card->lbAdsTimer);
    }
    auto* gold = make("Group_Gold")->GetComponent<Group_Gold>();
    ASSERT_TRUE(gold);
    ASSERT_EQ(gold->listGem.size(), 3u);
    for (const auto& card : gold->listGem) EXPECT_TRUE(card && card->objAds && card->objPrice && card->lbAds);
    auto* gem = make("Group_Gem")->GetComponent<Group_Gem>();
    ASSERT_TRUE(gem);
    ASSERT_EQ(gem->listGem.size(), 6u);
    for (const auto& card : gem->listGem) EXPECT_TRUE(card && card->lbValue && card->lbBonus);
    auto* packs = make("Group_ChapterPack")->GetComponent<Group_ChapterPack>();
    ASSERT_TRUE(packs && packs->pack && packs->nextPack && packs->btn_L && packs->btn_R);
    EXPECT_EQ(packs->pack->listReward.size(), 4u);
}

}  // namespace
