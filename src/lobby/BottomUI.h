#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Lobby;

// The lobby's four-tab bar (shop, equipment, battle, skill): switching with its locks, the lock icons, the
// slide of the buttons and the highlight, and the red dots of the shop and equipment tabs.
class BottomUI : public engine::Component {
  public:
    enum class E_MENU : int { SHOP = 0, EQUIP = 1, BATTLE = 2, SKILL = 3 };

    engine::Ref<engine::GameObject> trActiveBG;
    std::vector<engine::Ref<engine::Image>> list_line;
    std::vector<engine::Ref<engine::Button>> list_btnMenu;
    std::vector<engine::Ref<engine::Image>> list_imageMenu;
    std::vector<engine::Ref<engine::Text>> list_lbMenu;
    engine::Ref<engine::Image> spShopAlarm;
    engine::Ref<engine::Image> spStatAlarm;
    // Starts at the shop so that the first switch to the battle tab is carried out.
    E_MENU selectMenu = E_MENU::SHOP;

    // The lobby whose panels the tabs switch (handed down by the lobby).
    void SetLobby(Lobby* owner);

    void InitUI();
    void OnClick_Menu(int menu);
    void RedrawButton();
    void StartMenuAni();

    // The toast key that refuses a switch to `menu` for the profile as it is, or "" when it is open.
    static std::string GetLockToast(E_MENU menu);
    // Shop and skill wait for the first experience; the equipment tab for the first item.
    static bool IsMenuLock();
    static bool IsEquipLock();

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    engine::Ref<Lobby> lobby_;
};
