#include <string>

#include "profile/RecordJson.h"
#include "profile/WallTime.h"
#include "support/GameSceneFixture.h"

namespace {

using RecordWithBadDateStartTest = testing_support::GameSceneTest;

// A returning player whose shop record holds one date no build could have written: the game starts,
// and the shop keeps its purchase flags and gem-pass claims; only that date reads as never set.
TEST_F(RecordWithBadDateStartTest, ShopKeepsItsPurchaseFlagsAndGemPassClaims) {
    const WallTime yesterday = WallTime::SystemNow().AddSeconds(-24 * 3600);
    engine::Prefs::SetString("Save_GoodsData", R"({"goods":{"2":30,"1":500},"exp":0,"level":2})");
    engine::Prefs::SetString("Save_GameTimeData",
                             R"({"gameTime":")" + yesterday.ToText() + R"(","energyTimer":0})");
    engine::Prefs::SetString(
        "Save_ShopData",
        R"({"chapterPack":{"2":true},"dailyData":{},"buyIAP":{"shop_first":1},)"
        R"("dailyRefreshTime":")" +
            yesterday.ToText() +
            R"(","ads_Box1_Time":"31.12.2026 25:61",)"
            R"("ads_Box2_Time":"12/17/2026 10:00:00","ads_Gem_CoolTime":null,"specialEquipTime":null,)"
            R"("boxEliteCount":7,"boxSpecialCount":41,"boxSpecial_EliteCount":9,"ads_Gold_Count":1,)"
            R"("energy_buy_gem":2,"energy_buy_ads":3,"isFirstReward":true,)"
            R"("gemPassData":{"FREE":{"3":true,"5":true},"GEM_PASS_1":{"3":true}},"isGemPass_1":true,"isGemPass_2":false})");

    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);

    // The day rolled over at start-up, so the shop record was written back from what the game loaded.
    std::string error;
    auto shop = RecordJson::Parse(engine::Prefs::GetString("Save_ShopData"), error);
    ASSERT_TRUE(shop && shop->is_object()) << error;
    EXPECT_EQ((*shop)["gemPassData"].dump(), R"({"FREE":{"3":true,"5":true},"GEM_PASS_1":{"3":true}})");
    EXPECT_EQ((*shop)["isGemPass_1"], true);
    EXPECT_EQ((*shop)["isFirstReward"], true);
    EXPECT_EQ((*shop)["chapterPack"].dump(), R"({"2":true})");
    EXPECT_EQ((*shop)["buyIAP"].dump(), R"({"shop_first":1})");
    EXPECT_EQ((*shop)["boxEliteCount"], 7);
    EXPECT_EQ((*shop)["boxSpecialCount"], 41);
    EXPECT_EQ((*shop)["ads_Box2_Time"], "12/17/2026 10:00:00");
    EXPECT_EQ((*shop)["ads_Box1_Time"], "01/01/0001 00:00:00") << "the bad date reads as never set";
    EXPECT_FALSE(engine::Prefs::HasKey("Quarantine_Save_ShopData")) << "nothing was set aside";
    EXPECT_EQ(UserData::Instance().GetGoods(E_GOODS::GOLD), 500) << "the other records load as stored";
}

}  // namespace
