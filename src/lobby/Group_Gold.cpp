/*
 * Hands each gold card its shop row, counting up from kFirstRow in list order.
 */
#include "lobby/Group_Gold.h"

#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "lobby/Item_GoodsGold.h"
#include "lobby/LobbyTypes.h"

namespace {

// The rows must follow each other without gaps, since the index is simply added: the card at index
// 2 takes row 103.
constexpr int kFirstRow = 101;

}  // namespace

void RegisterGroup_Gold() {
    engine::TypeRegistry::Register<Group_Gold>("Group_Gold");
}

void Group_Gold::Serialize(engine::Archive& ar) {
    engine::Field(ar, "listGem", listGem);
}

void Group_Gold::SetInfo() {
    for (size_t i = 0; i < listGem.size(); ++i) {
        Item_GoodsGold* card = listGem[i].Get();
        if (!card) continue;
        const int row = kFirstRow + static_cast<int>(i);
        const TableInfo::ShopInfo* info = TableManager::Data_Shop.GetInfo(row);
        if (!info) engine::LogErrorOnce("Group_Gold.Row." + std::to_string(row), "Group_Gold: no shop row " + std::to_string(row));
        // Null is passed on for a missing row, so the card does not keep an earlier offer
        // unnoticed.
        card->SetInfo(info);
    }
}
