#include "battle/board/Ball_Guide.h"

#include "battle/board/BattlePhysics.h"
#include "engine/data/TypeRegistry.h"

namespace {
const bool registered = engine::TypeRegistry::Register<Ball_Guide>("Ball_Guide");
}

void Ball_Guide::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const std::string& tag = collision.tag();
    if ((tag == BattlePhysics::kTagPeg || tag == BattlePhysics::kTagBlock) && onFirstContact)
        onFirstContact();
}
