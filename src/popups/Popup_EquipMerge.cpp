/*
 * Raises an item's grade by using up others, either for one chosen base or for all trios of the
 * low grades in one go. Each item gets a tile in list; the first tap picks the base, later taps
 * fill need1Item and need2Item through FitsBase, and OnClick_Merge raises the base, refunds the
 * materials' levels and removes them. OnClick_AllMerge works straight from list without a
 * selection. Both save the equipment, rebuild the inventory tab and then call ReSortList. inven_
 * has to be set before any sorting or redrawing, because IsMergeable asks the tab first.
 */
#include "popups/Popup_EquipMerge.h"

#include <algorithm>
#include <map>

#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/RewardData.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_Equip_AllMerge.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

void RegisterPopup_EquipMerge() {
    engine::TypeRegistry::Register<Popup_EquipMerge>("Popup_EquipMerge")
        .Method("OnClick_Merge", &Popup_EquipMerge::OnClick_Merge)
        .Method("OnClick_AllMerge", &Popup_EquipMerge::OnClick_AllMerge)
        .Method("OnClick_Close", &Popup_EquipMerge::OnClick_Close);
}

namespace {

constexpr int kLastListedGrade = 6;
constexpr int kLastAllMergeGrade = 3;

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (t) t->SetText(text);
}

void PlayClick() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

// The tile's picture, hidden on emptied tiles (the tile leaves its icon as it was).
void ShowIcon(Item_Equip* tile, bool show) {
    if (tile && tile->spIcon) tile->spIcon->gameObject()->SetActive(show);
}

void ShowTile(Item_Equip* tile, bool show) {
    if (tile) tile->gameObject()->SetActive(show);
}

E_EQUIP_ORDER SlotOf(const Item_Equip& cell) {
    return static_cast<E_EQUIP_ORDER>(std::max(cell.GetEquipType(), 0));
}

// How many materials a base of this grade takes (0: it cannot be a base).
int MaterialCount(int grade) {
    // The base comes on top of these, so two materials make a merge of three items. FitsBase
    // decides which items qualify and must cover the same grades.
    if ((grade >= 1 && grade <= 3) || grade == 5 || grade == 6) return 2;
    if (grade == 4) return 1;
    return 0;
}

}  // namespace

void Popup_EquipMerge::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItem", pfItem);
    engine::Field(ar, "objAbilityInfo", objAbilityInfo);
    engine::Field(ar, "objPlus", objPlus);
    engine::Field(ar, "objNeed", objNeed);
    engine::Field(ar, "objInfo", objInfo);
    engine::Field(ar, "lbSelect", lbSelect);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbValueType", lbValueType);
    engine::Field(ar, "lbLevel_Be", lbLevel_Be);
    engine::Field(ar, "lbLevel_Af", lbLevel_Af);
    engine::Field(ar, "lbValue_Be", lbValue_Be);
    engine::Field(ar, "lbValue_Af", lbValue_Af);
    engine::Field(ar, "lbAbility", lbAbility);
    engine::Field(ar, "equipSelect", equipSelect);
    engine::Field(ar, "equipResult", equipResult);
    engine::Field(ar, "equipNeed_1", equipNeed_1);
    engine::Field(ar, "equipNeed_2", equipNeed_2);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "btnMerge", btnMerge);
    engine::Field(ar, "btnMerge_All", btnMerge_All);
}

// Tiles for which IsBeen is true are refused before their data is read. The inventory tab answers
// when there is one; otherwise the item's own flag is used.
bool Popup_EquipMerge::IsMergeable(const Item_Equip& cell) const {
    if (cell.IsBeen()) return false;
    if (Lobby_InvenInfo* inven = inven_.Get()) return inven->IsEquipAlarm(cell.GetIdx(), cell.GetGrade());
    return cell.GetData()->IsEquipAlarm();
}

engine::GameObject* Popup_EquipMerge::ListParent() const {
    if (scroll && scroll->content) return scroll->content.Get();
    return scroll ? scroll->gameObject() : gameObject();
}

