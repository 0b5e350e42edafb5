#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/resources/Templates.h"
#include "lobby/Item_Equip.h"
#include "popups/Popup_EquipDowngrade.h"
#include "popups/Popup_EquipInfo.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

const std::vector<std::string> kPanel = {"Panel"};

// The equipment detail card and the reset card over the lobby, in one language on one screen size.
class EquipPopupsScreens : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
    }
    // The card of an owned item, opened from a tile of its own.
    void OpenOwned(int idx, int grade, int level) {
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, grade, false);
        UserData::Instance().EquipData().AddInven(item, true);
        engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Popup/Item_Equip", Find("Canvas"));
        ASSERT_TRUE(go && go->GetComponent<Item_Equip>());
        go->transform().SetAnchoredPosition({0, -3000});  // out of sight
        go->GetComponent<Item_Equip>()->SetInfo(item);
        pm->ShowPopup_EquipInfo(go->GetComponent<Item_Equip>());
    }
};

TEST_P(EquipPopupsScreens, DetailAndResetCards) {
    UserData& user = UserData::Instance();
    user.SetGoods(E_GOODS::GOLD, 98'765'432);
    user.EquipData().SetScroll(0, 1);  // short of the scrolls: red

    OpenOwned(10001, 6, 37);
    Check("Popup_EquipInfo_owned", "Popup_EquipInfo", kPanel);
    TapPath("Popup_EquipInfo/Panel/Btn_Refund");
    Check("Popup_EquipDowngrade", "Popup_EquipDowngrade", kPanel);
    CloseAll();

    pm->ShowPopup_EquipInfo(402, 2, 1);
    Check("Popup_EquipInfo_preview", "Popup_EquipInfo", kPanel);
    // Every item at a low, a middle and the top grade, at its top level.
    const auto& rows = TableManager::Data_Equipment.infos.Rows();
    const int grades[] = {1, 4, 11};
    Sweep("Popup_EquipInfo", "Popup_EquipInfo", rows.size() * 3, [&](size_t i) {
        const int grade = grades[i % 3];
        pm->ShowPopup_EquipInfo(rows[i / 3].GetIdx(), grade, TableInfo::EquipmentInfo::GetMaxLevel(grade));
    });
    CloseAll();

    pm->ShowPopup_EquipInfo(10001, 4, 1);
    if (auto* card = pm->FindPopup<Popup_EquipInfo>()) card->ShowSpecialEquipInfo();
    Check("Popup_EquipInfo_special", "Popup_EquipInfo", kPanel);
    TapPath("Popup_EquipInfo/Panel/Special/Tab3");
    Check("Popup_EquipInfo_special_4", "Popup_EquipInfo", kPanel);
}

INSTANTIATE_TEST_SUITE_P(Looks, EquipPopupsScreens, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
