/*
 * Draws the player's equipment, inventory and scrolls from UserData and reuses its tiles between
 * refreshes. SetInfo is the full pass: it fills the three lists, forces the grids to lay out so
 * their heights can be read, then updates the totals, the order, the alarm dots and the preview's
 * weapon. CheckEquipAlarm fills alarm_equip, and IsEquipAlarm answers from that count, so it is as
 * fresh as the last recount. The preview has its own path: a frame change of the skeleton calls
 * DrawPlayer, which copies the current sprites onto two images. RemoveData drops the tiles and the
 * count, and the next SetInfo starts from empty lists.
 */
#include "lobby/Lobby_InvenInfo.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Item_Equip.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

namespace {

constexpr int kSlotCount = 6;
// Among items of equal grade, those with an index above this number sort first; 10000 itself does
// not count as above.
constexpr int kSpecialEquipIdx = 10000;
constexpr float kCountTime = 0.3f;
// Vertical space left between the inventory grid and the scroll grid when the scroll area's height
// is summed.
constexpr float kGridGap = 100.0f;
constexpr float kScrollFrame = 130.0f;
// Slot tiles around the preview: weapon, gloves, necklace on the left; cap, armour, shoes on the right.
constexpr engine::Vec2 kSlotPos[kSlotCount] = {{-285, 180}, {-285, 30}, {-285, -120},
                                               {285, 180},  {285, 30},  {285, -120}};

// A missing grid counts as height 0, so the area is still sized from the other one.
float GridHeight(const engine::GridLayoutGroup* grid) {
    return grid ? grid->transform().size().y : 0.0f;
}

// Counts the label from the old number to the new one. Tweens on both the label and its object are
// killed first, otherwise a count still running would go on writing its own numbers over the new
// ones.
void Recount(engine::Text* label, int from, int to) {
    if (!label) return;
    engine::TweenManager::KillTarget(label);
    engine::TweenManager::KillTarget(label->gameObject());
    GameUtil::StartTextNumberAni(label, from, to, kCountTime);
}

}  // namespace

void RegisterLobby_InvenInfo() {
    engine::TypeRegistry::Register<Lobby_InvenInfo>("Lobby_InvenInfo")
        .Method("OnClick_Sort", &Lobby_InvenInfo::OnClick_Sort)
        .Method("OnClick_Merge", &Lobby_InvenInfo::OnClick_Merge);
}

// The references and template paths go through the archive. The tile lists, sort order, alarm
// count and last shown totals are runtime state and are left out.
void Lobby_InvenInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemScroll", pfItemScroll);
    engine::Field(ar, "pfItemEquip", pfItemEquip);
    engine::Field(ar, "trEquip", trEquip);
    engine::Field(ar, "rectInven", rectInven);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "gridInven", gridInven);
    engine::Field(ar, "gridScrollItem", gridScrollItem);
    engine::Field(ar, "spMergeAlarm", spMergeAlarm);
    engine::Field(ar, "lbAtk", lbAtk);
    engine::Field(ar, "lbHp", lbHp);
    engine::Field(ar, "lbSort", lbSort);
    engine::Field(ar, "skeletonPlayer", skeletonPlayer);
    engine::Field(ar, "spPlayer", spPlayer);
    engine::Field(ar, "spWeapon", spWeapon);
}

// The handler captures this, so OnDestroy has to clear it. The direct DrawPlayer call fills the
// images at once instead of waiting for the first frame change.
void Lobby_InvenInfo::Awake() {
    if (engine::SkeletonAnimation* sk = skeletonPlayer.Get()) {
        sk->SetFrameChangedHandler([this](engine::SkeletonAnimation&) { DrawPlayer(); });
        DrawPlayer();
    }
}

// The skeleton may outlive this panel, and its next frame change would then call into a destroyed
// object.
void Lobby_InvenInfo::OnDestroy() {
    if (engine::SkeletonAnimation* sk = skeletonPlayer.Get()) sk->SetFrameChangedHandler(nullptr);
}

void Lobby_InvenInfo::SetBottomUI(BottomUI* bar) {
    bottomUI_ = bar;
}

