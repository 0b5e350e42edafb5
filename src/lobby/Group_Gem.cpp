/*
 * Hands each gem card its shop row, the card at index i taking row i + 1, so the order of listGem
 * decides which offer a card shows.
 */
#include "lobby/Group_Gem.h"

#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "lobby/Item_GoodsGem.h"
#include "lobby/LobbyTypes.h"

void RegisterGroup_Gem() {
    engine::TypeRegistry::Register<Group_Gem>("Group_Gem");
}

void Group_Gem::Serialize(engine::Archive& ar) {
    engine::Field(ar, "listGem", listGem);
}

void Group_Gem::SetInfo() {
    for (size_t i = 0; i < listGem.size(); ++i) {
        Item_GoodsGem* card = listGem[i].Get();
        if (!card) continue;
        const int row = static_cast<int>(i) + 1;
        const TableInfo::ShopInfo* info = TableManager::Data_Shop.GetInfo(row);
        if (!info) engine::LogErrorOnce("Group_Gem.Row." + std::to_string(row), "Group_Gem: no shop row " + std::to_string(row));
        // A missing row still reaches the card as null, after one log entry for that row number.
        card->SetInfo(info);
    }
}