void Popup_EquipMerge::ShowPopup_EquipMerge() {
    if (Lobby* lobby = Lobby::Find()) inven_ = lobby->lobby_inven.Get();
    CreateList();
    ReSortList();
    SetActive(objPlus, false);
    SetActive(objNeed, false);
    HideSelectInfo();
}

void Popup_EquipMerge::CreateList() {
    // The tap handlers hold a Ref to the popup and look it up on each tap, so a tap that arrives
    // after the popup is gone does nothing.
    engine::Ref<Popup_EquipMerge> self(this);
    auto tap = [self](Item_Equip* cell) {
        if (Popup_EquipMerge* p = self.Get()) p->SelectItem(cell);
    };
    auto add = [&](const UserEquipData::Item& item, bool equipped) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItem, ListParent());
        Item_Equip* cell = go ? go->GetComponent<Item_Equip>() : nullptr;
        if (!cell) {
            engine::LogErrorOnce("Popup_EquipMerge.Item", "Popup_EquipMerge: no equipment tile at " + pfItem);
            if (go) engine::GameObject::Destroy(go);
            return;
        }
        cell->SetInfo(item, tap);
        cell->SetEquipUI(equipped);
        list.emplace_back(cell);
    };
    UserEquipData& equip = UserData::Instance().EquipData();
    for (int slot = 0; slot < 6; ++slot)
        if (UserEquipData::Item item = equip.GetEquip(static_cast<E_EQUIP_ORDER>(slot))) add(item, true);
    for (const UserEquipData::Item& item : equip.GetInvenList())
        if (item) add(item, false);
}

void Popup_EquipMerge::ReSortList() {
    // The comparison below dereferences each entry, so empty references have to go first.
    std::erase_if(list, [](const engine::Ref<Item_Equip>& c) { return !c; });
    // Among equal items the equipped copy, then the higher level, comes first: merge-all keeps the first as
    // its base, so a worn item is never consumed while an identical spare could be.
    std::stable_sort(list.begin(), list.end(), [this](const engine::Ref<Item_Equip>& a, const engine::Ref<Item_Equip>& b) {
        // The keys in order are mergeable, higher grade, lower index, worn, higher level. A
        // mergeable grade 2 tile therefore stands before a grade 5 tile that cannot be merged.
        const bool ma = IsMergeable(*a), mb = IsMergeable(*b);
        if (ma != mb) return ma;
        if (a->GetGrade() != b->GetGrade()) return a->GetGrade() > b->GetGrade();
        if (a->GetIdx() != b->GetIdx()) return a->GetIdx() < b->GetIdx();
        if (a->IsEquip() != b->IsEquip()) return a->IsEquip();
        return a->GetLevel() > b->GetLevel();
    });
    for (size_t i = 0; i < list.size(); ++i) list[i]->gameObject()->SetSiblingIndex(static_cast<int>(i));
    RedrawList();
}

void Popup_EquipMerge::RedrawList() {
    Item_Equip* base = selectItem.Get();
    bool anyAllMerge = false;
    for (const engine::Ref<Item_Equip>& ref : list) {
        Item_Equip* cell = ref.Get();
        if (!cell) continue;
        const bool mark = IsMergeable(*cell);
        // Hidden tiles count too, so the merge-all button does not go grey merely because a base
        // narrows the list.
        if (mark && cell->GetGrade() <= kLastAllMergeGrade) anyAllMerge = true;
        bool shown = cell->GetGrade() <= kLastListedGrade;
        // With a base, only its candidates (a grade-5 base is not one of its own).
        if (base) shown = FitsBase(*base, *cell);
        cell->gameObject()->SetActive(shown);
        if (shown && cell->objAlarm) cell->objAlarm->SetActive(mark);
    }
    // Both material fields are empty at the points where the list is redrawn, so the button goes
    // off here; RedrawMergeButton then switches it by the base's own count, which is one for grade
    // 4.
    if (btnMerge) btnMerge->SetInteractable(need1Item && need2Item);
    if (btnMerge_All) btnMerge_All->SetInteractable(anyAllMerge);
}

