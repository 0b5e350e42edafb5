/*
 * Draws an equipment tile in one of four looks, built from shared helpers for the icon, badge and
 * sub-grade mark. SetInfo binds an item, and RedrawInfo draws that item or, with none bound, the
 * slot icon of equipOrder. SetNeedEquip and SetNextEquipMergeInfo paint over the tile without
 * binding anything, so the getters still report the last bound item. Since an empty tile takes its
 * icon from equipOrder, SetEquipOrder has to come before the redraw that should show it.
 */
#include "lobby/Item_Equip.h"

#include <string>

#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"

namespace {

// Indices above this one carry the special mark: 10001 does, 10000 does not.
constexpr int kSpecialEquipIdx = 10000;
constexpr float kSlotIconScale = 1.5f;
constexpr float kNeedAlpha = 0.3f;

void SetScale(engine::Image* img, float s) {
    if (img) img->transform().SetLocalScale({s, s, 1});
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

engine::Color ToColor(const std::string& hex) {
    const ColorRGBA c = GameUtil::ConvertColorHexToRGB(hex, true);
    return {c.r, c.g, c.b, c.a};
}

// The row of an index; an index the table lacks is logged once and drawn as nothing.
const TableInfo::EquipmentInfo* FindRow(int idx) {
    const TableInfo::EquipmentInfo* row = TableManager::Data_Equipment.GetInfo(idx);
    if (!row)
        engine::LogErrorOnce("Item_Equip.Row." + std::to_string(idx),
                             "Item_Equip: no equipment row " + std::to_string(idx));
    return row;
}

}  // namespace

void RegisterItem_Equip() {
    engine::TypeRegistry::Register<Item_Equip>("Item_Equip").Method("OnClick_Equip", &Item_Equip::OnClick_Equip);
}

void Item_Equip::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spTypeBG", spTypeBG);
    engine::Field(ar, "spTypeFrame", spTypeFrame);
    engine::Field(ar, "spTypeIcon", spTypeIcon);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "lbGradeUp", lbGradeUp);
    engine::Field(ar, "btnBG", btnBG);
    engine::Field(ar, "objEquip", objEquip);
    engine::Field(ar, "objSelect", objSelect);
    engine::Field(ar, "objAlarm", objAlarm);
    engine::Field(ar, "objGradeUP", objGradeUP);
    engine::Field(ar, "objGradeSpecial", objGradeSpecial);
}

int Item_Equip::GetIdx() const { return data ? data->GetIdx() : 0; }
int Item_Equip::GetGrade() const { return data ? data->GetGrade() : 0; }
int Item_Equip::GetLevel() const { return data ? data->GetLevel() : 0; }
// Reads the kept row rather than the data, so a tile that has been emptied still reports its
// former slot type while GetIdx returns 0.
int Item_Equip::GetEquipType() const { return equipInfo ? equipInfo->GetEquipType() : -1; }

// Replaces the callback on every call, so leaving out `cb` clears an earlier one and taps open the
// detail card again. An index without a table row ends up like a null item.
void Item_Equip::SetInfo(const Data& eData, TouchCB cb) {
    data = eData;
    SetActive(objGradeSpecial, false);
    if (data) {
        // An unknown index keeps the tile's last row; it then draws as an empty frame.
        if (const TableInfo::EquipmentInfo* row = FindRow(data->GetIdx())) equipInfo = row;
        else data = nullptr;
        if (data) SetActive(objGradeSpecial, data->GetIdx() > kSpecialEquipIdx);
    }
    touchCB = std::move(cb);
    RedrawInfo();
}

void Item_Equip::SetButton(bool on) {
    if (engine::Button* b = btnBG.Get()) {
        b->SetEnabled(on);
        b->SetInteractable(on);
    }
}

// Digit 0 leaves the mark alone, so RedrawInfo hides it first; otherwise a reused tile would keep
// the number of its former item.
void Item_Equip::DrawGradeUp(int digit) {
    if (digit <= 0) return;
    SetActive(objGradeUP, true);
    if (lbGradeUp) lbGradeUp->SetText(std::to_string(digit));
}

void Item_Equip::DrawBadge(int grade, int slotType) {
    if (spTypeBG) {
        spTypeBG->gameObject()->SetActive(true);
        spTypeBG->SetSprite(GameResources::GetUISprite(GameManager::GetEquipOrderBGPath(grade)));
    }
    if (spTypeIcon) {
        spTypeIcon->SetSprite(
            GameResources::GetUISprite(GameManager::GetEquipOrderIcon(static_cast<E_EQUIP_ORDER>(slotType))));
        spTypeIcon->SetNativeSize();
    }
    if (spTypeFrame) spTypeFrame->color = ToColor(GameManager::GetEquipOrderFrameColor(grade));
}

