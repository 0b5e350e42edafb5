#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"
#include "profile/EquipData.h"
#include "profile/ProfileEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
namespace TableInfo {
struct EquipmentInfo;
}
class Item_Ability_Info;
class Item_Equip;

// The detail card of one piece of equipment: stat, level and gauge, the abilities of every grade, and the
// price of the next level. For an owned item it levels up, equips or unequips, and opens the level reset;
// each action makes all its profile writes in the one call, so they commit together. For an item the
// player does not own it is a read-only preview with only OK (optionally with the special-item tabs), and
// no action changes anything. References are wired in its template.
class Popup_EquipInfo : public PopupBase {
  public:
    static constexpr int kSpecialCount = 6;
    static constexpr int kSpecialFirstIdx = 10001;
    static constexpr int kSpecialIdxStep = 10000;
    static constexpr int kSpecialGrade = 4;
    static inline const std::string kLevelUpEffId = "EquipLevelUpEff";

    std::string pfItemDesc = "Prefabs/Popup/Item_Ability_Info";
    engine::Ref<Item_Equip> itemEquip;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbLevel;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbType;
    engine::Ref<engine::Text> lbPrice_Gold;
    engine::Ref<engine::Text> lbPrice_Scroll;
    engine::Ref<engine::Image> spValueIcon;
    engine::Ref<engine::Image> spScrollIcon;
    engine::Ref<engine::Image> spTypeIcon;
    engine::Ref<engine::Image> spLevelGauge;
    engine::Ref<engine::Image> uishiny;
    engine::Ref<engine::ScrollRect> scroll_Desc;
    engine::Ref<engine::Button> btnRefund;
    engine::Ref<engine::Button> btnLevel;
    engine::Ref<engine::Button> btnEquip;
    engine::Ref<engine::Button> btnUnEquip;
    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::GameObject> objSpecial;
    std::vector<engine::Ref<engine::Button>> listSpecialBtn;

    const TableInfo::EquipmentInfo* info = nullptr;
    // The tile that opened the card; none for a preview.
    engine::Ref<Item_Equip> invenItem;
    std::shared_ptr<EquipData> data;
    E_EQUIP_ORDER eOrder = E_EQUIP_ORDER::WEAPON;
    std::vector<engine::Ref<Item_Ability_Info>> listAbilityInfo;

    // The card of the owned item on `eData`.
    void ShowPopup_EquipInfo(Item_Equip* eData);
    // A read-only preview of an item the player does not own.
    void ShowPopup_EquipInfo(int equipIdx, int equipGrade, int level);
    // Adds the special-item tabs to a preview; the first tab is lit.
    void ShowSpecialEquipInfo();
    void OnClick_SpecialEquip(int order);
    void RedrawSpecialButton();

    void OnClick_LevelUp();
    void OnClick_Equip();
    void OnClick_UnEquip();
    void OnClick_Refund();

    void RedrawValue();
    void CreateDescList();

    // The owned item the actions work on; null for a preview.
    bool IsPreview() const;

    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;

  private:
    // Row, name, type icon and label of `data`, shown in the card's tile.
    void BindItem();
};
