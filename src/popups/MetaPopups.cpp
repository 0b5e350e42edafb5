/*
 * Forwards popup requests from the game scene and lobby interfaces to the popup manager, fetching
 * the manager anew for nearly every request. Without a manager the void methods do nothing and the
 * methods that look for one return false. A true result varies in strength: some methods look for
 * the popup after asking for it, others report only that the request was passed on. Install has to
 * run before callers can reach this object through the two interfaces.
 */
#include "popups/MetaPopups.h"

#include "core/PopupManager.h"
#include "popups/Popup_BoxOpen.h"
#include "popups/Popup_BuyEnergy.h"
#include "popups/Popup_BuyEquip.h"
#include "popups/Popup_BuyItem.h"
#include "popups/Popup_Cheat.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_EquipMerge.h"
#include "popups/Popup_IntroCartoon.h"
#include "popups/Popup_Offline.h"
#include "popups/Popup_RatioInfo.h"
#include "popups/Popup_Reward.h"
#include "popups/Popup_Review.h"
#include "popups/Popup_SelectChapter.h"
#include "popups/Popup_Sevenday_Mission.h"
#include "popups/Popup_Setting.h"
#include "popups/Popup_SaveLoad.h"
#include "popups/Popup_Term.h"
#include "popups/Popup_Unlock_Chapter.h"
#include "popups/Popup_Tuto_Pininfo.h"
#include "popups/Popup_Unlock.h"
#include "popups/ProfilePopupEvents.h"
#include "popups/Popup_First_Reward.h"
#include "popups/Popup_GemPass.h"

// Without a manager the `accepted` callback is dropped without being run, so the caller must act
// on the false result.
bool MetaPopups::ShowPopup_Term(std::function<void()> accepted) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_Term(std::move(accepted));
    // The lookup after the request tells the caller whether the popup really exists now.
    return pm->FindPopup<Popup_Term>() != nullptr;
}

// Goes through ProfilePopupEvents instead of the manager and returns true whatever happens there.
bool MetaPopups::ShowPopup_LevelUp(int level, const RewardDatas& rewards) {
    ProfilePopupEvents().ShowPopup_LevelUp(level, rewards);
    return true;
}

bool MetaPopups::ShowPopup_Unlock_Shop() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_Unlock(Popup_Unlock::E_UNLOCK::SHOP);
    // True here means that a manager took the request; unlike the term popup, the popup itself is
    // not looked up.
    return true;
}

bool MetaPopups::ShowPopup_Unlock_Equip() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_Unlock(Popup_Unlock::E_UNLOCK::EQUIP);
    return true;
}

bool MetaPopups::ShowPopup_Tuto_Pininfo() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_Tuto_Pininfo();
    return pm->FindPopup<Popup_Tuto_Pininfo>() != nullptr;
}

void MetaPopups::ShowPopup_EquipInfo(Item_Equip* tile) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_EquipInfo(tile);
}

void MetaPopups::ShowPopup_EquipInfo(int equipIdx, int grade, int level) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_EquipInfo(equipIdx, grade, level);
}

void MetaPopups::ShowPopup_SpecialEquipInfo() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    // The card is opened first on the first special item at grade 4, level 1, because the special
    // view is a mode of an open card. If the lookup then finds no card, the switch is skipped.
    pm->ShowPopup_EquipInfo(Popup_EquipInfo::kSpecialFirstIdx, 4, 1);
    if (auto* card = pm->FindPopup<Popup_EquipInfo>()) card->ShowSpecialEquipInfo();
}

void MetaPopups::ShowPopup_EquipMerge() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_EquipMerge();
}

void MetaPopups::ShowPopup_Reward(const std::vector<RewardData>& list) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Reward(list);
}

void MetaPopups::ShowPopup_BoxOpen(int boxIdx, const std::vector<RewardData>& datas) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_BoxOpen(boxIdx, datas);
}

void MetaPopups::ShowPopup_RatioInfo(int boxIdx) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_RatioInfo(boxIdx);
}

void MetaPopups::ShowPopup_BuyItem(const RewardData& data, int pType, int pValue, Callback buyCB) {
    // The callback is moved on, so this method must not use `buyCB` afterwards; without a manager
    // it is discarded uncalled.
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_BuyItem(data, pType, pValue, std::move(buyCB));
}

void MetaPopups::ShowPopup_BuyEquip(const RewardData& data, int pType, int pValue, Callback buyCB) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_BuyEquip(data, pType, pValue, std::move(buyCB));
}

void MetaPopups::ShowPopup_BuyEnergy() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_BuyEnergy();
}

bool MetaPopups::ShowPopup_Unlock_Chapter(int unlockChapter) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_Unlock_Chapter(unlockChapter);
    // As with the term popup, false covers both a missing manager and a popup that did not appear.
    return pm->FindPopup<Popup_Unlock_Chapter>() != nullptr;
}

bool MetaPopups::ShowPopup_IntroCartoon() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_IntroCartoon();
    return pm->FindPopup<Popup_IntroCartoon>() != nullptr;
}

void MetaPopups::ShowPopup_SelectChapter(Callback chosen) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    // The lambda captures `chosen` by reference and moves from it, so it is valid only if it runs
    // once and before this method returns. Switching this to a queued show would need the callback
    // captured by value.
    pm->ShowDirect<Popup_SelectChapter>("Popup_SelectChapter",
                                        [&](Popup_SelectChapter& p) { p.ShowPopup_SelectChapter(std::move(chosen)); });
}

void MetaPopups::ShowPopup_Offline() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Offline();
}

void MetaPopups::ShowPopup_GemPass() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_GemPass();
}

void MetaPopups::ShowPopup_First_Reward() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_First_Reward();
}

void MetaPopups::ShowPopup_Setting() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Setting();
}

bool MetaPopups::ShowPopup_Review() {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    // Passes on the queue's own answer instead of searching for the popup. The setup lambda
    // captures nothing, so it may run after this method has returned.
    return pm->ShowQueued<Popup_Review>("Popup_Review", [](Popup_Review& p) { p.ShowPopup_Review(); });
}

void MetaPopups::Install() {
    // The function-local static is built on the first call and lives until the program exits,
    // which keeps the pointers handed to both interfaces valid. Both receive the same object, each
    // as its own base class.
    static MetaPopups popups;
    GameScenePopups::Install(&popups);
    LobbyPopups::Install(&popups);
}

void MetaPopups::ShowPopup_Sevenday_Mission(int day) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Sevenday_Mission(day);
}

void MetaPopups::ShowPopup_Cheat() {
#ifdef PEG_DEV_TOOLS
    // Without PEG_DEV_TOOLS the body is empty, yet the override remains, so callers need no
    // conditional code.
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Cheat();
#endif
}
