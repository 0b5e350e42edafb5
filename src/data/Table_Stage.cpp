/*
 * Groups the stage rows by chapter, finds them by chapter and stage, and decodes the road texts of
 * a stage. The getters return pointers into infos, so loading again, which appends to the same
 * lists, can invalidate them.
 */
#include "data/Table_Stage.h"

#include "core/Format.h"
#include "core/LocalizationManager.h"

std::string TableInfo::StageInfo::GetStageName() const {
    const auto& loc = LocalizationManager::Instance();
    if (stageNameOrder == 99) return loc.GetLocal("str_stage_boss");
    if (stageNameOrder == 999) return loc.GetLocal("str_stage_bigboss");
    return Format::Apply(loc.GetLocal("str_stage_number"), stageNameOrder);
}

E_ROAD_TYPE TableInfo::StageInfo::GetClearRoadType(int road) const {
    if (road < 0 || road > 2) return E_ROAD_TYPE::STAGE;
    const std::string& text = clearRoad[static_cast<size_t>(road)];
    if (text == "relic") return E_ROAD_TYPE::RELIC;
    if (text == "fire") return E_ROAD_TYPE::FIRE;
    return E_ROAD_TYPE::STAGE;
}

int TableInfo::StageInfo::GetClearRoadStage(int road) const {
    // The range test is needed on its own: GetClearRoadType answers STAGE for a position outside
    // 0..2, and the array would then be read out of bounds.
    if (GetClearRoadType(road) != E_ROAD_TYPE::STAGE || road < 0 || road > 2) return 0;
    std::string text = clearRoad[static_cast<size_t>(road)];
    // For example, "stage_12" shrinks to "12", which gives 12.
    for (size_t at = text.find("stage_"); at != std::string::npos; at = text.find("stage_", at))
        text.erase(at, 6);
    return TableBase::ParseInt(text).value_or(0);
}

// Roads "relic", "stage_3", "fire" give 2. An empty text counts as a stage road too, because
// GetClearRoadType falls back to STAGE.
int TableInfo::StageInfo::FindClearRoadStageOrder() const {
    for (int i = 0; i < 3; ++i)
        if (GetClearRoadType(i) == E_ROAD_TYPE::STAGE) return i + 1;
    return 0;
}

void Table_Stage::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::StageInfo r;
        r.chapter = GetData_Int(i, "chapter");
        r.stage = GetData_Int(i, "stage");
        r.stageNameOrder = GetData_Int(i, "name");
        r.mapIdx = GetData_Int(i, "map_idx");
        r.clear_reward_select = GetData_Int(i, "clear_reward_select");
        r.clear_reward_relic = GetData_Int(i, "clear_reward_relic");
        r.clearRoad = {GetData_String(i, "road_1"), GetData_String(i, "road_2"), GetData_String(i, "road_3")};
        // Rows are appended without a check for repeats, unlike a table with a unique key.
        infos[r.chapter].push_back(std::move(r));
    }
    ClearJsonData();
}

// Scans in file order, so the first of two rows with the same stage number is the one returned.
const TableInfo::StageInfo* Table_Stage::GetStageInfo(int chapter, int stage) const {
    const auto* list = GetStageInfos(chapter);
    if (!list) return nullptr;
    for (const auto& s : *list)
        if (s.stage == stage) return &s;
    return nullptr;
}

const TableInfo::StageInfo* Table_Stage::GetStageFirstInfo(int chapter) const {
    const auto* list = GetStageInfos(chapter);
    return list && !list->empty() ? &list->front() : nullptr;
}

const std::vector<TableInfo::StageInfo>* Table_Stage::GetStageInfos(int chapter) const {
    auto it = infos.find(chapter);
    return it == infos.end() ? nullptr : &it->second;
}
