#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// One flying bomb of the battle field's pool: thrown from the player, it lands, explodes and calls
// GameField::SetBombDmg once.
class Eff_Bomb : public engine::Component {
  public:
    void StartBomb(engine::Vec3 start, engine::Vec3 end);
    void HideBomb();
};
