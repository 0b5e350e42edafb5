#include "profile/Save_UserStageData.h"

#include "profile/RecordReader.h"

RecordValue Save_UserStageData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["chapter"] = chapter;
    j["stage"] = stage;
    j["reward_Exp"] = reward_Exp;
    j["reward_Gold"] = reward_Gold;
    j["hp"] = hp;
    j["maxHp"] = maxHp;
    j["atk"] = 0;
    j["isRevive"] = isRevive;
    j["isEquipRevive"] = isEquipRevive;
    j["isFirstGame"] = isFirstGame;
    RecordValue balls = RecordValue::array();
    for (const IdxLevelData& b : list_Ball) balls.push_back(b.ToJson());
    j["list_Ball"] = std::move(balls);
    j["list_Relic"] = list_Relic;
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
    if (const RecordValue* a = r.ArrayField(j, "list_Ball", kMaxListEntries)) {
        for (const RecordValue& e : *a) {
            if (e.is_null()) {
                r.Repaired("empty ball dropped");
                continue;
            }
            IdxLevelData ball;
            if (!ball.Read(e, r)) return;
            list_Ball.push_back(ball);
        }
    }
    if (const RecordValue* a = r.ArrayField(j, "list_Relic", kMaxListEntries)) {
        for (const RecordValue& e : *a) {
            int relic = 0;
            if (!r.AsInt(e, "list_Relic", relic)) return;
            list_Relic.push_back(relic);
        }
    }
}