// Grades 1 to 3 and 6 need exact copies: same index, same grade. Grades 4 and 5 take a grade 4
// item of the same equip type whatever its index, so a grade 5 base uses up two grade 4 items and
// none of grade 5. A grade 4 base passes its own test, which keeps its tile on screen; SelectItem
// catches that tap before it could become a material.
bool Popup_EquipMerge::FitsBase(const Item_Equip& base, const Item_Equip& item) {
    if (item.IsBeen() || base.IsBeen()) return false;
    const int g = base.GetGrade();
    if ((g >= 1 && g <= 3) || g == 6) return item.GetIdx() == base.GetIdx() && item.GetGrade() == g;
    if (g == 4 || g == 5) return item.GetGrade() == 4 && item.GetEquipType() == base.GetEquipType();
    return false;
}

void Popup_EquipMerge::SelectItem(Item_Equip* item) {
    if (!item) return;
    Item_Equip* base = selectItem.Get();
    if (!base) {
        selectItem = item;
        item->SelectEquip(true);
        ShowSelectInfo();
        return;
    }
    if (item == base) {
        item->SelectEquip(false);
        HideSelectInfo();
        return;
    }
    const int g = base->GetGrade();
    // A tap on a placed material takes it out again; a tap on a new candidate fills the first free
    // place and is ignored when none is left.
    if (need1Item == item) {
        RemoveMaterial(equipNeed_1.Get());
    } else if (need2Item == item) {
        RemoveMaterial(equipNeed_2.Get());
    } else if (FitsBase(*base, *item)) {
        if (g == 4) {
            if (!need1Item) PlaceMaterial(equipNeed_1.Get(), need1Item, item);
        } else if (!need1Item) {
            PlaceMaterial(equipNeed_1.Get(), need1Item, item);
        } else if (!need2Item) {
            PlaceMaterial(equipNeed_2.Get(), need2Item, item);
        }
    }
    RedrawMergeButton(g);
}

// slot is the tile in the merge area, item the tile in the list, and field the reference that
// remembers item. The slot shows the same item data, and tapping it undoes the choice through
// RemoveMaterial.
void Popup_EquipMerge::PlaceMaterial(Item_Equip* slot, engine::Ref<Item_Equip>& field, Item_Equip* item) {
    if (!slot) return;
    field = item;
    item->SelectEquip(true);
    engine::Ref<Popup_EquipMerge> self(this);
    slot->SetInfo(item->GetData(), [self](Item_Equip* tapped) {
        if (Popup_EquipMerge* p = self.Get()) p->RemoveMaterial(tapped);
    });
    ShowIcon(slot, true);
}

void Popup_EquipMerge::RemoveMaterial(Item_Equip* slot) {
    if (!slot) return;
    const bool first = slot == equipNeed_1.Get();
    engine::Ref<Item_Equip>& field = first ? need1Item : need2Item;
    if (Item_Equip* cell = field.Get()) cell->SelectEquip(false);
    field.Reset();
    slot->SetInfo(nullptr);
    DrawPlaceholder(slot, first ? need1Holder_ : need2Holder_);
    if (Item_Equip* base = selectItem.Get()) RedrawMergeButton(base->GetGrade());
}

void Popup_EquipMerge::DrawPlaceholder(Item_Equip* slot, const Placeholder& p) {
    if (!slot) return;
    ShowTile(slot, p.shown);
    if (!p.shown) return;
    slot->SetNeedEquip(p.order, p.idx, p.grade, 0);
    ShowIcon(slot, true);
}

void Popup_EquipMerge::RedrawMergeButton(int grade) {
    if (!btnMerge) return;
    // A grade with a material count of 0 leaves the button as it was.
    if (MaterialCount(grade) == 2) btnMerge->SetInteractable(need1Item && need2Item);
    if (MaterialCount(grade) == 1) btnMerge->SetInteractable(static_cast<bool>(need1Item));
}

