/*
 * Hands a contact with a peg or a board block to the installed callback, which stays set, so a
 * further contact calls it again.
 */
#include "battle/board/Ball_Guide.h"

#include "battle/BattleTypes.h"
#include "battle/board/BattlePhysics.h"
#include "engine/data/TypeRegistry.h"

void RegisterBall_Guide() {
    engine::TypeRegistry::Register<Ball_Guide>("Ball_Guide");
}

void Ball_Guide::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const std::string& tag = collision.tag();
    if ((tag == BattlePhysics::kTagPeg || tag == BattlePhysics::kTagBlock) && onFirstContact)
        onFirstContact();
}
