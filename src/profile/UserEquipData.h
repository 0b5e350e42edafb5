#pragma once

#include <memory>
#include <vector>

#include "profile/EquipData.h"
#include "profile/OrderedMap.h"
#include "profile/ProfileEnums.h"
#include "profile/Save_EquipData.h"

// The player's equipment outside a run: scrolls by kind, the item in each of the six slots, the items not
// equipped, and per-slot marks of the best level and grade ever equipped. Writes "Save_EquipData".
class UserEquipData {
  public:
    using Item = std::shared_ptr<EquipData>;
    static constexpr size_t kMaxInventory = ::Save_EquipData::kMaxInventory;

    UserEquipData();

    int GetScroll(int idx) const { return record_.scrollData.Get(idx, 0); }
    // Always writes. Only kinds 0 to 5 exist; others are refused with a log.
    void SetScroll(int idx, int value);
    void AddScroll(int idx, int addValue);

    // A new unequipped item, then AddInven(item, true).
    void AddInven(int idx, int level, int grade);
    // The first item the player ever gets opens the equipment unlock. A full inventory refuses with a log.
    void AddInven(const Item& data, bool save);
    void RemoveInvenItem(const Item& data, bool save);
    std::vector<Item>& GetInvenList() { return record_.list_InvenData; }

    Item GetEquip(E_EQUIP_ORDER order) const;
    std::vector<Item> GetEquipList() const;
    // Puts an item (or null) into a slot; a displaced item goes back to the inventory (written at once).
    // Does not take `data` out of the inventory.
    void SetEquip(E_EQUIP_ORDER order, const Item& data, bool save);
    // The equipment feature is locked until the first item arrives.
    bool IsEquipLock() const { return record_.equipData.Empty() && record_.list_InvenData.empty(); }

    // Raise each slot's mark to its equipped item's level / grade where higher (after a level-up or a
    // merge); they do not write: the caller's following equipment write stores them.
    void RefreshTotalHighLevel();
    void RefreshTotalHighGrade();
    // Slots whose mark is at least `level` / `grade`.
    int GetTotalHighLevelCount(int level) const;
    int GetTotalHighGradeCount(int grade) const;
    // The lowest of the six marks, at most 99; the argument is not used.
    int GetTotalAllHighLevel(int ignored = 0) const;
    int GetTotalAllHighGrade(int ignored = 0) const;
    const std::vector<int>& GetHighLevels() const { return record_.list_HighLevel; }
    const std::vector<int>& GetHighGrades() const { return record_.list_HighGrade; }

    int GetEquipValue(E_EQUIP_ORDER order) const;
    int GetPlayerAtk(bool total) const;
    int GetPlayerHP(bool total) const;

    bool IsEquipAbilityActive(int abilityType) const;
    int GetEquipAbilityValue(int abilityType) const;

    void Save_EquipData();
    void Load_EquipData();

  private:
    ::Save_EquipData record_;
};
