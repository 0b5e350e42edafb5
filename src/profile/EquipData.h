#pragma once

#include "profile/RecordJson.h"

class RecordReader;

// One equipment item. Held by shared pointer: an item object is either in a slot or in the inventory,
// and operations such as removal find it by identity.
class EquipData {
  public:
    void SetData(int idx, int level, int grade, bool isEquip);
    void SetEquip(bool equip) { isEquip = equip; }
    bool IsEquip() const { return isEquip; }
    void SetIdx(int v) { idx = v; }
    int GetIdx() const { return idx; }
    void AddLevel(int add) { level += add; }
    void SetLevel(int v) { level = v; }
    int GetLevel() const { return level; }
    void AddGrade(int add) { grade += add; }
    void SetGrade(int v) { grade = v; }
    int GetGrade() const { return grade; }

    // The equipment tab's alert dot for this item's index and grade (false while the tab does not exist).
    bool IsEquipAlarm() const;

    // Abilities come from the catalogue row of the item's index, at every grade from 2 up to the item's
    // grade (at most 11); false / 0 for an index without a row.
    bool IsEquipAbilityActive(int abilityType) const;
    int GetEquipAbilityValue(int abilityType) const;

    RecordValue ToJson() const;
    // Reads an element of a saved record; false (the reader failed) when malformed.
    bool Read(const RecordValue& v, RecordReader& r);

    bool operator==(const EquipData&) const = default;

  private:
    int idx = 0;
    int level = 0;
    int grade = 0;
    bool isEquip = false;
};
