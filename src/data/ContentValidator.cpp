/*
 * Cross-checks the loaded game tables and returns the problems found as readable lines. Run calls
 * one check per subject; a check goes on after a finding, so one run can report many. On the way
 * the checks note through UseKey the text keys their rows name, and CheckLocalization, which runs
 * last, looks those up in the localization text. A new check that names keys must therefore run
 * before it. The tables come from TableManager's statics and must be loaded first.
 */
#include "data/ContentValidator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

#include "data/TableManager.h"

namespace {

using TM = TableManager;

std::string Str(int v) {
    return std::to_string(v);
}

// The keys as they appear, in order, must run first, first + 1, ...
std::optional<std::string> NotContiguous(const std::vector<int>& keys, int first) {
    // Stops at the first mismatch. Keys 1, 2, 4 with first 1 give "expected 3 at row 2, found 4",
    // the row counted from 0. A repeated key fails the same way. An empty list passes, so callers
    // that need rows test for that themselves.
    for (size_t i = 0; i < keys.size(); ++i) {
        const int want = first + static_cast<int>(i);
        if (keys[i] != want)
            return "expected " + Str(want) + " at row " + Str(static_cast<int>(i)) + ", found " +
                   Str(keys[i]);
    }
    return std::nullopt;
}

template <class Rows, class Key>
std::vector<int> KeysOf(const Rows& rows, Key key) {
    // Keeps the order of the rows and any duplicates, which the contiguity test depends on.
    std::vector<int> out;
    for (const auto& r : rows) out.push_back(key(r));
    return out;
}

bool Blank(const std::string& s) {
    // True for an empty string too. The unsigned char parameter matters: isspace is undefined for
    // negative values, which the bytes of Korean or Japanese UTF-8 text can be where char is
    // signed.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The stageNameOrder that marks a chapter's last stage; such a stage is excused from the reward
// and road rules below.
constexpr int kFinalStageName = 999;

}  // namespace

std::vector<std::string> ContentValidator::Run() {
    // Both lists start empty so that a second Run does not repeat the findings or keys of the
    // first.
    errors_.clear();
    keysUsed_.clear();
    CheckLevels();
    CheckChapters();
    CheckStages();
    CheckRoads();
    CheckSpawns();
    CheckBallsRelicsAbilities();
    CheckSkills();
    CheckEquipment();
    CheckEquipUp();
    CheckSprites();
    CheckRewards();
    CheckGemPass();
    CheckLocalization();
    return errors_;
}

void ContentValidator::UseKey(const std::string& key, const std::string& where) {
    // Only notes the key and the row that named it; whether the key exists is decided in
    // CheckLocalization.
    keysUsed_.emplace(key, where);
}

void ContentValidator::CheckLevels() {
    const auto& rows = TM::Data_Level.infos.Rows();
    if (rows.empty()) Error("Level: no rows");
    if (auto e = NotContiguous(KeysOf(rows, [](const auto& r) { return r.level; }), 1))
        Error("Level: levels must run 1..N in file order: " + *e);
    for (const auto& r : rows) {
        const std::string w = "Level " + Str(r.level);
        // The top level is exempt from the exp rule, as no level follows it.
        if (r.level < TM::Data_Level.GetMaxLevel() && r.exp < 1) Error(w + ": exp must be at least 1");
        if (r.rewardGem < 0 || r.rewardEnergy < 0) Error(w + ": rewards must not be negative");
    }
}

void ContentValidator::CheckChapters() {
    const auto& rows = TM::Data_Chapter.infos.Rows();
    if (rows.empty()) Error("Chapter: no rows");
    if (auto e = NotContiguous(KeysOf(rows, [](const auto& r) { return r.chapter; }), 1))
        Error("Chapter: chapters must run 1..N in file order: " + *e);
    for (const auto& c : rows) {
        const std::string w = "Chapter " + Str(c.chapter);
        UseKey(c.name, w);
        if (!TM::Data_Stage.GetStageInfos(c.chapter)) Error(w + ": no stages");
        if (c.offline_scroll < 1 || c.offline_equip < 1)
            Error(w + ": offline_scroll and offline_equip must be at least 1 (they divide)");
        if (!TM::Data_Random.infos.count(c.offline_eRandom))
            Error(w + ": offline_equip_random_group " + Str(c.offline_eRandom) + " has no Random rows");
    }
    // A missing chapter 1 is skipped here, since the row and order tests above have already
    // reported it.
    const auto* first = TM::Data_Chapter.GetInfo(1);
    if (first && first->clear_Exp < 1) Error("Chapter 1: clear_exp must be at least 1");
}

void ContentValidator::CheckStages() {
    // Declared outside the chapter loop, so an id used in two different chapters is caught as well
    // as a repeat within one.
    std::set<int> ids;
    for (const auto& [chapter, stages] : TM::Data_Stage.infos) {
        // The reverse of the test in CheckChapters: there each chapter needs stages, here each
        // group of stages needs its chapter.
        if (!TM::Data_Chapter.GetInfo(chapter))
            Error("Stage: chapter " + Str(chapter) + " has no Chapter row");
        for (const auto& s : stages) {
            const std::string w = "Stage " + Str(s.stage);
            if (!ids.insert(s.stage).second)
                Error(w + ": stage id used twice (spawns are keyed by it alone)");
            if (s.mapIdx < 1 || s.mapIdx > kBoardCount)
                Error(w + ": map_idx " + Str(s.mapIdx) + " outside 1.." + Str(kBoardCount));
            if (s.stageNameOrder != kFinalStageName && s.clear_reward_select != 1 &&
                s.clear_reward_select != 2)
                Error(w + ": clear_reward_select must be 1 or 2");
            if (!TM::Data_MonsterGroup.GetStageInfos(s.stage)) Error(w + ": no MonsterGroup rows");
        }
    }
    const auto* opener = TM::Data_Stage.GetStageFirstInfo(1);
    if (!opener || opener->stage != 101) Error("Stage: chapter 1 must open with stage 101");
}

void ContentValidator::CheckRoads() {
    for (const auto& [chapter, stages] : TM::Data_Stage.infos) {
        const std::string ch = Str(chapter);
        for (const auto& s : stages) {
            if (s.stageNameOrder == kFinalStageName) continue;
            const std::string w = "Stage " + Str(s.stage);
            // A result of 0 stands for no road to a stage.
            if (s.FindClearRoadStageOrder() == 0) Error(w + ": no road leads on to a stage");
            for (int road = 0; road < 3; ++road) {
                // Only roads of type STAGE have a target to test. Roads count from 0 in code and
                // from 1 in the message, so index 0 is reported as road_1.
                if (s.GetClearRoadType(road) != E_ROAD_TYPE::STAGE) continue;
                const int target = s.GetClearRoadStage(road);
                if (!TM::Data_Stage.GetStageInfo(chapter, target))
                    Error(w + ": road_" + Str(road + 1) + " '" + s.clearRoad[static_cast<size_t>(road)] +
                          "' leads to no stage of chapter " + ch);
            }
        }
        // Walk the roads from the opener: a run must be able to reach the final boss.
        std::set<int> seen;
        // Ids still to visit, used as a stack. The walk starts at the chapter's first listed
        // stage, so the list must not be empty.
        std::vector<int> open{stages.front().stage};
        bool final = false;
        while (!open.empty()) {
            const int id = open.back();
            open.pop_back();
            // Visits each id once, which also ends the walk when roads form a loop: with 101 to
            // 102 and back to 101, the second 101 is dropped here.
            if (!seen.insert(id).second) continue;
            const auto* s = TM::Data_Stage.GetStageInfo(chapter, id);
            // A road to a missing stage was reported by the loop above; for the walk it is just a
            // dead end.
            if (!s) continue;
            if (s->stageNameOrder == kFinalStageName) {
                final = true;
                continue;
            }
            // Pushes every stage road, not only the first, because the final stage may be
            // reachable through just one branch.
            for (int road = 0; road < 3; ++road)
                if (s->GetClearRoadType(road) == E_ROAD_TYPE::STAGE)
                    open.push_back(s->GetClearRoadStage(road));
        }
        if (!final) Error("Stage: no final stage (name 999) is reachable from the opener of chapter " + ch);
    }
}

void ContentValidator::CheckSpawns() {
    for (const auto& m : TM::Data_Monster.infos.Rows()) {
        if (m.hp < 1 || m.moveTurn < 1 || m.atkTurn < 1)
            Error("Monster " + Str(m.idx) + ": monster_hp, move_turn and atk_turn must be at least 1");
    }
    for (const auto& [stage, spawns] : TM::Data_MonsterGroup.infos) {
        const std::string w = "MonsterGroup stage " + Str(stage);
        bool hasStage = false;
        // Spawn groups carry a stage id without a chapter, so the id is looked for in every
        // chapter.
        for (const auto& [chapter, stages] : TM::Data_Stage.infos)
            hasStage = hasStage || TM::Data_Stage.GetStageInfo(chapter, stage);
        if (!hasStage) Error(w + ": no Stage row");
        // Keyed by ground or sky together with the slot: a ground and a sky monster may share slot
        // 3, but two ground monsters may not.
        std::set<std::pair<bool, int>> taken;
        for (const auto& g : spawns) {
            const auto* m = TM::Data_Monster.GetInfo(g.monsterIdx);
            if (!m) {
                Error(w + ": monster " + Str(g.monsterIdx) + " does not exist");
                continue;
            }
            // A spawn with a bad position is left out of the slot test below, so it causes one
            // finding only.
            if (g.pos < 0 || g.pos > 6) {
                Error(w + ": position " + Str(g.pos) + " outside 0..6");
                continue;
            }
            const bool ground = m->posType == 1;
            // Position 0 is exempt from the slot test, so several monsters of one stage may use
            // it. Any posType other than 1 counts as sky.
            if (g.pos > 0 && !taken.insert({ground, g.pos}).second)
                Error(w + ": two " + (ground ? "ground" : "sky") + " monsters in slot " + Str(g.pos));
        }
    }
}

void ContentValidator::CheckAbility(int type, const std::string& where) {
    if (!TM::Data_Ability.GetInfo(type)) Error(where + ": ability " + Str(type) + " has no Ability row");
}

void ContentValidator::CheckBallsRelicsAbilities() {
    const auto& balls = TM::Data_Ball.infos.Rows();
    std::vector<int> ids = KeysOf(balls, [](const auto& b) { return b.idx; });
    // Looks at the file order, so it must come before the sort.
    if (ids.empty() || ids.front() != 0) Error("Ball: the first row must be ball 0 (the road ball)");
    std::sort(ids.begin(), ids.end());
    // After the sort the other balls may stand in any file order. Gaps and duplicates fail the
    // contiguity test: 0, 1, 1 breaks at the third id. The count is needed as well, because a list
    // that merely ends early is still contiguous.
    if (NotContiguous(ids, 0) || static_cast<int>(ids.size()) != kBallCount)
        Error("Ball: rows must be exactly balls 0.." + Str(kBallCount - 1));
    for (const auto& b : balls) {
        const std::string w = "Ball " + Str(b.idx);
        // Paired with the opposite rule for relics below, so the word in the image name tells a
        // ball from a relic. The match is case-sensitive and may be anywhere in the name.
        if (b.img.find("Ball") == std::string::npos) Error(w + ": img '" + b.img + "' must contain 'Ball'");
        UseKey(b.name, w);
        for (const auto& text : b.abilityText) UseKey(text, w);
    }
    for (const auto& r : TM::Data_Relic.infos.Rows()) {
        const std::string w = "Relic " + Str(r.idx);
        if (r.img.find("Ball") != std::string::npos)
            Error(w + ": img '" + r.img + "' must not contain 'Ball'");
        CheckAbility(r.abilType, w);
        UseKey(r.name, w);
    }
    for (const auto& e : TM::Data_Equipment.infos.Rows()) {
        for (int grade : TableInfo::EquipmentInfo::AbilityGrades) {
            const int type = e.GetAbilityType(grade);
            // Only -1 means no ability at this grade; any other number, 0 included, must have an
            // Ability row.
            if (type != -1) CheckAbility(type, "Equipment " + Str(e.idx) + " grade " + Str(grade));
        }
    }
    for (const auto& a : TM::Data_Ability.infos.Rows()) {
        if (a.idx <= 0) Error("Ability: row " + Str(a.idx) + " would describe every empty ability column");
        UseKey(a.text, "Ability " + Str(a.idx));
    }
}

void ContentValidator::CheckSkills() {
    for (int type = 1; type <= 6; ++type) {
        const auto* s = TM::Data_SkillType.GetInfo(type);
        if (!s)
            Error("SkillTree_Type: type " + Str(type) + " missing");
        else
            UseKey(s->desc, "SkillTree_Type " + Str(type));
    }
    const auto& steps = TM::Data_SkillLevel.infos.Rows();
    if (auto e = NotContiguous(KeysOf(steps, [](const auto& r) { return r.order; }), 1))
        Error("SkillTree_Level: orders must run 1..N in file order: " + *e);

    // The skills' abilities are resolved by skill number; the table's column must say the same.
    const std::map<int, int> wired = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 9}, {6, 10}};
    // Sum of the six skills' level caps, compared below with the number of level-ups on offer. Six
    // skills capped at 10 would need 60 level-ups. A missing skill adds nothing, so it can set off
    // that test as well.
    int levels = 0;
    for (const auto& [type, ability] : wired) {
        const auto* s = TM::Data_SkillType.GetInfo(type);
        if (!s) continue;
        levels += s->maxLevel;
        if (s->abil_type != ability)
            Error("SkillTree_Type " + Str(type) + ": abil_type " + Str(s->abil_type) +
                  " but the skill grants " + Str(ability));
        if (s->maxLevel < 1 || s->ratio < 1)
            Error("SkillTree_Type " + Str(type) + ": lv_max and ratio must be at least 1");
    }
    if (levels != TM::Data_SkillLevel.GetMaxLevel())
        Error("SkillTree_Level: " + Str(TM::Data_SkillLevel.GetMaxLevel()) +
              " level-ups, but the skills' lv_max add up to " + Str(levels));
    int lastLimit = 0;
    for (const auto& step : steps) {
        const std::string w = "SkillTree_Level " + Str(step.order);
        // Equal neighbours are fine: limits 1, 1, 2 pass, while 1, 3, 2 fail at the third step.
        if (step.limit_level < lastLimit) Error(w + ": limit_lv falls below the step before");
        if (step.limit_level > TM::Data_Level.GetMaxLevel()) Error(w + ": limit_lv above the level cap");
        if (step.price < 0) Error(w + ": price_coin must not be negative");
        lastLimit = step.limit_level;
    }
    // The guided skill tutorial takes the first step right after the first run.
    if (!steps.empty() && steps.front().limit_level > 1) Error("SkillTree_Level 1: limit_lv must be 1");
}

