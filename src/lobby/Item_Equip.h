#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "profile/EquipData.h"
#include "profile/ProfileEnums.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct EquipmentInfo;
}

// The equipment tile: one owned item (grade frame, icon, slot badge, sub-grade and special marks, level), an
// empty slot, a faded merge-material placeholder or the preview of a merge result. It only draws; a tap
// either runs the owner's callback or opens the item's detail card. References are wired in its template.
class Item_Equip : public engine::Component {
  public:
    using Data = std::shared_ptr<EquipData>;
    using TouchCB = std::function<void(Item_Equip*)>;

    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Image> spTypeBG;
    engine::Ref<engine::Image> spTypeFrame;
    engine::Ref<engine::Image> spTypeIcon;
    engine::Ref<engine::Text> lbLevel;
    engine::Ref<engine::Text> lbGradeUp;
    engine::Ref<engine::Button> btnBG;
    engine::Ref<engine::GameObject> objEquip;
    engine::Ref<engine::GameObject> objSelect;
    engine::Ref<engine::GameObject> objAlarm;
    engine::Ref<engine::GameObject> objGradeUP;
    engine::Ref<engine::GameObject> objGradeSpecial;

    // Binds an item (null: an empty tile that keeps its last row) and redraws.
    void SetInfo(const Data& eData, TouchCB cb = nullptr);
    void RedrawInfo();
    // A faded material placeholder; `equipIdx` 0 means any item of the slot. `level` is not shown.
    void SetNeedEquip(E_EQUIP_ORDER order, int equipIdx, int grade, int level);
    // The item drawn one grade higher, not tappable.
    void SetNextEquipMergeInfo(const Data& eData);
    void OnClick_Equip();

    const Data& GetData() const { return data; }
    int GetIdx() const;
    int GetGrade() const;
    int GetLevel() const;
    // The slot type of the last row bound, -1 with none.
    int GetEquipType() const;
    bool IsBeen() const { return !data; }
    const TableInfo::EquipmentInfo* GetEquipInfo() const { return equipInfo; }
    bool IsEquip() const { return isEquip; }
    bool IsSelect() const { return isSelect; }
    void SetEquipUI(bool show);
    void SelectEquip(bool select);
    // The frame's canvas group alpha; nothing when the template has none.
    void SetAlpha(float alpha);
    void SetTouchBlock(bool block) { isTouchBlock = block; }
    void SetTouchCB(TouchCB cb) { touchCB = std::move(cb); }
    void SetEquipOrder(E_EQUIP_ORDER order) { equipOrder = order; }
    E_EQUIP_ORDER GetEquipOrder() const { return equipOrder; }

    void Serialize(engine::Archive& ar) override;

  private:
    void SetButton(bool on);
    // The sub-grade number; nothing for digit 0 (the mark is left as it was).
    void DrawGradeUp(int digit);
    void DrawBadge(int grade, int slotType);
    // The row's picture at native size (none: no picture).
    void DrawIcon(const TableInfo::EquipmentInfo* row, float scale);
    void DrawSlotIcon(E_EQUIP_ORDER order);

    Data data;
    TouchCB touchCB;
    const TableInfo::EquipmentInfo* equipInfo = nullptr;
    bool isTouchBlock = false;
    bool isSelect = false;
    bool isEquip = false;
    E_EQUIP_ORDER equipOrder = E_EQUIP_ORDER::WEAPON;
};
