/*
 * Fills a gem offer's labels from its shop row, reading the amount from the row's reward data.
 */
#include "lobby/Item_GoodsGem.h"

#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTypes.h"

void RegisterItem_GoodsGem() {
    engine::TypeRegistry::Register<Item_GoodsGem>("Item_GoodsGem");
}

void Item_GoodsGem::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbBonus", lbBonus);
    engine::Field(ar, "lbValue", lbValue);
}

void Item_GoodsGem::SetInfo(const TableInfo::ShopInfo* info) {
    // Stored before the null check, so a null row clears the pointer but leaves the old texts.
    shopInfo = info;
    if (!info) return;
    const std::string amount = info->GetRewardData().GetValue().ToString();
    if (lbTitle) lbTitle->SetText(info->GetName());
    // Both labels show the same amount: 100 reads "x 100" here and "+100" as the bonus.
    if (lbValue) lbValue->SetText("x " + amount);
    if (lbBonus) lbBonus->SetText("+" + amount);
}
