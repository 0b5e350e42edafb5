#pragma once

#ifdef PEG_DEV_TOOLS

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
namespace TableInfo {
struct MonsterInfo;
}

// One monster placed in the showcase: its body, its dead look (the same picture) and its shadow, showing
// either the living ("IDLE") or the dead ("DIE") look.
class Movie_Monster : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> spRen;
    engine::Ref<engine::SpriteRenderer> spGhost;
    engine::Ref<engine::SpriteRenderer> spShadow;
    const TableInfo::MonsterInfo* info = nullptr;  // the monster table's row

    void SetMonster(const TableInfo::MonsterInfo* monInfo);
    // "IDLE" or "DIE"; other keys change nothing.
    void SetState(const std::string& key);
    // Body and dead look draw at `order`, so lower monsters come in front.
    void SetSortingOrder(int order);

    void Serialize(engine::Archive& ar) override;
};

#endif
