/*
 * Derives the state of a timed mission event from the game clock and the profile's live
 * statistics, and stores what cannot be recomputed: the start date, points and claim marks. The
 * end and the day number both come from that one start date, so they mean nothing before the event
 * is started. A mission check compares a table target with a value read at that moment from the
 * profile, and it does not consult the claim marks. Setters change the record in memory, then save
 * it whole.
 */
#include "profile/UserSevenMissionData.h"

#include <algorithm>

#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/SaturatingMath.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"

namespace {

constexpr int64_t kDaySeconds = 86400;

WallTime GameClock() {
    return UserData::Instance().GetGameTime();
}

}  // namespace

bool UserSevenMissionData::IsStartSevenMission() const {
    return GetStartDate().ToCivil().year != 1;
}

void UserSevenMissionData::StartSevenMission() {
    // A second start would move the first day and so restart the day count.
    if (IsStartSevenMission()) return;
    record_.startDate = GameClock().Date();
    Save_SevenMissionData();
}

WallTime UserSevenMissionData::GetEndDate() const {
    // Cutting to midnight first keeps the span at whole calendar days even if a loaded start date
    // carries a time of day. A Monday start ends at 00:00 on the next Monday, leaving Monday to
    // Sunday as days 1 to 7.
    return GetStartDate().Date().AddSeconds(kEventDays * kDaySeconds);
}

bool UserSevenMissionData::IsEndSevenMission() const {
    // The comparison is strict, so the exact end midnight still counts as running. An event never
    // started also answers true, as its end lies seven days after the minimum date.
    return GameClock() > GetEndDate();
}

int UserSevenMissionData::GetMissionLoginCount() const {
    const int64_t today = GameClock().DayNumber();
    const int64_t first = GetStartDate().DayNumber();
    if (today <= first) return 1;
    // Both ends are counted, hence the + 1: day numbers 100 and 102 give 3. The count is not held
    // at kEventDays; the cap of 1 << 30 only keeps the cast to int in range.
    return static_cast<int>(std::min<int64_t>(today - first + 1, 1 << 30));
}

void UserSevenMissionData::AddPoint(int addPoint) {
    record_.point = SaturatingMath::Add32(record_.point, addPoint);
    Save_SevenMissionData();
}

bool UserSevenMissionData::IsQuestRewardData(int day, int order) const {
    const OrderedMap<int, bool>* marks = record_.questRewardData.Find(day);
    if (!marks) return false;
    const bool* mark = marks->Find(order);
    return mark && *mark;
}

void UserSevenMissionData::SetQuestRewardData(int day, int order, bool isGet) {
    OrderedMap<int, bool>* marks = record_.questRewardData.Find(day);
    // The first mark of a day has no inner map yet. The new one is inserted and its address taken,
    // so the mark lands in the record and not in a copy.
    if (!marks) marks = &record_.questRewardData.Set(day, OrderedMap<int, bool>());
    marks->Set(order, isGet);
    Save_SevenMissionData();
}

bool UserSevenMissionData::IsPointRewardData(int order) const {
    const bool* mark = record_.pointRewardData.Find(order);
    return mark && *mark;
}

void UserSevenMissionData::SetPointRewardData(int order, bool isGet) {
    record_.pointRewardData.Set(order, isGet);
    Save_SevenMissionData();
}

int64_t UserSevenMissionData::GetQuestValue(int questIdx, int) const {
    UserData& user = UserData::Instance();
    const UserEquipData& equip = user.EquipData();
    const UserAchieveData& achieve = user.AchieveData();
    // The enum has a fixed int base, so casting an unlisted number is well defined; it matches no
    // case and reaches the return 0 below.
    switch (static_cast<E_QUEST_TYPE>(questIdx)) {
        case E_QUEST_TYPE::LOGIN: return GetMissionLoginCount();
        case E_QUEST_TYPE::CHAPTER: return user.GetMaxChapter();
        case E_QUEST_TYPE::LEVEL: return user.GetLevel();
        case E_QUEST_TYPE::SKILL_LEVEL: return user.SkillData().GetSkillData_1_Count();
        case E_QUEST_TYPE::EQUIP_ALL_GRADE: return equip.GetTotalAllHighGrade();
        case E_QUEST_TYPE::EQUIP_ALL_LEVEL: return equip.GetTotalAllHighLevel();
        case E_QUEST_TYPE::MONSTER_KILL: return achieve.GetAchieveValue(E_ACHIEVE::MONSTER_KILL);
        case E_QUEST_TYPE::TOTAL_GOLD: return achieve.GetAchieveValue(E_ACHIEVE::GET_GOLD);
        case E_QUEST_TYPE::TOTAL_GEM: return achieve.GetAchieveValue(E_ACHIEVE::GET_GEM);
        case E_QUEST_TYPE::BOX_OPEN_NORMAL: return achieve.GetAchieveValue(E_ACHIEVE::BOX_OPEN_NORMAL);
        case E_QUEST_TYPE::BOX_OPEN_EPIC: return achieve.GetAchieveValue(E_ACHIEVE::BOX_OPEN_EPIC);
        case E_QUEST_TYPE::DAILY_SHOP_COUNT: return achieve.GetAchieveValue(E_ACHIEVE::DAILY_SHOP_COUNT);
        case E_QUEST_TYPE::EQUIP_GRADE_COUNT_NORMAL: return equip.GetTotalHighGradeCount(1);
        case E_QUEST_TYPE::EQUIP_GRADE_COUNT_GOOD: return equip.GetTotalHighGradeCount(2);
        case E_QUEST_TYPE::EQUIP_GRADE_COUNT_RARE: return equip.GetTotalHighGradeCount(3);
        case E_QUEST_TYPE::EQUIP_GRADE_COUNT_EPIC: return equip.GetTotalHighGradeCount(4);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_2: return equip.GetTotalHighLevelCount(2);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_5: return equip.GetTotalHighLevelCount(5);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_8: return equip.GetTotalHighLevelCount(8);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_10: return equip.GetTotalHighLevelCount(10);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_15: return equip.GetTotalHighLevelCount(15);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_22: return equip.GetTotalHighLevelCount(22);
        case E_QUEST_TYPE::EQUIP_LEVEL_COUNT_25: return equip.GetTotalHighLevelCount(25);
    }
    return 0;
}

bool UserSevenMissionData::IsDayQuestClear(int day, int order, int questIdx, int) const {
    const std::optional<int> target = ProfileServices::Tables().GetSevenDayMissionTarget(day, order, questIdx);
    // A missing table row answers false before any value is read. Meeting the target exactly is
    // enough.
    return target && GetQuestValue(questIdx) >= *target;
}

void UserSevenMissionData::Save_SevenMissionData() {
    SavedRecord::Save(record_);
}

void UserSevenMissionData::Load_SevenMissionData() {
    SavedRecord::Load(record_);
}