void ContentValidator::CheckEquipment() {
    // Linked bonuses that make a relic's count or cost smaller are authored negative.
    const std::set<int> negativeAllowed = {10007, 10009, 10014, 10022};
    std::set<int> slotsWithItems;
    for (const auto& e : TM::Data_Equipment.infos.Rows()) {
        const std::string w = "Equipment " + Str(e.idx);
        if (e.idx <= 0 || e.idx == 99) Error(w + ": idx 0 and 99 are reserved");
        if (e.eType < 0 || e.eType > 5) {
            Error(w + ": equip_type " + Str(e.eType) + " outside 0..5");
            // The rules below work from the slot number, so an item with a bad slot gets no
            // further checks and does not count as filling a slot.
            continue;
        }
        slotsWithItems.insert(e.eType);
        // Above 10000 each slot has one permitted number. For slot 2 it is 30001: the remainder by
        // 10000 is 1 and the quotient 3 is the slot plus one.
        if (e.idx > 10000 && (e.idx % 10000 != 1 || e.idx / 10000 != e.eType + 1))
            Error(w + ": a special item of slot " + Str(e.eType) + " must be " +
                  Str(10001 + 10000 * e.eType));
        const bool attackSlot = e.eType <= 2;
        // Slots 0 to 2 must have type 1, slots 3 to 5 any other type; a mismatch in either
        // direction is reported.
        if (attackSlot != (e.type == 1))
            Error(w + ": type " + Str(e.type) + " does not match slot " + Str(e.eType) +
                  (attackSlot ? " (attack: 1)" : " (health: not 1)"));
        std::map<int, int> ballLevels;
        for (int grade : TableInfo::EquipmentInfo::AbilityGrades) {
            const int type = e.GetAbilityType(grade);
            // Zero and negative types count as no ability here, so their value is not looked at.
            if (type <= 0) continue;
            const int value = e.GetAbilityValue(grade);
            // Zero is wrong for every ability; a negative value passes only for the types in
            // negativeAllowed.
            if (value == 0 || (value < 0 && !negativeAllowed.count(type)))
                Error(w + " grade " + Str(grade) + ": ability " + Str(type) + " needs a value of at least 1");
            // Sums one ball's bonuses over all the grades of the item, since together they can
            // pass the cap where no single one does: 2 at one grade and 3 at another count as 5.
            if (type >= 10015 && type <= 10019) ballLevels[type] += value;
        }
        for (const auto& [type, level] : ballLevels)
            if (level > kMaxBallLevel)
                Error(w + ": ability " + Str(type) + " would raise a ball to level " + Str(level) +
                      ", above " + Str(kMaxBallLevel));
    }
    for (int slot = 0; slot < 6; ++slot)
        if (!slotsWithItems.count(slot)) Error("Equipment: no item for slot " + Str(slot));
}

