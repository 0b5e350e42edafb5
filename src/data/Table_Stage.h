#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/TableBase.h"

enum class E_ROAD_TYPE : int { STAGE = 0, RELIC = 1, FIRE = 2 };

namespace TableInfo {

// One stage of a chapter: its board, the choices after the clear and its three roads.
struct StageInfo {
    int chapter = 0;
    int stageNameOrder = 0;  // 99 boss, 999 final boss, else shown as a number
    int stage = 0;
    int mapIdx = 0;
    int clear_reward_select = 0;
    int clear_reward_relic = 0;  // -1: no relic choice
    std::array<std::string, 3> clearRoad;

    int GetChapter() const { return chapter; }
    int GetStage() const { return stage; }
    int GetMapIdx() const { return mapIdx; }
    int GetClearReward_Select() const { return clear_reward_select; }
    int GetClearReward_Relic() const { return clear_reward_relic; }
    int GetStageNameNum() const { return stageNameOrder; }

    std::string GetStageName() const;  // localized title
    // "relic" and "fire" exactly; any other text is a road to a stage. Positions outside 0..2 read as a
    // road to stage 0.
    E_ROAD_TYPE GetClearRoadType(int road) const;
    // The target of a stage road: the text without every "stage_", as a number (0 when it is none).
    int GetClearRoadStage(int road) const;
    // 1-based position of the first stage road; 0 when there is none.
    int FindClearRoadStageOrder() const;
};

}  // namespace TableInfo

// "Stage": rows grouped by chapter in file order; the first row of a chapter is its opening stage.
class Table_Stage : public TableBase {
  public:
    std::map<int, std::vector<TableInfo::StageInfo>> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::StageInfo* GetStageInfo(int chapter, int stage) const;
    const TableInfo::StageInfo* GetStageFirstInfo(int chapter) const;
    const std::vector<TableInfo::StageInfo>* GetStageInfos(int chapter) const;
};
