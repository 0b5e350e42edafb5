#pragma once

#include <string>
#include <string_view>

#include "profile/ProfileEnums.h"
#include "core/RewardData.h"

// Static services of the profile: the preference wrapper, ability resolution over equipment, relics and
// skills, the random scroll split, and the look-ups that turn goods, rewards and grades into sprite names,
// colours and names. Never instantiated.
class GameManager {
  public:
    GameManager() = delete;

    // Stages the text in the store (the frame loop commits); an empty text means "no record".
    static void SavePreference(std::string_view saveKey, std::string_view data);
    static std::string LoadPreference(std::string_view saveKey);

    // Ability N is active when an equipped item grants it or one of its relic or skill sources is held;
    // its value is the equipment value plus the values of those sources. Read live on every query.
    // Outside the game scene (the developer scenes) every ability, relic and skill answers off and 0.
    static bool IsAbilityActive(int abilityIdx);
    static int GetAbilityValue(int abilityIdx);
    static bool IsRelic(int relicIdx);
    // 0 unless the run holds the relic; else its table value plus its linked equipment ability.
    static int GetRelicValue(int relicIdx);
    static bool IsSkill(int skillIdx);
    static int GetSkillValue(int skillIdx);

    // A reward of index 99 becomes `amount` single scrolls of random kinds 0 to 5 (merged by kind); any
    // other reward is copied into the bundle as it is.
    static RewardDatas GetScrollRandom(const RewardData& data);
    static RewardDatas GetScrollRandom(int type, int idx, int value);

    // Sprite names ("" for unknown types).
    static std::string GetGoodsIcon(E_GOODS type);
    static std::string GetRewardIcon(int type, int idx);
    static std::string GetRewardIcon(const RewardData& rData);
    static std::string GetRewardName(int type, int idx);
    static std::string GetRewardName(const RewardData& rData);
    static std::string GetEquipOrderIcon(E_EQUIP_ORDER order);
    static std::string GetEquipBGPath(int grade);       // square frame
    static std::string GetEquipOrderBGPath(int grade);  // circular frame
    // Colours as "#RRGGBB" texts for the colour parser of the screens.
    static std::string GetEquipOrderFrameColor(int grade);
    static std::string GetEquipGradeTextColor(int grade);
    // Device language (a code such as "en", "ja-JP" or a name such as "Japanese") to the table language:
    // "en", "ja", else "ko".
    static std::string GetConvertLanguageCode(std::string_view deviceLanguage);
    static float GetMonsterPosX(float posOrder);
};
