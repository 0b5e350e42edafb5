/*
 * Reads the ball rows, answers per-level values with or without ability bonuses, and draws the new
 * balls offered in a run. Bonuses are asked of TableHooks at each call, so the answers follow the
 * active abilities while the records stay as loaded. Levels count from 1 and the arrays from 0, so
 * the level getters check the range before subtracting 1.
 */
#include "data/Table_Ball.h"

#include "core/LocalizationManager.h"
#include "data/TableDraw.h"
#include "data/TableHooks.h"

namespace {

bool InLevels(int level) {
    return level >= 1 && level <= 3;
}

// Table value plus the bonus of the two level-wide abilities and, from level 3, the ball's own one.
int WithBonus(const TableInfo::BallInfo& ball, const std::array<int, 3>& values, int level, int ownAbility,
              int sharedAbility, const std::array<std::pair<int, int>, 3>& ballAbilities) {
    if (!InLevels(level)) return 0;
    const TableHooks& hooks = TableHooks::Current();
    int v = values[static_cast<size_t>(level - 1)];
    if (hooks.IsAbilityActive(ownAbility)) v += hooks.GetAbilityValue(ownAbility);
    if (hooks.IsAbilityActive(sharedAbility)) v += hooks.GetAbilityValue(sharedAbility);
    // Higher levels have already returned 0, so this means level 3 exactly.
    if (level >= 3) {
        for (const auto& [ballIdx, ability] : ballAbilities)
            if (ball.idx == ballIdx && ability != 0 && hooks.IsAbilityActive(ability))
                v += hooks.GetAbilityValue(ability);
    }
    return v;
}

}  // namespace

std::string TableInfo::BallInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

int TableInfo::BallInfo::GetAtk(int level) const {
    // With a table value of 10 and abilities 6, 8 and 10001 active and worth 2, 1 and 5, ball 1
    // has 10 + 2 + 1 + 5 = 18 at level 3. At level 2 the ball's own ability is left out, which
    // gives 13.
    return WithBonus(*this, atk, level, 6, 8, {{{1, 10001}, {2, 10003}, {7, 10005}}});
}

int TableInfo::BallInfo::GetCri(int level) const {
    // Only two balls have an ability of their own here. The {0, 0} pair fills the fixed-size array
    // and is skipped by the test for ability 0, even for a ball whose idx is 0.
    return WithBonus(*this, cri, level, 7, 8, {{{3, 10002}, {4, 10004}, {0, 0}}});
}

int TableInfo::BallInfo::GetAtkOrigin(int level) const {
    return InLevels(level) ? atk[static_cast<size_t>(level - 1)] : 0;
}

int TableInfo::BallInfo::GetCriOrigin(int level) const {
    return InLevels(level) ? cri[static_cast<size_t>(level - 1)] : 0;
}

int TableInfo::BallInfo::GetAbility_Value(int level) const {
    return InLevels(level) ? abilityValue[static_cast<size_t>(level - 1)] : 0;
}

std::string TableInfo::BallInfo::GetAbility_Text(int level) const {
    if (!InLevels(level)) return "";
    return LocalizationManager::Instance().GetLocal(abilityText[static_cast<size_t>(level - 1)]);
}

void Table_Ball::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::BallInfo r;
        r.idx = GetData_Int(i, "idx");
        r.chapter_limit = GetData_Int(i, "chapter_limit");
        r.name = GetData_String(i, "name");
        r.img = GetData_String(i, "img");
        r.mass = GetData_Float(i, "mass");
        r.gravity = GetData_Float(i, "gravity");
        r.bounce = GetData_Float(i, "bounce");
        r.friction = GetData_Float(i, "friction");
        // Halved once here, so a table value of 1.0 is stored as 0.5 and users of the field must
        // not halve it again.
        r.scale = GetData_Float(i, "scale") * 0.5f;
        r.ratio = GetData_Int(i, "ratio");
        r.force = GetData_Float(i, "force");
        for (size_t n = 0; n < 3; ++n) {
            // Column names count from 1: slot 0 is read from "atk_1", slot 2 from "atk_3".
            std::string level = std::to_string(n + 1);
            r.atk[n] = GetData_Int(i, "atk_" + level);
            r.cri[n] = GetData_Int(i, "cri_" + level);
            r.abilityValue[n] = GetData_Int(i, "abil_value_" + level);
            r.abilityText[n] = GetData_String(i, "abil_text_" + level);
        }
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}

const TableInfo::BallInfo* Table_Ball::FindInfo(std::string_view img) const {
    // Sprite names are not checked for repeats at load, so file order decides between equal ones.
    for (const auto& b : infos.Rows())
        if (b.img == img) return &b;
    return nullptr;
}

std::vector<const TableInfo::BallInfo*> Table_Ball::GetNewBallList() const {
    return GetNewBallList(TableHooks::Current().RunChapter());
}

// With chapter limits 0, 1, 2 and 3 in file order and chapter 2, the first row is skipped and the
// last is locked, so two candidates remain and at most two balls come back. The pointers refer to
// rows in infos and end with a reload.
std::vector<const TableInfo::BallInfo*> Table_Ball::GetNewBallList(int chapter) const {
    std::vector<const TableInfo::BallInfo*> candidates;
    const auto& rows = infos.Rows();
    // The first row (the road ball) is never offered.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].chapter_limit <= chapter) candidates.push_back(&rows[i]);
    return TableDraw::WeightedPicks(std::move(candidates), 3,
                                    [](const TableInfo::BallInfo& b) { return b.ratio; });
}