// The order matters: the lists are filled before the layout is forced, and the layout is forced
// before the heights are read, or the area would get the size of the previous contents. With grids
// 600 and 150 high the area becomes 600 + 100 + 150 = 850. Sorting needs the tiles to hold their
// new items, so it follows CreateInvenList.
void Lobby_InvenInfo::SetInfo() {
    CreateEquipList();
    CreateInvenList();
    CreateScrollItemList();
    if (gridInven) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridInven->gameObject());
    if (gridScrollItem) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridScrollItem->gameObject());
    if (engine::GameObject* area = rectInven.Get())
        area->transform().SetSizeDelta(
            {0, GridHeight(gridInven.Get()) + kGridGap + GridHeight(gridScrollItem.Get())});
    RedrawAtkHP();
    SortInven();
    CheckEquipAlarm();
    PlayerSkeletonInfo();
}

// Returns null when the template is missing or lacks an Item_Equip, and destroys the useless
// instance so it does not stay in the scene. Callers must check the result.
Item_Equip* Lobby_InvenInfo::CreateTile(engine::GameObject* parent) {
    engine::GameObject* go = engine::Templates::Instantiate(pfItemEquip, parent);
    Item_Equip* tile = go ? go->GetComponent<Item_Equip>() : nullptr;
    if (!tile) {
        engine::LogErrorOnce("Lobby_InvenInfo.Tile", "Lobby_InvenInfo: no equipment tile template at " + pfItemEquip);
        if (go) engine::GameObject::Destroy(go);
    }
    return tile;
}

void Lobby_InvenInfo::CreateEquipList() {
    UserEquipData& equip = UserData::Instance().EquipData();
    // Keeps the tiles that exist and adds empty references up to six, so the list index equals the
    // slot number even when a tile could not be built.
    list_Equip.resize(kSlotCount);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Item_Equip* tile = list_Equip[static_cast<size_t>(slot)].Get();
        if (!tile) {
            tile = CreateTile(trEquip.Get());
            // Leaves this entry empty and goes on; the next refresh tries to build it again.
            if (!tile) continue;
            list_Equip[static_cast<size_t>(slot)] = tile;
            tile->transform().SetAnchoredPosition(kSlotPos[slot]);
        }
        const auto order = static_cast<E_EQUIP_ORDER>(slot);
        tile->SetEquipOrder(order);
        // An empty slot passes a null item, which replaces whatever the reused tile showed before.
        tile->SetInfo(equip.GetEquip(order), nullptr);
    }
}

// Works as a pool: every tile is hidden, then one is filled and shown for each drawable item. With
// 10 tiles and 7 items, tiles 0 to 6 are reused and 3 stay hidden. The index moves on only after a
// tile is shown, so skipped items leave no gap.
void Lobby_InvenInfo::CreateInvenList() {
    for (const engine::Ref<Item_Equip>& tile : list_Inven)
        if (tile) tile->gameObject()->SetActive(false);
    size_t i = 0;
    engine::GameObject* parent = gridInven ? gridInven->gameObject() : nullptr;
    for (const UserEquipData::Item& item : UserData::Instance().EquipData().GetInvenList()) {
        // An index the table lacks has nothing to draw: it is skipped (logged by the tile's look-up).
        if (!item || !TableManager::Data_Equipment.GetInfo(item->GetIdx())) {
            if (item)
                engine::LogErrorOnce("Lobby_InvenInfo.Row." + std::to_string(item->GetIdx()),
                                     "Lobby_InvenInfo: no equipment row " + std::to_string(item->GetIdx()));
            continue;
        }
        // An entry inside the list can still be empty if its tile was destroyed elsewhere; the new
        // tile then takes that place instead of being appended.
        Item_Equip* tile = i < list_Inven.size() ? list_Inven[i].Get() : nullptr;
        if (!tile) {
            tile = CreateTile(parent);
            // One failed build means the template is unusable, so the remaining items are not
            // tried.
            if (!tile) return;
            if (i < list_Inven.size()) list_Inven[i] = tile;
            else list_Inven.emplace_back(tile);
        }
        tile->SetInfo(item, nullptr);
        tile->gameObject()->SetActive(true);
        ++i;
    }
}

