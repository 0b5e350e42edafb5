#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameField;
class Monster;
namespace engine {
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine

// The HUD's strip of monsters waiting to enter the field: up to four pictures and a "+N" overflow label.
// It slides in while anyone waits and out when the last one has entered.
class Next_MonsterInfo : public engine::Component {
  public:
    static constexpr int kShownMax = 4;
    static constexpr float kShownX = -27.0f;
    static constexpr float kHiddenX = 550.0f;
    static constexpr float kSlideTime = 2.0f;

    engine::Ref<engine::Text> lbCount;
    engine::Ref<engine::HorizontalLayoutGroup> layout;
    std::vector<engine::Ref<engine::Image>> listMon;
    bool isShow = false;

    // From the battle field's waiting list.
    // The battle field whose waiting monsters this strip shows.
    void SetField(GameField* field);
    void RedrawInfo();
    // The same for an explicit list (in entering order).
    void RedrawInfo(const std::vector<Monster*>& waiting);
    void ShowNextMonsterInfo(bool show);

    void Serialize(engine::Archive& ar) override;
    void OnDestroy() override;
  private:
    engine::Ref<GameField> field_;
};
