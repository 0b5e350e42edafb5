#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Image;
class ScrollRect;
class SkeletonAnimation;
class Text;
}  // namespace engine
class BottomUI;
class Item_Equip;
class Item_Reward;

// The equipment panel: the six slot tiles around the character preview (wearing the equipped weapon), the
// inventory grid in one of three sort orders, the scrolls owned per slot type, the equipment's total attack
// and HP, and the merge button. It changes no profile data; the popups that do call SetInfo afterwards.
class Lobby_InvenInfo : public engine::Component {
  public:
    enum class E_INVEN_SORT { LEVEL = 0, GRADE = 1, EQUIP = 2 };
    // Equipment index -> grade -> count of owned items.
    using AlarmData = std::map<int, std::map<int, int>>;

    std::string pfItemScroll = "Prefabs/Popup/Item_Reward";
    std::string pfItemEquip = "Prefabs/Popup/Item_Equip";
    engine::Ref<engine::GameObject> trEquip;
    engine::Ref<engine::GameObject> rectInven;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GridLayoutGroup> gridInven;
    engine::Ref<engine::GridLayoutGroup> gridScrollItem;
    engine::Ref<engine::Image> spMergeAlarm;
    engine::Ref<engine::Text> lbAtk;
    engine::Ref<engine::Text> lbHp;
    engine::Ref<engine::Text> lbSort;
    engine::Ref<engine::SkeletonAnimation> skeletonPlayer;
    // What draws the preview: the body frame and the weapon attachment.
    engine::Ref<engine::Image> spPlayer;
    engine::Ref<engine::Image> spWeapon;

    // The tab bar whose equipment dot this panel drives (handed down by the lobby).
    void SetBottomUI(BottomUI* bar);

    // The full rebuild: tiles, scrolls, labels, order, dots and the preview's weapon.
    void SetInfo();
    void CreateEquipList();
    void CreateInvenList();
    void CreateScrollItemList();
    void RedrawAtkHP();
    void SortInven();
    void PlayerSkeletonInfo();
    void OnClick_Sort();
    void OnClick_Merge();
    // The first inventory tile in display order; null when the inventory is empty.
    Item_Equip* GetInvenItem() const;
    // Destroys every tile and scroll icon (before a run); the next visit builds them again.
    void RemoveData();

    // Recounts the owned items and lights the dots where three of a kind, or grade-4 pairs, are held.
    void CheckEquipAlarm();
    // Whether an item of this index and grade can merge, by the last count.
    bool IsEquipAlarm(int idx, int grade) const;
    const AlarmData& GetAlarmData() const { return alarm_equip; }
    // The dots were lit by the last count.
    bool IsAlarmShown() const { return alarmShown_; }

    E_INVEN_SORT GetSortType() const { return sortType; }
    const std::vector<engine::Ref<Item_Equip>>& GetEquipTiles() const { return list_Equip; }
    const std::vector<engine::Ref<Item_Equip>>& GetInvenTiles() const { return list_Inven; }
    const std::vector<engine::Ref<Item_Reward>>& GetScrollIcons() const { return list_Scroll; }
    // Whether `a` comes before `b` in the order `sort` (tiles without an item go last).
    static bool SortsBefore(E_INVEN_SORT sort, const Item_Equip& a, const Item_Equip& b);

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;

  private:
    // The grade-4 items held across the slot type of `idx`'s row; -1 when the index has no row.
    int GradeFourInSlotType(int idx) const;
    Item_Equip* CreateTile(engine::GameObject* parent);
    void DrawPlayer();

    std::vector<engine::Ref<Item_Equip>> list_Equip;
    std::vector<engine::Ref<Item_Equip>> list_Inven;
    std::vector<engine::Ref<Item_Reward>> list_Scroll;
    AlarmData alarm_equip;
    E_INVEN_SORT sortType = E_INVEN_SORT::GRADE;
    int uiAtk = 0;
    int uiHp = 0;
    bool alarmShown_ = false;
    engine::Ref<BottomUI> bottomUI_;
};
