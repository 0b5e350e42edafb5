#include "profile/Save_EquipData.h"

#include "profile/ProfileEnums.h"
#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

namespace {

RecordValue ItemJson(const std::optional<EquipData>& item) {
    return item ? item->ToJson() : RecordValue();
}

bool ReadInts(const RecordValue& j, const char* field, RecordReader& r, std::vector<int>& out) {
    const RecordValue* a = r.ArrayField(j, field, Save_EquipData::kMaxInventory);
    if (!a) return r.Ok();
    for (const RecordValue& e : *a) {
        int v = 0;
        if (!r.AsInt(e, field, v)) return false;
        out.push_back(v);
    }
    return true;
}

// A mark list longer than six is reset to six zeros; a shorter one is padded with zeros, since every
// reader indexes all six slots.
void MendMarks(std::vector<int>& marks, const char* field, RecordReader& r) {
    if (marks.size() > static_cast<size_t>(kEquipSlotCount)) {
        r.Repaired(std::string(field) + " of " + std::to_string(marks.size()) + " entries reset");
        marks.assign(kEquipSlotCount, 0);
    } else if (marks.size() < static_cast<size_t>(kEquipSlotCount)) {
        if (!marks.empty())
            r.Repaired(std::string(field) + " of " + std::to_string(marks.size()) + " entries padded");
        marks.resize(kEquipSlotCount, 0);
    }
}

}  // namespace

RecordValue Save_EquipData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["scrollData"] = RecordWriter::Map(scrollData);
    j["equipData"] = RecordWriter::Map(equipData, ItemJson);
    RecordValue inven = RecordValue::array();
    for (const EquipData& e : list_InvenData) inven.push_back(e.ToJson());
    j["list_InvenData"] = std::move(inven);
    j["list_HighLevel"] = list_HighLevel;
    j["list_HighGrade"] = list_HighGrade;
    return j;
}

void Save_EquipData::Read(const RecordValue& j, RecordReader& r) {
    if (const RecordValue* m = r.ObjectField(j, "scrollData")) {
        for (const auto& [k, v] : m->items()) {
            int kind = 0, count = 0;
            if (!r.IntKey(k, "scrollData", kind, 0, kEquipSlotCount - 1) || !r.AsInt(v, "scrollData", count))
                return;
            scrollData.Set(kind, count);
        }
    }
    if (const RecordValue* m = r.ObjectField(j, "equipData")) {
        for (const auto& [k, v] : m->items()) {
            int slot = 0;
            if (!r.IntKey(k, "equipData", slot, 0, kEquipSlotCount - 1)) return;
            std::optional<EquipData> item;
            if (!v.is_null()) {
                item.emplace();
                if (!item->Read(v, r)) return;
                if (!item->IsEquip()) {
                    r.Repaired("item in slot " + k + " marked equipped");
                    item->SetEquip(true);
                }
            }
            equipData.Set(slot, item);
        }
    }
    if (const RecordValue* a = r.ArrayField(j, "list_InvenData", kMaxInventory)) {
        for (const RecordValue& e : *a) {
            if (e.is_null()) {
                r.Repaired("empty inventory entry dropped");
                continue;
            }
            EquipData item;
            if (!item.Read(e, r)) return;
            if (item.IsEquip()) {
                r.Repaired("inventory item marked not equipped");
                item.SetEquip(false);
            }
            list_InvenData.push_back(item);
        }
    }
    if (!ReadInts(j, "list_HighLevel", r, list_HighLevel) ||
        !ReadInts(j, "list_HighGrade", r, list_HighGrade))
        return;
    MendMarks(list_HighLevel, "list_HighLevel", r);
    MendMarks(list_HighGrade, "list_HighGrade", r);
}
