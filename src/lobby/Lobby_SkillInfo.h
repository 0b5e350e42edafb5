#pragma once

#include "engine/core/Component.h"

// The skill panel. Its skill tree arrives with the skill screens; until then it has nothing to refresh.
class Lobby_SkillInfo : public engine::Component {
  public:
    void SetInfo() {}
    void RemoveData() {}
};
