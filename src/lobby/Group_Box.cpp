/*
 * Binds the box cards to consecutive shop rows and passes refreshes on to them. Awake() gives each
 * card its way back to this group.
 */
#include "lobby/Group_Box.h"

#include <string>

#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "lobby/Item_BoxShop.h"
#include "lobby/LobbyTypes.h"

void RegisterGroup_Box() {
    engine::TypeRegistry::Register<Group_Box>("Group_Box");
}

void Group_Box::Serialize(engine::Archive& ar) {
    engine::Field(ar, "listBox", listBox);
}

void Group_Box::Awake() {
    for (const engine::Ref<Item_BoxShop>& card : listBox)
        if (card) card->SetGroup(this);
}

void Group_Box::SetInfo() {
    for (size_t i = 0; i < listBox.size(); ++i) {
        Item_BoxShop* card = listBox[i].Get();
        if (!card) continue;
        // The place in the list decides the row: index 0 is 201, index 2 is 203. An unset entry
        // still uses up its number, so the cards after it keep theirs.
        const int row = kFirstRow + static_cast<int>(i);
        const TableInfo::ShopInfo* info = TableManager::Data_Shop.GetInfo(row);
        // Without its row the card has nothing to sell.
        if (!info)
            engine::LogErrorOnce("Group_Box.Row." + std::to_string(row),
                                 "Group_Box: no shop row " + std::to_string(row));
        card->gameObject()->SetActive(info != nullptr);
        // Called for a hidden card too, so the card's SetInfo has to accept null.
        card->SetInfo(info);
    }
}

void Group_Box::RedrawItemCount() {
    for (const engine::Ref<Item_BoxShop>& card : listBox)
        if (card) card->RedrawItemCount();
}