void ContentValidator::CheckEquipUp() {
    for (int slot = 0; slot < 6; ++slot) {
        const std::string w = "EquipUp slot " + Str(slot);
        auto it = TM::Data_EquipUp.infos.find(slot);
        if (it == TM::Data_EquipUp.infos.end()) {
            Error(w + ": no rows");
            continue;
        }
        std::vector<int> levels;
        // Collects the levels in the order the container yields them; the test after the loop
        // expects that order to ascend from 1.
        for (const auto& [level, row] : it->second) {
            levels.push_back(level);
            if (row.price < 1 || row.price_Scroll < 1)
                Error(w + " level " + Str(level) + ": price_coin and price_scroll must be at least 1");
            // Each grade from 1 up needs its own stat. The count test comes first because at()
            // throws on a missing grade.
            for (int grade = 1; grade <= kMaxRewardGrade; ++grade)
                if (!row.gradeValue.count(grade) || row.gradeValue.at(grade) < 1)
                    Error(w + " level " + Str(level) + ": grade " + Str(grade) + " has no stat");
        }
        // Contiguity finds gaps and a wrong start; the size test finds a table that stops early or
        // runs on too long.
        if (NotContiguous(levels, 1) || static_cast<int>(levels.size()) != kEquipUpLevels)
            Error(w + ": levels must be exactly 1.." + Str(kEquipUpLevels));
    }
}

