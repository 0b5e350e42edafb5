#pragma once

#include <map>
#include <vector>

#include "data/TableBase.h"

namespace TableInfo {

// One spawn of a stage: which monster starts in which lane slot (0: queued).
struct MonsterGroupInfo {
    int stage = 0;
    int monsterIdx = 0;
    int pos = 0;

    int GetStage() const { return stage; }
    int GetMonsterIdx() const { return monsterIdx; }
    int GetPos() const { return pos; }
};

}  // namespace TableInfo

// "MonsterGroup": spawn rows grouped by stage id in file order.
class Table_MonsterGroup : public TableBase {
  public:
    std::map<int, std::vector<TableInfo::MonsterGroupInfo>> infos;

    void jsonParse(const TextResource* resource);
    // Null when the stage has no spawn rows.
    const std::vector<TableInfo::MonsterGroupInfo>* GetStageInfos(int stage) const;
};
