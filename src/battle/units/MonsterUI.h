#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Monster;
namespace engine {
class Image;
class Text;
}  // namespace engine

// A monster's floating widget on the battle canvas: HP bar and number, the move and attack countdowns and
// a badge per debuff. Follows its monster's x every frame.
class MonsterUI : public engine::Component {
  public:
    engine::Ref<engine::Image> spHP;
    engine::Ref<engine::Text> lbHP;
    engine::Ref<engine::Text> lbPosOrder;
    engine::Ref<engine::Text> lbAtkTurn;
    std::vector<engine::Ref<engine::Text>> list_DebuffText;

    void SetMonster(Monster* monster);
    void RedrawHP();
    void RedrawAll();
    void Redraw_Debuff();
    Monster* GetMonster() const;

    void Serialize(engine::Archive& ar) override;
    void LateUpdate() override;

  private:
    engine::Ref<Monster> mon;
};
