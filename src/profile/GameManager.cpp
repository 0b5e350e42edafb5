/*
 * Answers ability, relic and skill queries from the live profile, and turns goods, rewards and
 * grades into sprite names, texts and colours. An ability query asks the equipment first, then
 * finds the ability's rule and asks its relic or skill sources; a relic's value may in turn query
 * a linked ability. Nothing is cached, so each answer follows the profile of that moment. The
 * preference calls depend on a store bound in ProfileServices.
 */
#include "profile/GameManager.h"

#include <array>
#include <cctype>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/UserData.h"

namespace {

// ---- ability sources besides equipment

struct Source {
    enum Kind { Relic, Skill } kind;
    int idx;
};

struct AbilityRule {
    int ability;
    Source first;
    std::optional<Source> second;
    bool valued = true;  // false: the source makes it active but adds nothing to the value
};

constexpr Source R(int idx) {
    return {Source::Relic, idx};
}
constexpr Source S(int idx) {
    return {Source::Skill, idx};
}

// Each row gives an ability and its one or two sources. Ability 2, for instance, is active with
// relic 101 or skill 1, and its value sums both. The array size must equal the number of rows: a
// larger size would append zeroed rules for ability 0. Ability numbers must be unique, as FindRule
// stops at the first match.
const std::array<AbilityRule, 29> kRules = {{
    {1, S(2), {}},       {2, R(101), S(1)}, {3, S(4), {}},     {4, S(3), {}},
    {5, R(104), R(204)}, {6, R(102), {}},   {7, R(103), {}},   {8, R(207), {}},
    {9, S(5), {}},       {10, S(6), {}},    {101, R(105), {}}, {102, R(201), {}},
    {103, R(202), {}},   {104, R(203), {}}, {105, R(205), {}}, {106, R(206), {}},
    {107, R(301), {}},   {108, R(302), {}}, {109, R(303), {}}, {110, R(106), {}},
    {111, R(107), {}},   {112, R(108), {}}, {113, R(114), {}}, {114, R(111), {}},
    {115, R(112), {}},   {116, R(113), {}}, {117, R(208), {}}, {10026, R(110), {}, false},
    {10027, R(109), {}},
}};

// Relics whose value grows with an equipment ability.
constexpr std::array<std::pair<int, int>, 9> kLinkedAbility = {{{101, 10020},
                                                                {104, 10006},
                                                                {105, 10025},
                                                                {202, 10008},
                                                                {205, 10022},
                                                                {206, 10007},
                                                                {301, 10024},
                                                                {302, 10014},
                                                                {303, 10009}}};

// Null means that no relic or skill grants the ability; equipment still may.
const AbilityRule* FindRule(int ability) {
    for (const AbilityRule& r : kRules)
        if (r.ability == ability) return &r;
    return nullptr;
}

bool IsHeld(const Source& s) {
    return s.kind == Source::Relic ? GameManager::IsRelic(s.idx) : GameManager::IsSkill(s.idx);
}

int ValueOf(const Source& s) {
    return s.kind == Source::Relic ? GameManager::GetRelicValue(s.idx) : GameManager::GetSkillValue(s.idx);
}

// ---- grade look-ups

int FrameDigit(int grade) {
    // One entry for each grade from 1 to 11: grades 4 to 6 share digit 4, and 7 to 10 share digit
    // 5. The two range checks below keep the index inside the table.
    static constexpr int kDigit[] = {1, 2, 3, 4, 4, 4, 5, 5, 5, 5, 6};
    // Zero and negative grades go into the sprite name unchanged, so grade 0 gives "ItemFrame_G0".
    if (grade <= 0) return grade;
    if (grade >= 12) return 1;
    return kDigit[grade - 1];
}

constexpr const char* kWhite = "#FFFFFF";

}  // namespace

// ---- preferences

void GameManager::SavePreference(std::string_view saveKey, std::string_view data) {
    engine::PreferenceStore* store = ProfileServices::Store();
    if (!store) {
        engine::LogErrorOnce("profile store", "No preference store bound _ profile changes are not saved");
        return;
    }
    store->SetString(saveKey, data);
}

std::string GameManager::LoadPreference(std::string_view saveKey) {
    engine::PreferenceStore* store = ProfileServices::Store();
    // A missing store and a missing key both read as "", which callers take as no record.
    return store ? store->GetString(saveKey, "") : std::string();
}

