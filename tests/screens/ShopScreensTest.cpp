#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_ShopInfo.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

const std::string kLobby = "Canvas/Lobby";
const std::vector<std::string> kBars = {"TopBar", "BottomBar"};

// The shop tab of the real lobby, scrolled from its top to its bottom, in one look.
class ShopScreensTest : public testing_support::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
        lobby = Find(kLobby)->GetComponent<Lobby>();
        ASSERT_TRUE(lobby && lobby->lobby_shop);
        UserData& user = UserData::Instance();
        user.SetLevel(3);
        user.SetExp(1);
        user.SetGoods(E_GOODS::GOLD, 98'765);
        lobby->bottomUI->RedrawButton();
        lobby->RedrawLevel();
    }
    void OpenTab() {
        if (lobby->bottomUI->selectMenu == BottomUI::E_MENU::SHOP) TapPath(kLobby + "/BottomBar/Btn_Battle");
        TapPath(kLobby + "/BottomBar/Btn_Shop");
        ASSERT_TRUE(lobby->lobby_shop->gameObject()->activeInHierarchy());
    }
    // Pictures of the whole list, one view at a time from the top, each checked.
    void CheckWholeList(const std::string& name) {
        Lobby_ShopInfo& shop = *lobby->lobby_shop;
        engine::Transform& content = shop.scroll->content->transform();
        const float view = shop.scroll->transform().size().y;
        const float end = content.size().y - view;
        ASSERT_GT(end, view) << "the shop is longer than two views";
        int page = 0;
        for (float y = 0;; y = std::min(y + view * 0.8f, end)) {
            content.SetAnchoredPosition({content.anchoredPosition().x, y});
            Check(name + "_" + std::to_string(page++), kLobby, kBars);
            if (y >= end) break;
        }
    }
    Lobby* lobby = nullptr;
};

TEST_P(ShopScreensTest, WholeListFromTopToBottom) {
    // Keys that pay, free boxes on offer.
    UserData& user = UserData::Instance();
    user.SetGoods(E_GOODS::GEM, 12'345);
    user.SetGoods(E_GOODS::SILVER_KEY, 3);
    user.SetGoods(E_GOODS::GOLD_KEY, 12);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    CheckWholeList("shop");
    // Where the guided tutorial sends the player: the boxes.
    lobby->lobby_shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::BOX);
    Check("shop_focus_box", kLobby, kBars);

    // No keys, free boxes cooling down, countdowns at their widest.
    user.SetGoods(E_GOODS::SILVER_KEY, 0);
    user.SetGoods(E_GOODS::GOLD_KEY, 9);
    user.ShopData().SetBoxAds(UserShopData::kBoxAds1);
    user.ShopData().SetBoxAds(UserShopData::kBoxAds2);
    user.ShopData().SetBoxEliteCount(10);
    user.ShopData().SetSpecialCount(50);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    CheckWholeList("shop_cooling");
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopScreensTest, ::testing::ValuesIn(testing_support::AllLooks()),
                         testing_support::LookName);

}  // namespace
