#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Group_ChapterPack.h"
#include "lobby/Group_DailyShop.h"
#include "lobby/Group_Gem.h"
#include "lobby/Group_Gold.h"
#include "lobby/Item_DailyShop.h"
#include "lobby/Item_GoodsGold.h"
#include "lobby/Lobby.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"
#include "support/ShopScroll.h"

namespace {

const std::string kShop = "Canvas/Lobby/Panels/Panel_Shop";

class ShopOffersScreensTest : public testing_support::ScreensFixture {
  protected:
    void OpenShop() {
        ASSERT_NO_FATAL_FAILURE(StartInLobby());
        UserData& user = UserData::Instance();
        user.SetExp(1);
        user.SetMaxChapter(1);
        user.SetGoods(E_GOODS::GEM, 123'456);
        user.SetGoods(E_GOODS::GOLD, 98'765'432);
        auto* lobby = Find("Canvas/Lobby")->GetComponent<Lobby>();
        ASSERT_TRUE(lobby);
        lobby->InitLobby();
        TapPath("Canvas/Lobby/BottomBar/Btn_Shop");
        ASSERT_TRUE(Find(kShop)->activeInHierarchy());
    }
    // The shop's own group when it has one, else one made from the group's template under the shop title.
    template <class T>
    T* Group(const std::string& name) {
        engine::GameObject* shop = Find(kShop);
        if (T* own = shop->GetComponentInChildren<T>(true)) return own;
        engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Popup/" + name, shop);
        EXPECT_TRUE(go) << name;
        if (!go) return nullptr;
        go->transform().SetAnchorMin({0.5f, 1});
        go->transform().SetAnchorMax({0.5f, 1});
        go->transform().SetPivot({0.5f, 1});
        go->transform().SetAnchoredPosition({0, -110});
        made.push_back(go);
        return go->GetComponent<T>();
    }
    // Only one group on screen at a time: the shop's own groups stack past the screen, so the list is
    // scrolled to put the group at the top of the view.
    void Only(engine::GameObject* shown) {
        for (engine::GameObject* go : made) go->SetActive(go == shown);
        engine::GameObject* list = Find(kShop + "/Scroll");
        auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
        if (scroll && shown->parent() == scroll->content.Get()) testing_support::ScrollToTop(*scroll, shown);
    }
    // The top bar, the tab bar and `group`, as paths under the lobby.
    static std::vector<std::string> Parts(const engine::Component* group) {
        std::string path = group->gameObject()->name();
        for (const engine::GameObject* p = group->gameObject()->parent(); p && p->name() != "Lobby"; p = p->parent())
            path = p->name() + "/" + path;
        return {"TopBar", "BottomBar", path};
    }
    std::vector<engine::GameObject*> made;
};

// The daily shop fresh, with the gem slot cooling down, and sold out.
TEST_P(ShopOffersScreensTest, DailyShop) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* daily = Group<Group_DailyShop>("Group_DailyShop");
    ASSERT_TRUE(daily);
    Only(daily->gameObject());
    daily->SetInfo();
    Check("shop_daily", "Canvas/Lobby", Parts(daily));
    daily->listDaily[0]->OnClick_Buy();
    Check("shop_daily_cooldown", "Canvas/Lobby", Parts(daily), 150);  // the gem icons have landed
    EXPECT_TRUE(daily->listDaily[0]->lbAdsTimer->gameObject()->activeSelf());
    UserShopData& shop = UserData::Instance().ShopData();
    for (int slot = 1; slot <= 6; ++slot)
        while (shop.GetDailyShopData(slot) && daily->listDaily[static_cast<size_t>(slot - 1)]->IsBuy())
            shop.SetShopDailyBuy(slot);
    daily->SetInfo();
    Check("shop_daily_soldout", "Canvas/Lobby", Parts(daily), 150);  // the gem icons have landed
    for (const auto& card : daily->listDaily) EXPECT_TRUE(card->objComplete->activeSelf());
}

// The gold cards with the free claim, the ad claim and then the price; the gem cards; a chapter pack.
TEST_P(ShopOffersScreensTest, GoldGemsAndPacks) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* gold = Group<Group_Gold>("Group_Gold");
    ASSERT_TRUE(gold);
    Only(gold->gameObject());
    UserShopData& shop = UserData::Instance().ShopData();
    for (int claims = 0; claims <= 2; ++claims) {
        shop.SetAdsGoldCount(claims);
        gold->SetInfo();
        Check("shop_gold_" + std::to_string(claims), "Canvas/Lobby", Parts(gold));
    }
    auto* gem = Group<Group_Gem>("Group_Gem");
    ASSERT_TRUE(gem);
    Only(gem->gameObject());
    gem->SetInfo();
    Check("shop_gem", "Canvas/Lobby", Parts(gem));
    auto* packs = Group<Group_ChapterPack>("Group_ChapterPack");
    ASSERT_TRUE(packs);
    Only(packs->gameObject());
    packs->SetInfo(0);
    Check("shop_pack", "Canvas/Lobby", Parts(packs));
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopOffersScreensTest, ::testing::ValuesIn(testing_support::AllLooks()),
                         testing_support::LookName);

}  // namespace
