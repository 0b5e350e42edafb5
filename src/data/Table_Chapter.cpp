/*
 * Turns the chapter resource into records keyed by chapter number and notes the number of the last
 * row read. Names stay localization keys until GetName is called.
 */
#include "data/Table_Chapter.h"

#include "core/LocalizationManager.h"

std::string TableInfo::ChapterInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

void Table_Chapter::jsonParse(const TextResource* resource) {
    // A missing resource leaves infos and maxChapter as they were, which after a reset means no
    // rows and 1.
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::ChapterInfo r;
        r.chapter = GetData_Int(i, "chapter");
        r.needEnergy = GetData_Int(i, "energy_value");
        r.firstClear_Exp = GetData_Int(i, "first_clear_exp");
        r.clear_Exp = GetData_Int(i, "clear_exp");
        r.scrollCount = GetData_Int(i, "clear_scroll");
        r.name = GetData_String(i, "name");
        r.img = GetData_String(i, "img");
        r.offline_coin = GetData_Int(i, "offline_coin");
        r.offline_exp = GetData_Int(i, "offline_exp");
        r.offline_scroll = GetData_Int(i, "offline_scroll");
        r.offline_equip = GetData_Int(i, "offline_equip");
        r.offline_eRandom = GetData_Int(i, "offline_equip_random_group");
        r.offline_fastEquipCount = GetData_Int(i, "fast_offline_equip_value");
        int key = r.chapter;
        if (!infos.Insert(key, std::move(r)))
            ThrowDataError(i, "chapter", "repeated key " + std::to_string(key));
        // Overwritten by each row rather than compared, so it equals the highest chapter only
        // while the file lists chapters in ascending order: 1, 2, 3 gives 3.
        maxChapter = key;
    }
    ClearJsonData();
}
