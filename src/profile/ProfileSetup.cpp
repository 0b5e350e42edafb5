/*
 * Connects the profile and the design tables in both directions: the profile gets its store and
 * table look-ups, while the tables and utilities get callbacks that ask the profile for its values
 * at the time of the call. Unbind takes these connections down again.
 */
#include "profile/ProfileSetup.h"

#include "core/GameUtil.h"
#include "data/TableHooks.h"
#include "profile/GameManager.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTablesFromData.h"
#include "profile/UserData.h"

void ProfileSetup::BindToGame(engine::PreferenceStore& store) {
    // Static because ProfileServices keeps only the pointer, which must stay valid after this call
    // returns.
    static const ProfileTablesFromData tables;
    ProfileServices::SetStore(&store);
    ProfileServices::SetTables(&tables);

    TableHooks& hooks = TableHooks::Current();
    hooks.isAbilityActive = [](int abilityIdx) { return GameManager::IsAbilityActive(abilityIdx); };
    hooks.getAbilityValue = [](int abilityIdx) { return GameManager::GetAbilityValue(abilityIdx); };
    hooks.runChapter = [] { return UserData::Instance().StageData().GetChapter(); };
    hooks.runRelics = [] { return UserData::Instance().StageData().GetList_Relic(); };
    hooks.skillLevel = [](int skillType) {
        return UserData::Instance().SkillData().GetSkillData_1(skillType);
    };

    GameUtil::SetGameClock([] { return UserData::Instance().GetGameTime().ToDateTime(); });
}

void ProfileSetup::Unbind() {
    GameUtil::SetGameClock(nullptr);
    // Resets the whole set of hooks at once, not just those assigned in BindToGame.
    TableHooks::Current() = {};
    ProfileServices::SetTables(nullptr);
    ProfileServices::SetStore(nullptr);
}