void Popup_EquipMerge::ShowSelectInfo() {
    Item_Equip* base = selectItem.Get();
    if (!base) return;
    const int g = base->GetGrade();
    engine::Ref<Popup_EquipMerge> self(this);
    if (equipSelect) {
        // Tapping this tile cancels the choice; it is also the way back for a grade 5 base, whose
        // own tile is filtered out of the list.
        equipSelect->SetInfo(base->GetData(), [self](Item_Equip*) {
            Popup_EquipMerge* p = self.Get();
            if (!p) return;
            if (Item_Equip* b = p->selectItem.Get()) b->SelectEquip(false);
            p->HideSelectInfo();
        });
        ShowIcon(equipSelect.Get(), true);
    }
    if (equipResult) {
        equipResult->SetInfo(nullptr);
        equipResult->SetNextEquipMergeInfo(base->GetData());
        ShowIcon(equipResult.Get(), true);
    }
    for (Item_Equip* slot : {equipNeed_1.Get(), equipNeed_2.Get()}) {
        if (!slot) continue;
        slot->SetInfo(nullptr);
        ShowTile(slot, false);
    }
    SetActive(objPlus, true);
    SetActive(objNeed, true);
    SetActive(objInfo, true);
    if (lbSelect) lbSelect->gameObject()->SetActive(false);

    // Placeholders: the base's own kind, or any grade-4 item of its slot (the slot's picture, index 0).
    need1Holder_ = need2Holder_ = Placeholder{};
    const E_EQUIP_ORDER order = SlotOf(*base);
    if ((g >= 1 && g <= 3) || g == 6) {
        need1Holder_ = need2Holder_ = Placeholder{true, order, base->GetIdx(), g};
    } else if (g == 5) {
        need1Holder_ = need2Holder_ = Placeholder{true, order, 0, 4};
    } else if (g == 4) {
        need1Holder_ = Placeholder{true, order, 0, 4};
    }
    DrawPlaceholder(equipNeed_1.Get(), need1Holder_);
    DrawPlaceholder(equipNeed_2.Get(), need2Holder_);

    const TableInfo::EquipmentInfo* row = base->GetEquipInfo();
    LocalizationManager& local = LocalizationManager::Instance();
    SetText(lbName, row ? row->GetName() : "");
    // The merge raises the grade by one and leaves the level alone, so the two columns compare
    // grade g with g + 1: first the level cap, then the stat, read from one upgrade row at the
    // base's current level.
    SetText(lbLevel_Be, std::to_string(TableInfo::EquipmentInfo::GetMaxLevel(g)));
    SetText(lbLevel_Af, std::to_string(TableInfo::EquipmentInfo::GetMaxLevel(g + 1)));
    const TableInfo::EquipUpInfo* up = TableManager::Data_EquipUp.GetInfo(static_cast<int>(order), base->GetLevel());
    SetText(lbValue_Be, std::to_string(up ? up->GetValue(base->GetIdx(), g) : 0));
    SetText(lbValue_Af, std::to_string(up ? up->GetValue(base->GetIdx(), g + 1) : 0));
    SetText(lbValueType, local.GetLocal(row && row->GetValueType() == 1 ? "str_atk" : "str_hp"));
    // The ability that the next grade brings; 0 and -1 stand for none. A missing row gives 0 as
    // well, so the text below reads row only when it exists.
    const int abil = row ? row->GetAbilityType(g + 1) : 0;
    SetText(lbAbility, abil == 0 || abil == -1
                           ? ""
                           : Format::Apply(TableManager::Data_Ability.GetText(abil), row->GetAbilityValue(g + 1)));
    RedrawList();
}

