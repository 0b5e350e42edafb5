/*
 * Fills the ability table from its resource, one record per row under the "type" column. Records
 * hold only the localization key; the text is looked up at each GetText call.
 */
#include "data/Table_Ability.h"

#include "core/LocalizationManager.h"

std::string TableInfo::AbilityInfo::GetText() const {
    return LocalizationManager::Instance().GetLocal(text);
}

void Table_Ability::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::AbilityInfo r;
        r.idx = GetData_Int(i, "type");
        r.text = GetData_String(i, "text");
        r.icon = GetData_String(i, "icon");
        // Taken before the move, because the error message still needs it afterwards.
        int key = r.idx;
        if (!infos.Insert(key, std::move(r)))
            ThrowDataError(i, "type", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}

std::string Table_Ability::GetText(int type) const {
    const auto* info = GetInfo(type);
    return info ? info->GetText() : "";
}