// The icons are built once, hidden, with the list index standing for the slot type. Each refresh
// hides them all and shows those with a count above zero.
void Lobby_InvenInfo::CreateScrollItemList() {
    engine::GameObject* parent = gridScrollItem ? gridScrollItem->gameObject() : nullptr;
    if (list_Scroll.empty()) {
        for (int i = 0; i < kSlotCount; ++i) {
            engine::GameObject* go = engine::Templates::Instantiate(pfItemScroll, parent);
            Item_Reward* icon = go ? go->GetComponent<Item_Reward>() : nullptr;
            if (!icon) {
                engine::LogErrorOnce("Lobby_InvenInfo.Scroll",
                                     "Lobby_InvenInfo: no scroll icon template at " + pfItemScroll);
                if (go) engine::GameObject::Destroy(go);
                // Stops instead of skipping, because a skipped icon would shift the later ones to
                // the wrong slot type.
                break;
            }
            // The background is resized when the icon has one, otherwise the icon's root object.
            engine::GameObject* frame = icon->spBG ? icon->spBG->gameObject() : go;
            frame->transform().SetSizeDelta({kScrollFrame, kScrollFrame});
            go->SetActive(false);
            list_Scroll.emplace_back(icon);
        }
    } else {
        for (const engine::Ref<Item_Reward>& icon : list_Scroll)
            if (icon) icon->gameObject()->SetActive(false);
    }
    const UserEquipData& equip = UserData::Instance().EquipData();
    bool any = false;
    for (size_t i = 0; i < list_Scroll.size(); ++i) {
        const int count = equip.GetScroll(static_cast<int>(i));
        Item_Reward* icon = list_Scroll[i].Get();
        if (count <= 0 || !icon) continue;
        icon->SetInfo(RewardData(E_REWARD::SCROLL, static_cast<int>(i), BigInt(count), 1));
        icon->gameObject()->SetActive(true);
        any = true;
    }
    // Hides the whole grid when no scroll is owned.
    if (parent) parent->SetActive(any);
}

// uiAtk and uiHp remember the last totals, so the labels count from there: 120 to 150 runs over 30
// points. They start at 0, so the first call counts up from zero.
void Lobby_InvenInfo::RedrawAtkHP() {
    const UserEquipData& equip = UserData::Instance().EquipData();
    const int atk = equip.GetPlayerAtk(true);
    const int hp = equip.GetPlayerHP(true);
    Recount(lbAtk.Get(), uiAtk, atk);
    Recount(lbHp.Get(), uiHp, hp);
    uiAtk = atk;
    uiHp = hp;
}

// A strict ordering, as std::stable_sort requires: two equal tiles give false both ways round. By
// grade, a grade 5 item precedes a grade 4 one, and within one grade index 10003 precedes index
// 204. By equip type, lower types come first, then higher grade, then higher level.
bool Lobby_InvenInfo::SortsBefore(E_INVEN_SORT sort, const Item_Equip& a, const Item_Equip& b) {
    // Tested before the sort mode, so these tiles go to the end in all three orders.
    if (a.IsBeen() != b.IsBeen()) return b.IsBeen();
    switch (sort) {
        case E_INVEN_SORT::GRADE: {
            if (a.GetGrade() != b.GetGrade()) return a.GetGrade() > b.GetGrade();
            const bool sa = a.GetIdx() > kSpecialEquipIdx, sb = b.GetIdx() > kSpecialEquipIdx;
            return sa && !sb;
        }
        case E_INVEN_SORT::LEVEL:
            return a.GetLevel() > b.GetLevel();
        case E_INVEN_SORT::EQUIP:
            if (a.GetEquipType() != b.GetEquipType()) return a.GetEquipType() < b.GetEquipType();
            if (a.GetGrade() != b.GetGrade()) return a.GetGrade() > b.GetGrade();
            return a.GetLevel() > b.GetLevel();
    }
    return false;
}

