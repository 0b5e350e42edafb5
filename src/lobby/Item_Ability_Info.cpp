/*
 * Builds and draws the ability lines of an equipment item. CreateList removes the previous lines,
 * walks the grades in rising order, makes a line from the template for each ability found and lays
 * out the list at the end. SetInfo draws one line and keeps the ability, which OnClick_Info reads
 * again when the button is pressed. The ability's icon name links the two: it selects the sprite,
 * the kind of popup and the table row.
 */
#include "lobby/Item_Ability_Info.h"

#include <algorithm>

#include "battle/popups/Popup_BallInfo.h"
#include "battle/popups/Popup_RelicInfo.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTypes.h"
#include "profile/GameManager.h"

namespace {

constexpr float kLinePadding = 20;
constexpr float kMinLineHeight = 64;

// The match is case-sensitive and may sit anywhere in the name, so a relic icon must not contain
// "Ball" or it would be looked up among the balls.
bool IsBallIcon(const std::string& icon) { return icon.find("Ball") != std::string::npos; }

}  // namespace

void RegisterItem_Ability_Info() {
    engine::TypeRegistry::Register<Item_Ability_Info>("Item_Ability_Info")
        .Method("OnClick_Info", &Item_Ability_Info::OnClick_Info);
}

void Item_Ability_Info::Serialize(engine::Archive& ar) {
    engine::Field(ar, "rect", rect);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spFrame", spFrame);
    engine::Field(ar, "spLayout", spLayout);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "spInfoIcon", spInfoIcon);
    engine::Field(ar, "btnInfo", btnInfo);
}

void Item_Ability_Info::SetInfo(const TableInfo::AbilityInfo* abilInfo, int grade, const std::string& text,
                                bool isActive) {
    // Only the pointer is kept, so the row must outlive the line. Null is accepted and gives a
    // line without an info button.
    info = abilInfo;
    engine::GameObject* line = rect ? rect.Get() : gameObject();
    if (engine::Text* label = lbDesc.Get()) {
        // The text goes in first because preferredHeight depends on it. A text height of 30 gives
        // max(50, 64) = 64, and one of 70 gives 90.
        label->SetText(text);
        // The line spans its list's width; its height follows the text, with room around it for the badge
        // and the info button so neighbouring lines never overlap.
        line->transform().SetSizeDelta({0, std::max(label->preferredHeight() + kLinePadding, kMinLineHeight)});
        label->color = isActive ? engine::Color{1, 1, 1, 1} : engine::Color{0.3f, 0.3f, 0.3f, 1};
    }
    // `grade` is the grade that unlocks this line, not the grade the item has now.
    if (spIcon) spIcon->SetSprite(GameResources::GetUISprite(GameManager::GetEquipOrderBGPath(grade)));

    // The line is rebuilt last, so it is arranged from the settled sizes of its label and layout.
    if (lbDesc) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(lbDesc->gameObject());
    if (spLayout) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(spLayout->gameObject());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(line);

    // Hidden first, because the return for an empty icon below would otherwise leave the button of
    // an earlier ability showing.
    if (btnInfo) btnInfo->gameObject()->SetActive(false);
    const std::string icon = info ? info->GetIcon() : std::string();
    if (icon.empty()) return;
    if (btnInfo) btnInfo->gameObject()->SetActive(true);
    if (engine::Image* img = spInfoIcon.Get()) {
        img->SetSprite(GameResources::GetUISprite(icon));
        const float s = IsBallIcon(icon) ? 1.0f : 0.8f;
        img->transform().SetLocalScale({s, s, 1});
    }
}

void Item_Ability_Info::OnClick_Info() {
    // An empty icon leaves pm null, which skips both lookups; the click sound still plays.
    const std::string icon = info ? info->GetIcon() : std::string();
    PopupManager* pm = icon.empty() ? nullptr : PopupManager::Instance();
    if (pm && IsBallIcon(icon)) {
        // The icon name is the search key in the ball table, and a name without a row opens
        // nothing.
        if (const TableInfo::BallInfo* ball = TableManager::Data_Ball.FindInfo(icon))
            pm->ShowPopup_BallInfo(ball->GetIdx(), 1, false, nullptr);
    } else if (pm) {
        if (const TableInfo::RelicInfo* relic = TableManager::Data_Relic.FindInfo(icon))
            pm->ShowPopup_RelicInfo(relic->GetIdx(), false, nullptr);
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

void Item_Ability_Info::CreateList(const std::string& pfItemDesc, engine::GameObject* content,
                                   const TableInfo::EquipmentInfo* equip, int grade,
                                   std::vector<engine::Ref<Item_Ability_Info>>& lines) {
    // A line may already have been destroyed elsewhere, so each reference is checked before use.
    for (const engine::Ref<Item_Ability_Info>& line : lines)
        if (line) engine::GameObject::Destroy(line->gameObject());
    lines.clear();
    // The old lines are gone by now, so a null item leaves an empty list and not the previous
    // item's abilities.
    if (!equip) return;
    for (int g = 1; g <= 11; ++g) {
        const TableInfo::AbilityInfo* ability = TableManager::Data_Ability.GetInfo(equip->GetAbilityType(g));
        // A grade without an ability makes no line, so a position in `lines` does not tell the
        // grade.
        if (!ability) continue;
        engine::GameObject* go = engine::Templates::Instantiate(pfItemDesc, content);
        Item_Ability_Info* line = go ? go->GetComponent<Item_Ability_Info>() : nullptr;
        if (!line) {
            engine::LogErrorOnce("Item_Ability_Info.List", "no ability line template at " + pfItemDesc);
            // This instance is not in `lines`, so the next call could not find and remove it.
            if (go) engine::GameObject::Destroy(go);
            return;
        }
        go->SetActive(true);
        // The value is read for the same grade as the ability. For an item of grade 4, the lines
        // of grades 1 to 4 are lit and those from 5 up are grey.
        line->SetInfo(ability, g, Format::Apply(ability->GetText(), equip->GetAbilityValue(g)), grade >= g);
        lines.emplace_back(line);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}
