/*
 * Turns the equipment record into JSON and back, repairing what it reads. Read loads the slots and
 * the inventory, then makes each item's equipped flag agree with the place it was found in, and
 * last brings both mark lists to six entries. Each change to a loaded item or list is reported to
 * the reader, except the filling of an empty mark list.
 */
#include "profile/Save_EquipData.h"

#include "profile/ProfileEnums.h"
#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

namespace {

// A mark list longer than six is reset to six zeros; a shorter one is padded with zeros, since every
// reader indexes all six slots.
void MendMarks(std::vector<int>& marks, const char* field, RecordReader& r) {
    if (marks.size() > static_cast<size_t>(kEquipSlotCount)) {
        // Reported before the assign, while size() still gives the old length.
        r.Repaired(std::string(field) + " of " + std::to_string(marks.size()) + " entries reset");
        marks.assign(kEquipSlotCount, 0);
    } else if (marks.size() < static_cast<size_t>(kEquipSlotCount)) {
        // An empty list becomes six zeros without a report; a partial one such as {3, 1} is
        // reported and becomes {3, 1, 0, 0, 0, 0}.
        if (!marks.empty())
            r.Repaired(std::string(field) + " of " + std::to_string(marks.size()) + " entries padded");
        marks.resize(kEquipSlotCount, 0);
    }
}

}  // namespace

RecordValue Save_EquipData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["scrollData"] = RecordWriter::Value(scrollData);
    j["equipData"] = RecordWriter::Value(equipData);
    j["list_InvenData"] = RecordWriter::Value(list_InvenData);
    j["list_HighLevel"] = RecordWriter::Value(list_HighLevel);
    j["list_HighGrade"] = RecordWriter::Value(list_HighGrade);
    return j;
}

void Save_EquipData::Read(const RecordValue& j, RecordReader& r) {
    r.Map(j, "scrollData", scrollData, {0, kEquipSlotCount - 1});
    r.Map(j, "equipData", equipData, {0, kEquipSlotCount - 1});
    for (auto& [slot, item] : equipData) {
        // An emptied slot holds a null pointer and is passed over.
        if (item && !item->IsEquip()) {
            r.Repaired("item in slot " + std::to_string(slot) + " marked equipped");
            item->SetEquip(true);
        }
    }
    r.List(j, "list_InvenData", list_InvenData, kMaxInventory);
    for (auto& item : list_InvenData) {
        if (item->IsEquip()) {
            r.Repaired("inventory item marked not equipped");
            item->SetEquip(false);
        }
    }
    r.List(j, "list_HighLevel", list_HighLevel, kMaxInventory);
    r.List(j, "list_HighGrade", list_HighGrade, kMaxInventory);
    MendMarks(list_HighLevel, "list_HighLevel", r);
    MendMarks(list_HighGrade, "list_HighGrade", r);
}