// ---- abilities

namespace {

// The developer scenes run the battle's pegs and balls with no player profile behind them: there every
// ability, relic and skill is off. Without a loaded scene (the profile on its own) they are read as usual.
bool AbilitiesLive() {
    const std::string& scene = engine::Scene::Active().name();
    // Any other named scene switches the abilities off, so renaming the game scene requires
    // changing this text too.
    return scene.empty() || scene == "GameScene";
}

}  // namespace

// The second source is looked at only when the first is not held; one held source is enough.
bool GameManager::IsAbilityActive(int abilityIdx) {
    if (!AbilitiesLive()) return false;
    if (UserData::Instance().EquipData().IsEquipAbilityActive(abilityIdx)) return true;
    const AbilityRule* rule = FindRule(abilityIdx);
    return rule && (IsHeld(rule->first) || (rule->second && IsHeld(*rule->second)));
}

// With 5 from equipment, 10 from the first source and 3 from the second, the result is 18.
int GameManager::GetAbilityValue(int abilityIdx) {
    if (!AbilitiesLive()) return 0;
    int value = UserData::Instance().EquipData().GetEquipAbilityValue(abilityIdx);
    const AbilityRule* rule = FindRule(abilityIdx);
    // A rule that is not valued, such as ability 10026, still counts as active through its relic,
    // but only equipment gives it a value.
    if (rule && rule->valued) {
        value += ValueOf(rule->first);
        if (rule->second) value += ValueOf(*rule->second);
    }
    return value;
}

bool GameManager::IsRelic(int relicIdx) {
    if (!AbilitiesLive()) return false;
    return UserData::Instance().StageData().IsRelic(relicIdx);
}

int GameManager::GetRelicValue(int relicIdx) {
    // This check lets ValueOf add a relic source without testing whether it is held.
    if (!IsRelic(relicIdx)) return 0;
    int value = ProfileServices::Tables().GetRelicValue(relicIdx).value_or(0);
    // Relic 104 with a table value of 10, and equipment giving 5 for ability 10006, yields 15. No
    // linked ability has a row in kRules, so the nested query ends at the equipment. A rule tying
    // a linked ability back to its own relic would recurse without end.
    for (const auto& [relic, ability] : kLinkedAbility)
        if (relic == relicIdx && IsAbilityActive(ability)) value += GetAbilityValue(ability);
    return value;
}

bool GameManager::IsSkill(int skillIdx) {
    if (!AbilitiesLive()) return false;
    return UserData::Instance().SkillData().IsSkillData(skillIdx);
}

int GameManager::GetSkillValue(int skillIdx) {
    if (!AbilitiesLive()) return 0;
    return UserData::Instance().SkillData().GetSkillValue(skillIdx);
}

// ---- rewards

RewardDatas GameManager::GetScrollRandom(const RewardData& data) {
    RewardDatas out;
    // Only the index decides here, not the type. An amount of zero or less leaves the bundle
    // empty.
    if (data.GetIdx() == kRandomRewardIdx) {
        const int n = data.GetValueInt();
        // One draw for each scroll, so an amount of 3 may come out as two of kind 1 and one of
        // kind 4.
        for (int i = 0; i < n; ++i)
            out.AddRewardData(E_REWARD::SCROLL, engine::Random::Range(0, kEquipSlotCount), 1, 1);
    } else {
        out.AddRewardData(data.GetType(), data.GetIdx(), data.GetValue(), data.GetGrade());
    }
    return out;
}

RewardDatas GameManager::GetScrollRandom(int type, int idx, int value) {
    return GetScrollRandom(RewardData(type, idx, value, 1));
}

// ---- look-ups

std::string GameManager::GetGoodsIcon(E_GOODS type) {
    switch (type) {
        case E_GOODS::GEM:
            return "Icon_Gem";
        case E_GOODS::GOLD:
            return "Icon_Coin";
        case E_GOODS::ENERGY:
            return "Icon_Meat";
        case E_GOODS::SILVER_KEY:
            return "Icon_Silver_Key";
        case E_GOODS::GOLD_KEY:
            return "Icon_Gold_Key";
    }
    return {};
}

