/*
 * Shows a monster's two looks by switching objects on and off, not by changing pictures:
 * SetMonster gives body and dead look the same sprite, and SetState then picks which one is
 * active.
 */
#include "tools/Movie_Monster.h"

#include "tools/ToolsTypes.h"

#ifdef PEG_DEV_TOOLS

#include "data/Table_Monster.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

void RegisterMovie_Monster() {
    engine::TypeRegistry::Register<Movie_Monster>("Movie_Monster");
}

void Movie_Monster::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spRen", spRen);
    engine::Field(ar, "spGhost", spGhost);
    engine::Field(ar, "spShadow", spShadow);
}

void Movie_Monster::SetMonster(const TableInfo::MonsterInfo* monInfo) {
    info = monInfo;
    const engine::Sprite* picture = monInfo ? engine::SpriteLibrary::Get(monInfo->GetImg()) : nullptr;
    if (spRen) spRen->SetSprite(picture);
    if (spGhost) spGhost->SetSprite(picture);
    // Must follow the assignment of info, which SetState reads to decide on the shadow.
    SetState("IDLE");
}

void Movie_Monster::SetState(const std::string& key) {
    const bool idle = key == "IDLE";
    if (!idle && key != "DIE") return;
    // Only position type 1 casts a shadow, and only while alive; without a table row there is
    // none.
    const bool ground = info && info->GetPosType() == 1;
    if (spRen) spRen->gameObject()->SetActive(idle);
    if (spShadow) spShadow->gameObject()->SetActive(idle && ground);
    if (spGhost) spGhost->gameObject()->SetActive(!idle);
}

void Movie_Monster::SetSortingOrder(int order) {
    if (spRen) spRen->SetSortingOrder(order);
    if (spGhost) spGhost->SetSortingOrder(order);
}

#endif
