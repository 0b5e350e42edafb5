/*
 * Loads the skill types from JSON and works out which of them can still be levelled up. The list
 * takes player levels through a function: the plain overload passes the one from TableHooks, the
 * other lets a caller supply its own.
 */
#include "data/Table_SkillTree_Type.h"

#include "core/LocalizationManager.h"
#include "data/TableHooks.h"

std::string TableInfo::SkillTree_TypeInfo::GetDesc() const {
    return LocalizationManager::Instance().GetLocal(desc);
}

void Table_SkillTree_Type::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::SkillTree_TypeInfo r;
        r.idx = GetData_Int(i, "idx");
        r.abil_type = GetData_Int(i, "abil_type");
        r.value = GetData_Int(i, "value");
        r.maxLevel = GetData_Int(i, "lv_max");
        r.ratio = GetData_Int(i, "ratio");
        r.img = GetData_String(i, "img");
        r.desc = GetData_String(i, "desc");
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}

std::vector<const TableInfo::SkillTree_TypeInfo*> Table_SkillTree_Type::GetLevelUpList() const {
    return GetLevelUpList([](int type) { return TableHooks::Current().SkillLevel(type); });
}

// The returned pointers refer to rows held by this table, so the list must not outlive it.
std::vector<const TableInfo::SkillTree_TypeInfo*> Table_SkillTree_Type::GetLevelUpList(
    const std::function<int(int)>& skillLevel) const {
    std::vector<const TableInfo::SkillTree_TypeInfo*> list;
    for (int type = 1; type <= 6; ++type) {
        const auto* info = GetInfo(type);
        // A skill at its cap is left out: with maxLevel 10, level 9 is listed and level 10 is not.
        if (info && skillLevel(type) < info->maxLevel) list.push_back(info);
    }
    return list;
}