void Popup_EquipMerge::HideSelectInfo() {
    if (Item_Equip* base = selectItem.Get()) base->SelectEquip(false);
    // Cleared before RedrawList at the end, which would otherwise keep filtering by the old base.
    selectItem.Reset();
    for (Item_Equip* tile : {equipSelect.Get(), equipResult.Get(), equipNeed_1.Get(), equipNeed_2.Get()}) {
        if (!tile) continue;
        tile->SetInfo(nullptr);
        ShowIcon(tile, false);
    }
    ShowTile(equipNeed_1.Get(), false);
    ShowTile(equipNeed_2.Get(), false);
    for (engine::Ref<Item_Equip>* field : {&need1Item, &need2Item}) {
        if (Item_Equip* cell = field->Get()) cell->SelectEquip(false);
        field->Reset();
    }
    need1Holder_ = need2Holder_ = Placeholder{};
    SetActive(objPlus, false);
    SetActive(objNeed, false);
    SetActive(objInfo, false);
    if (lbSelect) lbSelect->gameObject()->SetActive(true);
    RedrawList();
}

// Adds to the totals passed in and does not clear them, so a caller can run it over several
// materials: two items at levels 3 and 2 add rows 1 and 2, then row 1. Stopping before level
// matches the rows that the level-ups have paid.
void Popup_EquipMerge::SetRefundValue(int slotType, int level, int& gold, int& scrollCount) {
    for (int l = 1; l < level; ++l) {
        const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(slotType, l);
        if (!row) continue;
        gold += row->GetPrice();
        scrollCount += row->GetPriceScroll();
    }
}

// Takes one material out of the profile, the list and the screen. The tile is destroyed at the
// end, so callers read its level and slot beforehand. Both profile calls here pass false, and the
// callers finish with Save_EquipData once all materials are gone.
void Popup_EquipMerge::Consume(Item_Equip* material) {
    UserEquipData& equip = UserData::Instance().EquipData();
    const UserEquipData::Item item = material->GetData();
    if (item && item->IsEquip()) {
        // Leaving the slot puts it back among the spares for a moment; the removal below takes it from there.
        const E_EQUIP_ORDER order = SlotOf(*material);
        if (equip.GetEquip(order) == item) equip.SetEquip(order, nullptr, false);
    }
    equip.RemoveInvenItem(item, false);
    std::erase_if(list, [material](const engine::Ref<Item_Equip>& c) { return c == material; });
    engine::GameObject::Destroy(material->gameObject());
}

void Popup_EquipMerge::RebuildInvenTab() {
    if (Lobby_InvenInfo* inven = inven_.Get()) inven->SetInfo();
}

void Popup_EquipMerge::OnClick_Merge() {
    Item_Equip* base = selectItem.Get();
    Item_Equip* m1 = need1Item.Get();
    if (!m1 || !base) return;
    PlayClick();
    // Read before AddGrade, since the number and kind of materials depend on the grade the base
    // starts from.
    const int g = base->GetGrade();
    Item_Equip* m2 = need2Item.Get();
    std::vector<Item_Equip*> materials{m1};
    if (MaterialCount(g) == 2) {
        if (!m2) return;
        materials.push_back(m2);
    }
    for (Item_Equip* m : materials)
        if (!FitsBase(*base, *m)) return;

    // Everything the merge changes is written in this one call, so it commits together.
    UserData& user = UserData::Instance();
    UserEquipData& equip = user.EquipData();
    base->GetData()->AddGrade(1);
    equip.RefreshTotalHighGrade();
    base->RedrawInfo();
    base->SelectEquip(false);

    int gold = 0, scrolls = 0;
    // Only the materials' levels are paid back, as the base keeps its own. This has to run before
    // Consume destroys the tiles.
    for (Item_Equip* m : materials) SetRefundValue(m->GetEquipType(), m->GetLevel(), gold, scrolls);
    if (gold > 0) user.AddGoods(E_GOODS::GOLD, gold, true);
    if (scrolls > 0) user.SetReward(E_REWARD::SCROLL, base->GetEquipType(), scrolls, 1);

    // Dropped before Consume so the fields do not refer to tiles about to be destroyed; materials
    // still holds the pointers.
    need1Item.Reset();
    need2Item.Reset();
    for (Item_Equip* m : materials) Consume(m);
    equip.Save_EquipData();

    RebuildInvenTab();
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Equip_AllMerge(std::vector<Item_Equip*>{base});
    // The old base is still selected here and filters the list; HideSelectInfo then clears it and
    // redraws everything.
    ReSortList();
    HideSelectInfo();
}

