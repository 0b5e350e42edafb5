#pragma once

#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"

namespace bench {

// The busiest board the data has, and the monsters that fill every slot of both lanes.
inline constexpr int kBusiestBoard = 18;
inline constexpr int kMonsters = 12;

// Puts a monster in every free slot of both lanes (a ground and a sky kind).
inline void FillMonsters(GameField& field) {
    for (int slot = 1; slot <= GameField::kMaxSlot; ++slot)
        for (int idx : {110, 108}) {
            int lane = TableManager::Data_Monster.GetInfo(idx)->GetPosType();
            if (field.FindPosOrderMonster(slot, lane)) continue;
            auto* go = engine::Templates::Instantiate(field.pfMonster, field.parent_Mon.Get());
            auto* m = go->GetComponent<Monster>();
            m->SetField(&field);  // so that it leaves its lane when it dies, as the field's own do
            m->SetMonster(idx, slot);
            (lane == 1 ? field.listMon_Ground : field.listMon_Sky).push_back(m);
        }
}

}  // namespace bench