// The native size follows the sprite, so it is set after it. The scale is written each time
// because DrawSlotIcon may have left 1.5 on the same image.
void Item_Equip::DrawIcon(const TableInfo::EquipmentInfo* row, float scale) {
    engine::Image* img = spIcon.Get();
    if (!img) return;
    img->SetSprite(row ? GameResources::GetAtlasSprite(GameResources::Atlas_Equip, row->GetImg()) : nullptr);
    img->SetNativeSize();
    SetScale(img, scale);
}

void Item_Equip::DrawSlotIcon(E_EQUIP_ORDER order) {
    engine::Image* img = spIcon.Get();
    if (!img) return;
    img->SetSprite(GameResources::GetUISprite(GameManager::GetEquipOrderIcon(order)));
    img->SetNativeSize();
    SetScale(img, kSlotIconScale);
}

void Item_Equip::RedrawInfo() {
    if (!data) {
        SetButton(false);
        if (spTypeBG) spTypeBG->gameObject()->SetActive(false);
        SetActive(objGradeUP, false);
        if (lbLevel) lbLevel->gameObject()->SetActive(false);
        // These two calls clear the flags along with the marks, so IsSelect and IsEquip are false
        // on an empty tile. The path for a bound item leaves both as they are, and the owner sets
        // them.
        SelectEquip(false);
        SetEquipUI(false);
        if (spBG) spBG->SetSprite(GameResources::GetUISprite("ItemFrame_equip"));
        DrawSlotIcon(equipOrder);
        return;
    }
    const int grade = data->GetGrade();
    SetButton(true);
    if (spIcon) spIcon->gameObject()->SetActive(true);
    if (lbLevel) lbLevel->gameObject()->SetActive(true);
    SetActive(objGradeUP, false);
    if (spBG) spBG->SetSprite(GameResources::GetUISprite(GameManager::GetEquipBGPath(grade)));
    DrawIcon(equipInfo, 1.0f);
    DrawBadge(grade, equipInfo ? equipInfo->GetEquipType() : 0);
    DrawGradeUp(Item_Reward::GetGradeUpDigit(grade));
    if (lbLevel) lbLevel->SetText("Lv." + std::to_string(data->GetLevel()));
    // Undoes the 0.3 fade that SetNeedEquip may have left on a reused tile.
    SetAlpha(1.0f);
}

// A non-zero equipIdx shows that item's picture and 0 shows the slot's icon, while the badge
// follows `order` in both cases. The button, the level label and the bound data are not touched.
void Item_Equip::SetNeedEquip(E_EQUIP_ORDER order, int equipIdx, int grade, int /*level*/) {
    if (spBG) spBG->SetSprite(GameResources::GetUISprite(GameManager::GetEquipBGPath(grade)));
    if (equipIdx != 0) DrawIcon(FindRow(equipIdx), 1.0f);
    else DrawSlotIcon(order);
    DrawBadge(grade, static_cast<int>(order));
    DrawGradeUp(Item_Reward::GetGradeUpDigit(grade));
    SetAlpha(kNeedAlpha);
}

// The frame, badge and sub-grade mark all use the grade plus one, so a grade 3 item is drawn as
// grade 4 while its level stays the same. A null item still turns the button off but leaves the
// old picture.
void Item_Equip::SetNextEquipMergeInfo(const Data& eData) {
    SetButton(false);
    if (spIcon) spIcon->gameObject()->SetActive(true);
    if (lbLevel) lbLevel->gameObject()->SetActive(true);
    if (!eData) return;
    const TableInfo::EquipmentInfo* row = FindRow(eData->GetIdx());
    const int next = eData->GetGrade() + 1;
    if (spBG) spBG->SetSprite(GameResources::GetUISprite(GameManager::GetEquipBGPath(next)));
    DrawIcon(row, 1.0f);
    DrawBadge(next, row ? row->GetEquipType() : 0);
    DrawGradeUp(Item_Reward::GetGradeUpDigit(next));
    SetActive(objGradeSpecial, eData->GetIdx() > kSpecialEquipIdx);
    if (lbLevel) lbLevel->SetText("Lv." + std::to_string(eData->GetLevel()));
}

// A blocked tap ends before the sound. A callback replaces the detail card and receives the tile
// even when no item is bound, so it has to check for that itself.
void Item_Equip::OnClick_Equip() {
    if (isTouchBlock) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
    if (touchCB) {
        touchCB(this);
        return;
    }
    if (data) LobbyPopups::Get().ShowPopup_EquipInfo(this);
}

void Item_Equip::SetEquipUI(bool show) {
    isEquip = show;
    SetActive(objEquip, show);
}

void Item_Equip::SelectEquip(bool select) {
    isSelect = select;
    SetActive(objSelect, select);
}

void Item_Equip::SetAlpha(float alpha) {
    if (!spBG) return;
    if (engine::CanvasGroup* group = spBG->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}
