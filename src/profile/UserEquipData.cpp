/*
 * Keeps the inventory, the worn items and the scroll counts in one record, and derives attack and
 * health from what is worn. SetEquip puts the slot's previous item back into the inventory, but
 * taking the new item out of it is up to the caller, through RemoveInvenItem. The high marks per
 * slot are only raised by SetEquip and the Refresh functions, so they outlast the item that set
 * them.
 */
#include "profile/UserEquipData.h"

#include <algorithm>

#include "engine/Log.h"
#include "profile/GameManager.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/Save_EquipData.h"
#include "profile/SavedRecord.h"

UserEquipData::UserEquipData() {
    // The marks are indexed by slot without a size check, so they need an entry for each slot even
    // before a record is loaded.
    record_.list_HighLevel.assign(kEquipSlotCount, 0);
    record_.list_HighGrade.assign(kEquipSlotCount, 0);
}

void UserEquipData::SetScroll(int idx, int value) {
    // Scroll kinds share the index range of the equip slots.
    if (!IsEquipSlot(idx)) {
        engine::LogError("Scroll kind " + std::to_string(idx) + " does not exist");
        return;
    }
    record_.scrollData.Set(idx, value);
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
    // Tested before the unlock popup, so a refused item does not open it. The refusal shows only
    // in the log, as nothing is returned.
    if (record_.list_InvenData.size() >= kMaxInventory) {
        engine::LogError("Inventory full _ item " + std::to_string(data->GetIdx()) + " not added");
        return;
    }
    if (IsEquipLock()) ProfileServices::Events().ShowPopup_Unlock_Equip();
    record_.list_InvenData.push_back(data);
    if (save) Save_EquipData();
}

void UserEquipData::RemoveInvenItem(const Item& data, bool save) {
    if (!data) return;
    // Compares pointers, not contents: another item with the same index, level and grade is not a
    // match.
    auto it = std::find(record_.list_InvenData.begin(), record_.list_InvenData.end(), data);
    if (it != record_.list_InvenData.end()) record_.list_InvenData.erase(it);
    if (save) Save_EquipData();
}

UserEquipData::Item UserEquipData::GetEquip(E_EQUIP_ORDER order) const {
    return record_.equipData.Get(static_cast<int>(order), nullptr);
}

std::vector<UserEquipData::Item> UserEquipData::GetEquipList() const {
    std::vector<Item> out;
    // Empty slots are left out, so a position in the result is not a slot number: with only slots
    // 0 and 3 filled, slot 3's item is at position 1.
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        if (Item item = record_.equipData.Get(slot, nullptr)) out.push_back(item);
    return out;
}

void UserEquipData::SetEquip(E_EQUIP_ORDER order, const Item& data, bool save) {
    const int slot = static_cast<int>(order);
    if (!IsEquipSlot(slot)) return;
    Item& held = record_.equipData[slot];
    if (Item previous = held) {
        // Emptied first because AddInven saves the record: otherwise the stored text would show
        // the item as worn and in the inventory at once.
        held = nullptr;
        previous->SetEquip(false);
        AddInven(previous, true);
    }
    // A null item just leaves the slot empty and its marks unchanged.
    record_.equipData.Set(slot, data);
    if (data) {
        data->SetEquip(true);
        record_.list_HighGrade[slot] = std::max(record_.list_HighGrade[slot], data->GetGrade());
        record_.list_HighLevel[slot] = std::max(record_.list_HighLevel[slot], data->GetLevel());
    }
    // With `save` false the new item is in memory only, even if AddInven has just saved the record
    // with the slot empty, so the caller has to save.
    if (save) Save_EquipData();
}

namespace {

constexpr int kMaxAllMark = 99;

int CountAtLeast(const std::vector<int>& marks, int value) {
    return static_cast<int>(std::count_if(marks.begin(), marks.end(), [value](int m) { return m >= value; }));
}

// The weakest slot decides: marks 5, 3 and 120 give 3, and one slot still at 0 gives 0. Results
// stop at kMaxAllMark. The check for an empty list is needed because min_element would return
// end(), which must not be dereferenced.
int LowestMark(const std::vector<int>& marks) {
    if (marks.empty()) return 0;
    return std::min(*std::min_element(marks.begin(), marks.end()), kMaxAllMark);
}

}  // namespace

// Catches up with worn items whose level changed in their slot, since that does not pass through
// SetEquip. Nothing is saved here.
void UserEquipData::RefreshTotalHighLevel() {
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        if (Item item = record_.equipData.Get(slot, nullptr))
            record_.list_HighLevel[slot] = std::max(record_.list_HighLevel[slot], item->GetLevel());
}

void UserEquipData::RefreshTotalHighGrade() {
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        if (Item item = record_.equipData.Get(slot, nullptr))
            record_.list_HighGrade[slot] = std::max(record_.list_HighGrade[slot], item->GetGrade());
}

// Counts slots, not items: with marks 5, 3 and 7, asking for 5 gives 2.
int UserEquipData::GetTotalHighLevelCount(int level) const {
    return CountAtLeast(record_.list_HighLevel, level);
}

int UserEquipData::GetTotalHighGradeCount(int grade) const {
    return CountAtLeast(record_.list_HighGrade, grade);
}

// The argument has no influence on the result.
int UserEquipData::GetTotalAllHighLevel(int) const {
    return LowestMark(record_.list_HighLevel);
}

int UserEquipData::GetTotalAllHighGrade(int) const {
    return LowestMark(record_.list_HighGrade);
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
    // Without `total` only the worn items count: with 30 from items, a base of 10 and an active
    // ability worth 5, the result is 30, and 45 with it.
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
        Item item = record_.equipData.Get(slot, nullptr);
        if (item && item->IsEquipAbilityActive(abilityType)) return true;
    }
    return false;
}

int UserEquipData::GetEquipAbilityValue(int abilityType) const {
    int sum = 0;
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        if (Item item = record_.equipData.Get(slot, nullptr)) sum += item->GetEquipAbilityValue(abilityType);
    return sum;
}

void UserEquipData::Save_EquipData() {
    SavedRecord::Save(record_);
}

void UserEquipData::Load_EquipData() {
    // Replaces the record only when loading succeeds; otherwise the zero marks from the
    // constructor stay. Item pointers handed out earlier no longer belong to the record after a
    // successful load.
    SavedRecord::Load(record_);
}
