#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "profile/IdxLevelData.h"
#include "profile/RecordJson.h"

class RecordReader;

// The run in progress, as of its last save point.
struct Save_UserStageData {
    static constexpr std::string_view Key = "Save_StageData";
    static constexpr size_t kMaxListEntries = 1000;

    int chapter = 0;
    int stage = 0;
    int reward_Exp = 0;
    int reward_Gold = 0;
    int hp = 0;
    int maxHp = 0;
    int atk = 0;  // written as 0, never read
    bool isRevive = false;
    bool isEquipRevive = false;
    bool isFirstGame = false;
    std::vector<std::shared_ptr<IdxLevelData>> list_Ball;
    std::vector<int> list_Relic;

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
