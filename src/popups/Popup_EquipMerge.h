#pragma once

#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"
#include "profile/ProfileEnums.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class Item_Equip;
class Lobby_InvenInfo;

// The merge screen: every owned item up to grade 6 as a list; the player picks a base, then the materials
// its grade asks for, and merges: the base rises one grade, the materials are consumed and the gold and
// scrolls spent on levelling them are paid back. Merge-all raises every grade 1 to 3 triple in cascading
// passes up to grade 4. Every merge writes the wallet, scrolls, slots and equipment record in one call, so
// the frame's single commit holds all of it; the result popup then shows the raised items.
class Popup_EquipMerge : public PopupBase {
  public:
    std::string pfItem = "Prefabs/Popup/Item_Equip";
    engine::Ref<engine::GameObject> objAbilityInfo;
    engine::Ref<engine::GameObject> objPlus;
    engine::Ref<engine::GameObject> objNeed;
    engine::Ref<engine::GameObject> objInfo;
    engine::Ref<engine::Text> lbSelect;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbValueType;
    engine::Ref<engine::Text> lbLevel_Be;
    engine::Ref<engine::Text> lbLevel_Af;
    engine::Ref<engine::Text> lbValue_Be;
    engine::Ref<engine::Text> lbValue_Af;
    engine::Ref<engine::Text> lbAbility;
    engine::Ref<Item_Equip> equipSelect;
    engine::Ref<Item_Equip> equipResult;
    engine::Ref<Item_Equip> equipNeed_1;
    engine::Ref<Item_Equip> equipNeed_2;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> btnMerge;
    engine::Ref<engine::Button> btnMerge_All;

    // The list cells in display order.
    std::vector<engine::Ref<Item_Equip>> list;
    engine::Ref<Item_Equip> selectItem;
    engine::Ref<Item_Equip> need1Item;
    engine::Ref<Item_Equip> need2Item;

    void ShowPopup_EquipMerge();
    void CreateList();
    // Mergeable first, then higher grade, lower index; equal ones equipped first, then higher level.
    void ReSortList();
    void RedrawList();
    // Tap on a list cell: picks the base, places or removes a material, or clears the base.
    void SelectItem(Item_Equip* item);
    void ShowSelectInfo();
    void HideSelectInfo();
    void RedrawMergeButton(int grade);
    void OnClick_Merge();
    void OnClick_AllMerge();
    void OnClick_Close();

    // Adds the gold and scrolls spent on raising a material of `slotType` to `level` to the two sums.
    static void SetRefundValue(int slotType, int level, int& gold, int& scrollCount);
    // Whether `item` may go into a material slot of a base of `base`'s grade.
    static bool FitsBase(const Item_Equip& base, const Item_Equip& item);

    void Serialize(engine::Archive& ar) override;

  private:
    struct Placeholder {
        bool shown = false;
        E_EQUIP_ORDER order = E_EQUIP_ORDER::WEAPON;
        int idx = 0;
        int grade = 0;
    };

    bool IsMergeable(const Item_Equip& cell) const;
    engine::GameObject* ListParent() const;
    void PlaceMaterial(Item_Equip* slot, engine::Ref<Item_Equip>& field, Item_Equip* item);
    void RemoveMaterial(Item_Equip* slot);
    void DrawPlaceholder(Item_Equip* slot, const Placeholder& p);
    // Takes a consumed material out of its slot, the inventory and the list.
    void Consume(Item_Equip* material);
    void RebuildInvenTab();

    Placeholder need1Holder_, need2Holder_;
    engine::Ref<Lobby_InvenInfo> inven_;
};
