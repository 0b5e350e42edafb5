#pragma once

#include <functional>

#include "battle/E_BATTLE_EFF.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// One pooled frame-animated battle effect. Only the entry points the battle calls are listed here.
class Eff_Battle : public engine::Component {
  public:
    void ShowEffect(E_BATTLE_EFF type, engine::Vec2 pos, float scale, float speed, int loopCount);
    void EndAnimation();
    void SetEndCB(std::function<void()> cb);
};
