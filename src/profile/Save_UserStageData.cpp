/*
 * Converts the run in progress to and from one JSON object. The names written here also identify
 * the record: SavedRecord::FromValue accepts an object only if it shares a key with a default
 * record's ToJson().
 */
#include "profile/Save_UserStageData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_UserStageData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["chapter"] = chapter;
    j["stage"] = stage;
    j["reward_Exp"] = reward_Exp;
    j["reward_Gold"] = reward_Gold;
    j["hp"] = hp;
    j["maxHp"] = maxHp;
    // The key counts in that check too: an object holding only "atk" passes as this record,
    // although Read takes nothing from it.
    j["atk"] = 0;
    j["isRevive"] = isRevive;
    j["isEquipRevive"] = isEquipRevive;
    j["isFirstGame"] = isFirstGame;
    j["list_Ball"] = RecordWriter::Value(list_Ball);
    j["list_Relic"] = RecordWriter::Value(list_Relic);
    return j;
}

void Save_UserStageData::Read(const RecordValue& j, RecordReader& r) {
    r.Int(j, "chapter", chapter);
    r.Int(j, "stage", stage);
    r.Int(j, "reward_Exp", reward_Exp);
    r.Int(j, "reward_Gold", reward_Gold);
    r.Int(j, "hp", hp);
    r.Int(j, "maxHp", maxHp);
    r.Bool(j, "isRevive", isRevive);
    r.Bool(j, "isEquipRevive", isEquipRevive);
    r.Bool(j, "isFirstGame", isFirstGame);
    r.List(j, "list_Ball", list_Ball, kMaxListEntries);
    r.List(j, "list_Relic", list_Relic, kMaxListEntries);
}