void Lobby_InvenInfo::SortInven() {
    // Indexed by the value of E_INVEN_SORT (LEVEL 0, GRADE 1, EQUIP 2), so the keys must keep the
    // enum's order.
    static constexpr const char* kSortKey[] = {"str_sort_level", "str_sort_grade", "str_sort_equip"};
    if (lbSort) lbSort->SetText(LocalizationManager::Instance().GetLocal(kSortKey[static_cast<int>(sortType)]));
    // The comparison below dereferences both references, so empty ones have to go first.
    list_Inven.erase(std::remove_if(list_Inven.begin(), list_Inven.end(),
                                    [](const engine::Ref<Item_Equip>& t) { return !t.Get(); }),
                     list_Inven.end());
    const E_INVEN_SORT sort = sortType;
    // Stable, so tiles that compare equal keep their relative order and do not jump about on a
    // repeated sort.
    std::stable_sort(list_Inven.begin(), list_Inven.end(),
                     [sort](const engine::Ref<Item_Equip>& a, const engine::Ref<Item_Equip>& b) {
                         return SortsBefore(sort, *a, *b);
                     });
    // The grid places its children in sibling order, so the sorted list has to be copied to the
    // hierarchy to be seen.
    for (size_t i = 0; i < list_Inven.size(); ++i) list_Inven[i]->gameObject()->SetSiblingIndex(static_cast<int>(i));
}

