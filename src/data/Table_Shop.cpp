/*
 * Loads the fixed shop offers, keyed by idx, and resolves their names through localization each
 * time they are asked for. An offer's reward and price are stored together in one record.
 */
#include "data/Table_Shop.h"

#include "core/LocalizationManager.h"

std::string TableInfo::ShopInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

void Table_Shop::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::ShopInfo r;
        r.idx = GetData_Int(i, "idx");
        int type = GetData_Int(i, "reward_type");
        int idx = GetData_Int(i, "reward_idx");
        int value = GetData_Int(i, "reward_value");
        // The grade is always 1, as no grade column is read; the amount does come from the row.
        r.rData = RewardData(type, idx, value, 1);
        r.priceType = GetData_Int(i, "price_type");
        r.priceValue = GetData_Int(i, "price_value");
        r.purchase_key = GetData_String(i, "purchase_key");
        r.img = GetData_String(i, "img");
        r.name = GetData_String(i, "name");
        // Taken before the row is moved, for use in the error message.
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}