void ContentValidator::CheckSprites() {
    // Without atlas data the sprite checks are skipped and nothing is reported.
    if (!atlases_) return;
    auto has = [this](const std::string& atlas, const std::string& sprite) {
        auto it = atlases_->find(atlas);
        // A missing atlas gives the same answer as a missing sprite, so each sprite expected in it
        // is reported.
        return it != atlases_->end() && it->second.count(sprite) > 0;
    };
    for (const auto& e : TM::Data_Equipment.infos.Rows()) {
        const std::string w = "Equipment " + Str(e.idx);
        if (!has("Atlas_UI", e.img)) Error(w + ": img '" + e.img + "' is not in Atlas_UI");
        // The player's skeleton shows the equipped weapon by this attachment.
        const std::string attachment = "weapon_" + Str(e.idx);
        // Only slot 0 needs the attachment. Item 7 in that slot, for example, needs weapon_7 in
        // Atlas_Player.
        if (e.eType == 0 && !has("Atlas_Player", attachment))
            Error(w + ": no weapon attachment " + attachment + " in Atlas_Player");
    }
    for (const auto& s : TM::Data_SkillType.infos.Rows())
        if (!has("Atlas_UI", s.img))
            Error("SkillTree_Type " + Str(s.idx) + ": img '" + s.img + "' is not in Atlas_UI");
}

