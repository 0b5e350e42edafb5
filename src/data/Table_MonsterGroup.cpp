/*
 * Groups spawn rows by stage, so one lookup gives a stage's whole line-up.
 */
#include "data/Table_MonsterGroup.h"

void Table_MonsterGroup::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::MonsterGroupInfo r;
        r.stage = GetData_Int(i, "stage");
        r.monsterIdx = GetData_Int(i, "monster_idx");
        r.pos = GetData_Int(i, "position");
        // The first row of a stage creates its list. Repeated rows are kept, so the same monster
        // can spawn several times in a stage.
        infos[r.stage].push_back(r);
    }
    ClearJsonData();
}

const std::vector<TableInfo::MonsterGroupInfo>* Table_MonsterGroup::GetStageInfos(int stage) const {
    auto it = infos.find(stage);
    return it == infos.end() ? nullptr : &it->second;
}
