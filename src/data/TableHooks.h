#pragma once

#include <functional>
#include <vector>

// What the design tables ask of the player's profile and of the run in progress (ability resolution, the
// run's chapter and relics, skill levels). The profile installs these once at start-up; until then no
// ability is active, the run is in chapter 1 and owns no relic, and every skill is at level 0.
struct TableHooks {
    std::function<bool(int abilityIdx)> isAbilityActive;
    std::function<int(int abilityIdx)> getAbilityValue;
    std::function<int()> runChapter;
    std::function<std::vector<int>()> runRelics;
    std::function<int(int skillType)> skillLevel;

    static TableHooks& Current();

    bool IsAbilityActive(int abilityIdx) const { return isAbilityActive && isAbilityActive(abilityIdx); }
    int GetAbilityValue(int abilityIdx) const { return getAbilityValue ? getAbilityValue(abilityIdx) : 0; }
    int RunChapter() const { return runChapter ? runChapter() : 1; }
    std::vector<int> RunRelics() const { return runRelics ? runRelics() : std::vector<int>{}; }
    int SkillLevel(int skillType) const { return skillLevel ? skillLevel(skillType) : 0; }
};