void ContentValidator::CheckEquipReward(int type, int idx, int grade, const std::string& where) {
    // Other reward types pass unchecked, so callers can hand over every reward. For equipment the
    // item and the grade are tested separately and may both be reported.
    if (type != static_cast<int>(E_REWARD::EQUIP)) return;
    if (!TM::Data_Equipment.GetInfo(idx)) Error(where + ": equipment " + Str(idx) + " does not exist");
    if (grade < 1 || grade > kMaxRewardGrade)
        Error(where + ": grade " + Str(grade) + " outside 1.." + Str(kMaxRewardGrade));
}

void ContentValidator::CheckRewards() {
    for (const auto& [box, rows] : TM::Data_Box.infos)
        for (const auto& r : rows)
            CheckEquipReward(r.rData.GetType(), r.rData.rIdx, r.rData.grade, "Box " + Str(box));
    for (const auto& [group, rows] : TM::Data_Random.infos) {
        for (const auto& r : rows) {
            CheckEquipReward(r.rData.GetType(), r.rData.rIdx, r.rData.grade, "Random " + Str(group));
            UseKey(r.name, "Random " + Str(group));
        }
    }
    for (const auto& p : TM::Data_ShopChapterPack.infos.Rows()) {
        for (const auto& r : p.listData)
            CheckEquipReward(r.GetType(), r.rIdx, 1, "ShopChapterPack " + Str(p.idx));
        UseKey(p.name, "ShopChapterPack " + Str(p.idx));
    }
    for (const auto& [order, step] : TM::Data_SevenMission_Reward.infos)
        for (const auto& r : step.datas.listData)
            CheckEquipReward(r->GetType(), r->rIdx, r->grade, "SevenDay_Reward " + Str(order));
    for (const auto& s : TM::Data_Shop.infos.Rows()) UseKey(s.name, "Shop " + Str(s.idx));
    for (const auto& c : TM::Data_Chapter.infos.Rows())
        if (!TM::Data_ShopChapterPack.GetInfo(c.chapter))
            Error("ShopChapterPack: no pack for chapter " + Str(c.chapter));
    for (const auto& e : TM::Data_Equipment.infos.Rows()) UseKey(e.name, "Equipment " + Str(e.idx));
    for (const auto& g : TM::Data_Gold_Dungeon.infos.Rows()) UseKey(g.name, "Gold_Dungeon " + Str(g.level));
    for (const auto& [day, missions] : TM::Data_SevenMission.infos)
        for (size_t i = 0; i < missions.size(); ++i) {
            const auto& m = missions[i];
            // The key is built from the quest type rather than read from a column: type 5 needs
            // the text str_sevenday_mission_desc_5.
            UseKey("str_sevenday_mission_desc_" + Str(m.quest_type), "SevenDay_MissionList day " + Str(day));
            // The popup and the lobby dot find a mission by its position in the day.
            if (m.order != static_cast<int>(i) + 1)
                Error("SevenDay_MissionList day " + Str(day) + ": order " + Str(m.order) + " must equal its position " +
                      Str(static_cast<int>(i) + 1));
        }
    // The event's gauge has eight sections, one per point chest.
    for (int order = 1; order <= 8; ++order)
        if (!TM::Data_SevenMission_Reward.GetInfo(order))
            Error("SevenDay_Reward: the gauge needs chests 1..8; chest " + Str(order) + " is missing");
    // The define holds an item number, so it must be changed together with the Equipment table.
    const int firstBuy = TM::GetDefineValueInt(Table_Define::first_buy_reward_equip);
    if (!TM::Data_Equipment.GetInfo(firstBuy))
        Error("Define: first_buy_reward_equip " + Str(firstBuy) + " is not an Equipment row");
}

