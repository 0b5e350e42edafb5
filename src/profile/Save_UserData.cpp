/*
 * Turns the wallet, progress marks and flags into JSON and back. Read repairs two things after
 * loading them, wallet amounts outside their limits and a level below 1, and reports each repair
 * to the reader.
 */
#include "profile/Save_UserData.h"

#include "profile/ProfileEnums.h"
#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_UserData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["goods"] = RecordWriter::Value(goods);
    j["exp"] = exp;
    j["level"] = level;
    j["selectChapter"] = selectChapter;
    j["maxChapter"] = maxChapter;
    j["isRemoveAds"] = isRemoveAds;
    j["isBoostAds"] = isBoostAds;
    j["isReview"] = isReview;
    return j;
}

void Save_UserData::Read(const RecordValue& j, RecordReader& r) {
    r.Map(j, "goods", goods, {0, kGoodsCount - 1});
    for (auto& [type, amount] : goods) {
        if (amount < 0 || amount > kMaxGoods) {
            // Reported before the clamp so that the text shows the amount as read; -5 then becomes
            // 0.
            r.Repaired("goods " + std::to_string(type) + " of " + std::to_string(amount) + " clamped");
            amount = amount < 0 ? 0 : kMaxGoods;
        }
    }
    r.Int(j, "exp", exp);
    r.Int(j, "level", level);
    r.Int(j, "selectChapter", selectChapter);
    r.Int(j, "maxChapter", maxChapter);
    r.Bool(j, "isRemoveAds", isRemoveAds);
    r.Bool(j, "isBoostAds", isBoostAds);
    r.Bool(j, "isReview", isReview);
    // Runs only while the reader is Ok, so a failed read is not also reported as a repair; a level
    // of 0 becomes 1.
    if (r.Ok() && level < 1) {
        r.Repaired("level " + std::to_string(level) + " raised to 1");
        level = 1;
    }
}
