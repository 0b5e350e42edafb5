#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The player's widget on the battle canvas: HP bar and text, shield bar and text, and the shot's damage.
class PlayerUI : public engine::Component {
  public:
    engine::Ref<engine::Image> spHP;
    engine::Ref<engine::Text> lbHP;
    engine::Ref<engine::GameObject> objShield;
    engine::Ref<engine::Image> spShield;
    engine::Ref<engine::Text> lbShield;
    engine::Ref<engine::Text> lbAtkDmg;
    engine::Ref<engine::Image> spAtkIcon;

    void SetPlayer(Player* player);
    void RedrawHP(bool animated);
    void RedrawShield(bool animated);
    void RedrawAtkDmg(int dmg);
    int GetAtkDmg() const { return atkDmg; }

    void Serialize(engine::Archive& ar) override;
    void LateUpdate() override;

  private:
    engine::Ref<Player> player;
    int atkDmg = 0;
};