void ContentValidator::CheckGemPass() {
    // Claims are kept per level, and the battle tab's mark stops at the first step above the player.
    int last = 0;
    for (const auto& step : TM::Data_GemPass.GetInfos()) {
        const std::string w = "Gempass level " + Str(step.GetLevel());
        if (step.GetLevel() <= last) Error(w + ": levels must be unique and ascending");
        // Keeps the highest level so far, not the latest: for 5, 3, 4 both 3 and 4 are reported,
        // as neither lies above 5.
        last = std::max(last, step.GetLevel());
        if (step.GetLevel() < 1 || step.GetLevel() > TM::Data_Level.GetMaxLevel())
            Error(w + ": outside the levels 1.." + Str(TM::Data_Level.GetMaxLevel()));
        for (int track = 0; track < 3; ++track) {
            const RewardData& r = step.GetRewardData(track);
            // Goods types are taken as the whole range from 0 to GOLD_KEY, so a goods type added
            // after GOLD_KEY would be refused until this bound moves.
            if (r.GetIdx() < 0 || r.GetIdx() > static_cast<int>(E_GOODS::GOLD_KEY))
                Error(w + ": reward " + Str(track + 1) + " is goods " + Str(r.GetIdx()) + ", not a goods type");
            // Compared as BigInt, so a large amount is not narrowed to int.
            if (r.GetValue() < BigInt(1)) Error(w + ": reward " + Str(track + 1) + " must be at least 1");
        }
    }
}