void Popup_EquipMerge::OnClick_AllMerge() {
    PlayClick();
    // The run may consume the chosen base or its materials, so the selection is given up first.
    if (Item_Equip* base = selectItem.Get()) {
        base->SelectEquip(false);
        HideSelectInfo();
    }
    UserData& user = UserData::Instance();
    UserEquipData& equip = user.EquipData();
    int gold = 0;
    RewardDatas scrollBundle;
    std::vector<Item_Equip*> results;

    // Low grades go first so their products can be used in the next pass: nine equal grade 1 items
    // become three of grade 2 and then one of grade 3. The last pass can produce grade 4.
    for (int g = 1; g <= kLastAllMergeGrade; ++g) {
        // Groups of one index, in list order, handled in the order of their first cell.
        std::vector<int> order;
        // The map finds a group by index, while order keeps the sequence in which the groups
        // appeared in the list. Filling both before any merge also means Consume does not erase
        // from list while it is being walked.
        std::map<int, std::vector<Item_Equip*>> groups;
        for (const engine::Ref<Item_Equip>& ref : list) {
            Item_Equip* cell = ref.Get();
            if (!cell || cell->GetGrade() != g || !IsMergeable(*cell)) continue;
            auto& group = groups[cell->GetIdx()];
            if (group.empty()) order.push_back(cell->GetIdx());
            group.push_back(cell);
        }
        for (const int idx : order) {
            std::vector<Item_Equip*>& group = groups[idx];
            // An item raised in an earlier pass sits behind the spares of its new grade: keep the worn copy
            // (then the higher level) as the base here too.
            std::stable_sort(group.begin(), group.end(), [](const Item_Equip* a, const Item_Equip* b) {
                if (a->IsEquip() != b->IsEquip()) return a->IsEquip();
                return a->GetLevel() > b->GetLevel();
            });
            // Seven copies give two merges and leave one item over.
            while (group.size() >= 3) {
                Item_Equip* base = group[0];
                Item_Equip* const materials[2] = {group[1], group[2]};
                // A material may itself be the product of an earlier pass. It is taken out of
                // results because its tile is destroyed below.
                for (Item_Equip* m : materials) std::erase(results, m);
                base->GetData()->AddGrade(1);
                base->RedrawInfo();
                if (std::find(results.begin(), results.end(), base) == results.end()) results.push_back(base);
                int scrolls = 0;
                // Gold adds up over the whole run, while scrolls start at 0 for each merge because
                // they are credited to the slot of that base.
                for (Item_Equip* m : materials) SetRefundValue(m->GetEquipType(), m->GetLevel(), gold, scrolls);
                if (scrolls > 0) scrollBundle.AddRewardData(E_REWARD::SCROLL, base->GetEquipType(), BigInt(scrolls), 1);
                for (Item_Equip* m : materials) Consume(m);
                // The base leaves the group as well: it now has grade g + 1 and belongs to the
                // next pass.
                group.erase(group.begin(), group.begin() + 3);
            }
        }
        // The merges changed how many copies exist, so the tab's marks are renewed before
        // IsMergeable is asked about the next grade.
        if (Lobby_InvenInfo* inven = inven_.Get()) inven->CheckEquipAlarm();
    }

    if (gold >= 1) user.AddGoods(E_GOODS::GOLD, gold, true);
    if (scrollBundle.GetCount() > 0) user.SetReward(scrollBundle);
    RebuildInvenTab();
    equip.RefreshTotalHighGrade();
    equip.Save_EquipData();
    ReSortList();
    if (!results.empty())
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Equip_AllMerge(results);
}

void Popup_EquipMerge::OnClick_Close() {
    PlayClick();
    hidePopup();
}
