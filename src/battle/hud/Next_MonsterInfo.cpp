/*
 * Shows the monsters waiting to enter and slides the strip along its local x. RedrawInfo without
 * arguments takes the list from the field set by SetField and passes it to the other overload,
 * which settles the slide, then the icons, then the overflow label. isShow remembers that the
 * strip is out, so redraws while monsters wait don't restart the slide in.
 */
#include "battle/hud/Next_MonsterInfo.h"

#include <string>

#include "battle/BattleTypes.h"
#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "core/GameResources.h"
#include "data/Table_Monster.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RegisterNext_MonsterInfo() {
    engine::TypeRegistry::Register<Next_MonsterInfo>("Next_MonsterInfo");
}

void Next_MonsterInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbCount", lbCount);
    engine::Field(ar, "layout", layout);
    engine::Field(ar, "listMon", listMon);
}

void Next_MonsterInfo::OnDestroy() {
    engine::TweenManager::KillTarget(transform());
}

void Next_MonsterInfo::RedrawInfo() {
    GameField* field = field_.Get();
    // Having no field counts as an empty list, which sends the strip out.
    RedrawInfo(field ? field->GetNextMonsterList() : std::vector<Monster*>{});
}

void Next_MonsterInfo::RedrawInfo(const std::vector<Monster*>& waiting) {
    if (waiting.empty()) {
        ShowNextMonsterInfo(false);
        isShow = false;
    } else if (!isShow) {
        engine::Vec3 p = transform().localPosition();
        transform().SetLocalPosition({kHiddenX, p.y, 0});
        ShowNextMonsterInfo(true);
        isShow = true;
    }
    for (size_t i = 0; i < listMon.size() && i < kShownMax; ++i) {
        engine::Image* icon = listMon[i].Get();
        if (!icon) continue;
        // Each slot goes dark first, so one without a monster or table row stays hidden.
        icon->gameObject()->SetActive(false);
        if (i >= waiting.size() || !waiting[i]) continue;
        const TableInfo::MonsterInfo* info = waiting[i]->GetMonsterInfo();
        if (!info) continue;
        icon->SetSprite(GameResources::GetMonsterSprite(info->GetImg()));
        icon->SetNativeSize();
        icon->gameObject()->SetActive(true);
    }
    if (lbCount) {
        // With 6 waiting, four icons show and the label reads "+2"; with exactly 4 the label is
        // hidden.
        bool overflow = waiting.size() > kShownMax;
        lbCount->gameObject()->SetActive(overflow);
        if (overflow) lbCount->SetText("+" + std::to_string(waiting.size() - kShownMax));
    }
}

void Next_MonsterInfo::ShowNextMonsterInfo(bool show) {
    // Ends a slide still running, so that two tweens don't pull x to different targets.
    engine::TweenManager::KillTarget(transform());
    engine::TransformTween::MoveLocalX(transform(), show ? kShownX : kHiddenX, kSlideTime)
        .SetEase(show ? engine::Ease::OutBack : engine::Ease::InBack);
}

void Next_MonsterInfo::SetField(GameField* field) {
    field_ = field;
}