void ContentValidator::CheckLocalization() {
    if (!localization_) {
        Error("Localization: missing");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value. That is not an array, so
    // it ends in the same message as valid JSON of another kind.
    const auto doc = nlohmann::json::parse(*localization_, nullptr, false);
    if (!doc.is_array()) {
        Error("Localization: not a JSON array");
        return;
    }
    // Points into doc instead of copying rows, so doc must outlive this map. Rows without a string
    // key are ignored, and when a key occurs twice the later row wins.
    std::map<std::string, const nlohmann::json*> rows;
    for (const auto& row : doc)
        if (row.is_object() && row.contains("key") && row["key"].is_string())
            rows[row["key"].get<std::string>()] = &row;
    for (const auto& [key, where] : keysUsed_) {
        auto it = rows.find(key);
        if (it == rows.end()) {
            Error("Localization: key '" + key + "' (named by " + where + ") missing");
            // No row means no texts to look at, so the key gets this one finding instead of one
            // per language.
            continue;
        }
        for (const char* lang : {"ko", "en", "ja"}) {
            const auto& row = *it->second;
            // The contains test must stay first, because indexing a const JSON object with an
            // absent key is undefined. A text of spaces counts as missing, and each language is
            // reported separately.
            if (!row.contains(lang) || !row[lang].is_string() || Blank(row[lang].get<std::string>()))
                Error("Localization: key '" + key + "' has no " + lang + " text");
        }
    }
}
