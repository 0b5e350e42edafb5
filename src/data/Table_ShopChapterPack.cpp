/*
 * Turns the JSON rows into pack records keyed by idx. A record holds only the localization key of
 * its title; GetName looks the text up at each call.
 */
#include "data/Table_ShopChapterPack.h"

#include "core/LocalizationManager.h"

std::string TableInfo::ShopChapterPackInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

void Table_ShopChapterPack::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::ShopChapterPackInfo r;
        r.idx = GetData_Int(i, "idx");
        r.name = GetData_String(i, "name");
        r.img = GetData_String(i, "frame_img");
        r.purchase_key = GetData_String(i, "purchase_key");
        // Columns count from 1 and slots from 0, so n = 0 reads r_type_1, r_idx_1 and r_value_1.
        for (size_t n = 0; n < 4; ++n) {
            std::string k = std::to_string(n + 1);
            int type = GetData_Int(i, "r_type_" + k);
            int idx = GetData_Int(i, "r_idx_" + k);
            int value = GetData_Int(i, "r_value_" + k);
            r.listData[n] = RewardData(type, idx, value, 1);
        }
        // Copied out because the row is moved into infos while the error text still needs the key.
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}