std::string GameManager::GetRewardIcon(int type, int idx) {
    // A number outside the enum matches no case and falls through to the empty name.
    switch (static_cast<E_REWARD>(type)) {
        case E_REWARD::GOODS:
            return GetGoodsIcon(static_cast<E_GOODS>(idx));
        case E_REWARD::EXP:
            return "Icon_Exp";
        case E_REWARD::EQUIP:
            return idx == kRandomRewardIdx ? "icon_randomequip_picto"
                                           : ProfileServices::Tables().GetEquipImage(idx);
        case E_REWARD::SCROLL:
            // Scroll kinds count from 0 but their sprites from 1: kind 0 uses "Icon_Scroll_1".
            return idx == kRandomRewardIdx ? "Icon_Scroll_99" : "Icon_Scroll_" + std::to_string(idx + 1);
        case E_REWARD::BOX:
            break;
    }
    return {};
}

std::string GameManager::GetRewardIcon(const RewardData& rData) {
    return GetRewardIcon(rData.GetType(), rData.GetIdx());
}

std::string GameManager::GetRewardName(int type, int idx) {
    const ProfileTables& tables = ProfileServices::Tables();
    switch (static_cast<E_REWARD>(type)) {
        case E_REWARD::GOODS: {
            // Indexed by the goods number, so the order must follow E_GOODS. IsGoodsType guards
            // the access.
            static constexpr const char* kKeys[] = {"str_gem", "str_gold", "str_energy", "str_sliver_key",
                                                    "str_gold_key"};
            return IsGoodsType(idx) ? tables.GetText(kKeys[idx]) : std::string();
        }
        case E_REWARD::SCROLL:
            return tables.GetText("str_scroll_" + std::to_string(idx + 1));
        case E_REWARD::EQUIP:
            return tables.GetEquipName(idx);
        case E_REWARD::EXP:
        case E_REWARD::BOX:
            break;
    }
    return {};
}

std::string GameManager::GetRewardName(const RewardData& rData) {
    return GetRewardName(rData.GetType(), rData.GetIdx());
}

std::string GameManager::GetEquipOrderIcon(E_EQUIP_ORDER order) {
    return "icon_equip_picto_" + std::to_string(static_cast<int>(order));
}

std::string GameManager::GetEquipBGPath(int grade) {
    return "ItemFrame_G" + std::to_string(FrameDigit(grade));
}

std::string GameManager::GetEquipOrderBGPath(int grade) {
    return "ItemFrame_roundG" + std::to_string(FrameDigit(grade));
}

std::string GameManager::GetEquipOrderFrameColor(int grade) {
    // Handled before the switch, whose default is then left with grades of 12 and above.
    if (grade <= 0) return "#FF81FD";
    switch (grade) {
        case 1:
            return "#7B7B7B";
        case 2:
            return "#5ECC3C";
        case 3:
            return "#07ABFF";
        case 4:
        case 5:
        case 6:
        case 11:
            return "#FF81FD";
        case 7:
        case 8:
        case 9:
        case 10:
            return "#FFD600";
        default:
            return kWhite;
    }
}

std::string GameManager::GetEquipGradeTextColor(int grade) {
    switch (grade) {
        case 2:
            return "#0FD207";
        case 3:
            return "#288BFF";
        case 4:
        case 5:
        case 6:
            return "#E50AE5";
        default:
            return kWhite;
    }
}

std::string GameManager::GetConvertLanguageCode(std::string_view deviceLanguage) {
    std::string lang;
    // The cast to unsigned char is required: std::tolower is undefined for negative char values
    // other than EOF.
    for (char c : deviceLanguage) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A code matches alone or followed by "-" or "_", so "ja-JP" and "ja_JP" are Japanese while a
    // longer word that merely begins with "ja" is not.
    auto is = [&](std::string_view code, std::string_view name) {
        return lang == name || lang == code || lang.rfind(std::string(code) + "-", 0) == 0 ||
               lang.rfind(std::string(code) + "_", 0) == 0;
    };
    if (is("en", "english")) return "en";
    if (is("ja", "japanese")) return "ja";
    return "ko";
}

float GameManager::GetMonsterPosX(float posOrder) {
    // Positions start at -1.0 for order 1 and advance by 0.8: order 2 is at -0.2 and order 3 at
    // 0.6. Fractional orders fall in between.
    return (posOrder - 1.0f) * 0.8f - 1.0f;
}
