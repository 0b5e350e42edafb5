#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TableInfo {
struct BallInfo;
}
namespace engine {
class Image;
class Text;
}  // namespace engine

// One card of the HUD's row of balls still waiting in the queue: the ball's picture and level.
class Item_NextBall : public engine::Component {
  public:
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbLevel;

    void SetInfo(int ballIdx, int ballLevel);
    // The row's ball index; 0 when no row is set.
    int GetIdx() const;
    int GetLevel() const { return level; }
    const TableInfo::BallInfo* GetInfo() const { return info; }
    void OnClick_Info() {}

    void Serialize(engine::Archive& ar) override;

  private:
    const TableInfo::BallInfo* info = nullptr;
    int level = 0;
};
