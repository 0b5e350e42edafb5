#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameField;
class SpriteAnimation;
namespace engine {
class SpriteRenderer;
}

// One flying bomb of the battle field's pool: thrown from the player, it lands, explodes and calls
// GameField::SetBombDmg once.
class Eff_Bomb : public engine::Component {
  public:
    static constexpr float kFlightTime = 1.2f;

    engine::Ref<engine::SpriteRenderer> spRen;
    engine::Ref<SpriteAnimation> spriteAni;  // the explosion frames

    // The battle field whose pool this bomb is in.
    void SetField(GameField* field);
    void StartBomb(engine::Vec3 start, engine::Vec3 end);
    // Stops it wherever it is: it neither lands nor explodes.
    void HideBomb();

    void Serialize(engine::Archive& ar) override;

  private:
    void EndBomb();
    void KillTweens();

    engine::Ref<GameField> field_;
};
