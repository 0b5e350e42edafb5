/*
 * Counts the peg colliders that the cursor's enabled colliders overlap, starting from zero at each
 * call.
 */
#include "tools/CreateSamplePeg.h"

#include "battle/board/BattlePhysics.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "tools/ToolsTypes.h"

void RegisterCreateSamplePeg() {
    engine::TypeRegistry::Register<CreateSamplePeg>("CreateSamplePeg");
}

void CreateSamplePeg::Recount() {
    collCount = 0;
    for (const engine::Collider2D* own : gameObject()->GetComponents<engine::Collider2D>()) {
        // With several enabled colliders, one peg can be counted more than once; IsColl only asks
        // whether the count is above zero.
        if (!own->isActiveAndEnabled()) continue;
        for (const engine::Collider2D* other : engine::Physics::OverlapColliderAll(*own))
            if (other->gameObject()->CompareTag(BattlePhysics::kTagPeg)) ++collCount;
    }
}