// Steps through grade, level, equip type and back to grade. The tiles keep their items and are
// just reordered, so no rebuild is needed.
void Lobby_InvenInfo::OnClick_Sort() {
    switch (sortType) {
        case E_INVEN_SORT::GRADE:
            sortType = E_INVEN_SORT::LEVEL;
            break;
        case E_INVEN_SORT::LEVEL:
            sortType = E_INVEN_SORT::EQUIP;
            break;
        case E_INVEN_SORT::EQUIP:
            sortType = E_INVEN_SORT::GRADE;
            break;
    }
    SortInven();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

void Lobby_InvenInfo::OnClick_Merge() {
    LobbyPopups::Get().ShowPopup_EquipMerge();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

// Relies on list_Inven being in display order, which SortInven sets up.
Item_Equip* Lobby_InvenInfo::GetInvenItem() const {
    // Hidden tiles sort last; the first tile is the first item shown.
    for (const engine::Ref<Item_Equip>& tile : list_Inven)
        if (tile && tile->gameObject()->activeSelf() && !tile->IsBeen()) return tile.Get();
    return nullptr;
}

void Lobby_InvenInfo::PlayerSkeletonInfo() {
    engine::SkeletonAnimation* sk = skeletonPlayer.Get();
    if (!sk) return;
    const UserEquipData::Item weapon = UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON);
    // With no weapon equipped, nullopt is passed in place of an index.
    GameUtil::SetWeaponAttachment(*sk, weapon ? std::optional<int>(weapon->GetIdx()) : std::nullopt);
    // Shows the new weapon at once, even if the animation does not change frame.
    DrawPlayer();
}

void Lobby_InvenInfo::DrawPlayer() {
    engine::SkeletonAnimation* sk = skeletonPlayer.Get();
    if (!sk) return;
    if (engine::Image* body = spPlayer.Get()) {
        const std::string& frame = sk->FrameSprite();
        // With no frame name the body keeps its last sprite instead of going blank.
        if (!frame.empty()) body->SetSprite(engine::SpriteLibrary::Get(frame));
    }
    if (engine::Image* weapon = spWeapon.Get()) {
        const std::string& sprite = sk->AttachmentSprite(GameUtil::kWeaponSlot);
        const engine::Sprite* s = sprite.empty() ? nullptr : engine::SpriteLibrary::Get(sprite);
        weapon->SetSprite(s);
        // The weapon, unlike the body, is hidden when the current frame has no attachment or its
        // sprite is not found.
        weapon->gameObject()->SetActive(s != nullptr);
        if (s) {
            weapon->SetNativeSize();
            // The sprite's own pivot becomes the image's pivot, so the anchor position and
            // rotation below apply to that point of the weapon and not to its centre.
            weapon->transform().SetPivot(s->pivot);
        }
        // Anchors are in world units from the feet; the preview draws one canvas unit per sprite pixel.
        const auto anchor = sk->SlotAnchor(GameUtil::kWeaponSlot);
        weapon->transform().SetAnchoredPosition(
            {anchor.position.x * engine::Sprite::kPixelsPerUnit, anchor.position.y * engine::Sprite::kPixelsPerUnit});
        weapon->transform().SetLocalRotation(anchor.rotation);
    }
}

// Clearing the lists is what makes the Create methods build again. uiAtk, uiHp, sortType and
// alarmShown_ keep their values, so the chosen order survives.
void Lobby_InvenInfo::RemoveData() {
    for (const engine::Ref<Item_Equip>& tile : list_Equip)
        if (tile) engine::GameObject::Destroy(tile->gameObject());
    for (const engine::Ref<Item_Equip>& tile : list_Inven)
        if (tile) engine::GameObject::Destroy(tile->gameObject());
    for (const engine::Ref<Item_Reward>& icon : list_Scroll)
        if (icon) engine::GameObject::Destroy(icon->gameObject());
    list_Equip.clear();
    list_Inven.clear();
    list_Scroll.clear();
    alarm_equip.clear();
}

// Adds up grade 4 counts over every index of the same equip type: one of index A and one of index
// B give 2. The -1 for an unknown index fails the caller's "more than one" test like a zero would.
int Lobby_InvenInfo::GradeFourInSlotType(int idx) const {
    const TableInfo::EquipmentInfo* row = TableManager::Data_Equipment.GetInfo(idx);
    if (!row) return -1;
    int sum = 0;
    for (const TableInfo::EquipmentInfo* same :
         TableManager::Data_Equipment.GetEquipTypeList(static_cast<E_EQUIP_ORDER>(row->GetEquipType()))) {
        const auto it = alarm_equip.find(same->GetIdx());
        if (it == alarm_equip.end()) continue;
        if (const auto g = it->second.find(4); g != it->second.end()) sum += g->second;
    }
    return sum;
}

// Runs in two passes, since IsEquipAlarm reads the finished count. Equipped items count as
// material, but only inventory items can light the dots: one worn and two stored of the same index
// and grade make 3 and light them.
void Lobby_InvenInfo::CheckEquipAlarm() {
    alarm_equip.clear();
    bool show = false;
    UserEquipData& equip = UserData::Instance().EquipData();
    for (const UserEquipData::Item& item : equip.GetEquipList()) {
        if (!item) continue;
        auto& grades = alarm_equip[item->GetIdx()];
        // An equipped index and grade is entered as 1 at most; the inventory loop then adds to it.
        if (!grades.count(item->GetGrade())) grades[item->GetGrade()] = 1;
    }
    for (const UserEquipData::Item& item : equip.GetInvenList())
        if (item) ++alarm_equip[item->GetIdx()][item->GetGrade()];
    // The dots promise a merge: they light only for an owned item the merge screen would offer, so grades
    // past the last merge and lone high grades without material stay dark.
    for (const UserEquipData::Item& item : equip.GetInvenList())
        if (item && IsEquipAlarm(item->GetIdx(), item->GetGrade())) show = true;
    alarmShown_ = show;
    if (BottomUI* bar = bottomUI_.Get())
        if (bar->spStatAlarm) bar->spStatAlarm->gameObject()->SetActive(show);
    if (spMergeAlarm) spMergeAlarm->gameObject()->SetActive(show);
}

// Grade 7 and up gives false. Grades 4 and 5 both need two grade 4 items of the same equip type,
// whatever their index. The other grades need three of the same index and grade, so a count of 2
// stays dark.
bool Lobby_InvenInfo::IsEquipAlarm(int idx, int grade) const {
    if (grade >= 7) return false;
    if (grade == 4 || grade == 5) return GradeFourInSlotType(idx) > 1;
    const auto it = alarm_equip.find(idx);
    if (it == alarm_equip.end()) return false;
    const auto g = it->second.find(grade);
    return g != it->second.end() && g->second > 2;
}
