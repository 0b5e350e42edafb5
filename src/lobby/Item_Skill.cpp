/*
 * Draws one skill entry from two sources: the skill type table gives the icon, the description and
 * the value per level, and the profile gives the learned level. SetInfo binds the type and draws
 * its fixed parts, then calls RedrawInfo, which can also run alone after the level has changed.
 */
#include "lobby/Item_Skill.h"

#include "core/GameResources.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTypes.h"
#include "profile/UserData.h"

void RegisterItem_Skill() {
    engine::TypeRegistry::Register<Item_Skill>("Item_Skill");
}

void Item_Skill::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "lbValue", lbValue);
    engine::Field(ar, "lbDesc", lbDesc);
}

std::string Item_Skill::ValueText(int skillIdx, int value, int level) {
    // Health, attack and defence add points; the other types add a share.
    const bool flat = skillIdx == 1 || skillIdx == 2 || skillIdx == 4;
    // Level 4 with value 5 gives "+ 20" for type 1 and "+ 20%" for type 3.
    return "+ " + std::to_string(level * value) + (flat ? "" : "%");
}

void Item_Skill::SetInfo(int skillIdx) {
    idx = skillIdx;
    infoSkillType = TableManager::Data_SkillType.GetInfo(skillIdx);
    // Without a row the icon and description keep what they showed before.
    if (infoSkillType) {
        if (lbDesc) lbDesc->SetText(infoSkillType->GetDesc());
        if (engine::Image* icon = spIcon.Get()) {
            icon->SetSprite(GameResources::GetUISprite(infoSkillType->GetImg()));
            icon->SetNativeSize();
        }
    }
    RedrawInfo();
}

void Item_Skill::RedrawInfo() {
    const int lv = UserData::Instance().SkillData().GetSkillData_1(idx);
    if (lbLevel) lbLevel->SetText("Lv. " + std::to_string(lv));
    if (lbValue) lbValue->SetText(ValueText(idx, infoSkillType ? infoSkillType->GetValue() : 0, lv));
}
