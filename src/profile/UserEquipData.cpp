#include "profile/UserEquipData.h"

#include <algorithm>

#include "engine/Log.h"
#include "profile/GameManager.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/Save_EquipData.h"
#include "profile/SavedRecord.h"

UserEquipData::UserEquipData() : list_HighLevel(kEquipSlotCount, 0), list_HighGrade(kEquipSlotCount, 0) {}

void UserEquipData::SetScroll(int idx, int value) {
    if (!IsEquipSlot(idx)) {
        engine::LogError("Scroll kind " + std::to_string(idx) + " does not exist");
        return;
    }
    scrollData.Set(idx, value);
    Save_EquipData();
}

void UserEquipData::AddScroll(int idx, int addValue) {
    SetScroll(idx, GetScroll(idx) + addValue);
}

void UserEquipData::AddInven(int idx, int level, int grade) {
    auto item = std::make_shared<EquipData>();
    item->SetData(idx, level, grade, false);
    AddInven(item, true);
}

void UserEquipData::AddInven(const Item& data, bool save) {
    if (!data) return;
    if (list_InvenData.size() >= kMaxInventory) {
        engine::LogError("Inventory full _ item " + std::to_string(data->GetIdx()) + " not added");
        return;
    }
    if (IsEquipLock()) ProfileServices::Events().ShowPopup_Unlock_Equip();
    list_InvenData.push_back(data);
    if (save) Save_EquipData();
}

void UserEquipData::RemoveInvenItem(const Item& data, bool save) {
    if (!data) return;
    auto it = std::find(list_InvenData.begin(), list_InvenData.end(), data);
    if (it != list_InvenData.end()) list_InvenData.erase(it);
    if (save) Save_EquipData();
}

UserEquipData::Item UserEquipData::GetEquip(E_EQUIP_ORDER order) const {
    return equipData.Get(static_cast<int>(order), nullptr);
}

std::vector<UserEquipData::Item> UserEquipData::GetEquipList() const {
    std::vector<Item> out;
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        if (Item item = equipData.Get(slot, nullptr)) out.push_back(item);
    return out;
}

void UserEquipData::SetEquip(E_EQUIP_ORDER order, const Item& data, bool save) {
    const int slot = static_cast<int>(order);
    if (!IsEquipSlot(slot)) return;
    Item& held = equipData[slot];
    if (Item previous = held) {
        held = nullptr;
        previous->SetEquip(false);
        AddInven(previous, true);
    }
    equipData.Set(slot, data);
    if (data) {
        data->SetEquip(true);
        list_HighGrade[slot] = std::max(list_HighGrade[slot], data->GetGrade());
        list_HighLevel[slot] = std::max(list_HighLevel[slot], data->GetLevel());
    }
    if (save) Save_EquipData();
}

int UserEquipData::GetEquipValue(E_EQUIP_ORDER order) const {
    Item item = GetEquip(order);
    if (!item) return 0;
    return ProfileServices::Tables().GetEquipUpValue(static_cast<int>(order), item->GetLevel(),
                                                     item->GetIdx(), item->GetGrade());
}

int UserEquipData::GetPlayerAtk(bool total) const {
    int sum = GetEquipValue(E_EQUIP_ORDER::WEAPON) + GetEquipValue(E_EQUIP_ORDER::GLOVES) +
              GetEquipValue(E_EQUIP_ORDER::NECKLACE);
    if (total) {
        sum += ProfileServices::Define("character_atk");
        if (GameManager::IsAbilityActive(1)) sum += GameManager::GetAbilityValue(1);
    }
    return sum;
}

int UserEquipData::GetPlayerHP(bool total) const {
    int sum = GetEquipValue(E_EQUIP_ORDER::CAP) + GetEquipValue(E_EQUIP_ORDER::ARMOR) +
              GetEquipValue(E_EQUIP_ORDER::SHOES);
    if (total) {
        sum += ProfileServices::Define("character_hp");
        if (GameManager::IsAbilityActive(2)) sum += GameManager::GetAbilityValue(2);
    }
    return sum;
}

bool UserEquipData::IsEquipAbilityActive(int abilityType) const {
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        Item item = equipData.Get(slot, nullptr);
        if (item && item->IsEquipAbilityActive(abilityType)) return true;
    }
    return false;
}

int UserEquipData::GetEquipAbilityValue(int abilityType) const {
    int sum = 0;
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        if (Item item = equipData.Get(slot, nullptr)) sum += item->GetEquipAbilityValue(abilityType);
    return sum;
}

void UserEquipData::Save_EquipData() {
    ::Save_EquipData rec;
    rec.scrollData = scrollData;
    for (const auto& [slot, item] : equipData) {
        if (item)
            rec.equipData.Set(slot, *item);
        else
            rec.equipData.Set(slot, std::nullopt);
    }
    for (const Item& item : list_InvenData) rec.list_InvenData.push_back(*item);
    rec.list_HighLevel = list_HighLevel;
    rec.list_HighGrade = list_HighGrade;
    SavedRecord::Save(rec);
}

void UserEquipData::Load_EquipData() {
    ::Save_EquipData rec;
    if (SavedRecord::Load(rec) != RecordLoad::Loaded) return;
    scrollData = rec.scrollData;
    equipData.Clear();
    for (const auto& [slot, item] : rec.equipData)
        equipData.Set(slot, item ? std::make_shared<EquipData>(*item) : nullptr);
    list_InvenData.clear();
    for (const EquipData& item : rec.list_InvenData)
        list_InvenData.push_back(std::make_shared<EquipData>(item));
    list_HighLevel = rec.list_HighLevel;
    list_HighGrade = rec.list_HighGrade;
}
