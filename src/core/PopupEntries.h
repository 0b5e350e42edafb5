/*
 * Gives a manager one typed function per popup: the manager derives from PopupEntries with itself
 * as the argument, and the entries reach back through Self() to hand it a template name and a
 * lambda that fills the popup. The kind of show call sets how that lambda captures. Direct shows
 * borrow the arguments and move callbacks out of them, so the manager has to run the lambda once,
 * before the entry returns. Queued shows copy their arguments, because their turn can come after
 * the caller's data is gone.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/PopupBase.h"
#include "core/Popup_Notice.h"
#include "core/RewardData.h"

class Popup_Pause;
class Popup_Cheat;
class Popup_Clear;
class Popup_Clear_Select;
class Popup_Clear_Upgrade;
class Popup_Clear_Relic;
class Popup_Clear_UpgradeList;
class Popup_Clear_UpgradeBall;
class Popup_BallInfo;
class Popup_RelicInfo;
class Popup_Revive;
class Popup_Failed;
class Popup_SpeedAds;
class Popup_Tuto_Pininfo;
class Popup_Tutorial;
class Popup_Unlock;
class Popup_Unlock_Chapter;
class Popup_LevelUp;
class Popup_Reward;
class Popup_Review;
class Popup_EquipInfo;
class Popup_EquipDowngrade;
class Popup_EquipMerge;
class Popup_Equip_AllMerge;
class Popup_BoxOpen;
class Popup_BuyEnergy;
class Popup_BuyItem;
class Popup_BuyEquip;
class Popup_RatioInfo;
class Popup_First_Reward;
class Popup_GemPass;
class Popup_Setting;
class Popup_SaveLoad;
class Popup_Term;
class Popup_Offline;
class Popup_Offline_Quick;
class Popup_Sevenday_Mission;
class Popup_SelectChapter;
class Popup_IntroCartoon;
// These two are not popups but data handed through by reference or pointer, for which a declared
// name is enough.
class IdxLevelData;
class Item_Equip;

// The ShowPopup_ entries of PopupManager, one per popup: which template, which layer, shown at once or
// through the queue, and which show operation of the popup runs with which arguments. The entries are
// templates over the popup's class, so this header needs only the names: include the popup's own header
// where you call its entry (tests pass stand-ins).
template <class Manager>
class PopupEntries {
  public:
    using Callback = std::function<void()>;

    // Toggle: closes an open notice and shows nothing new. An empty title shows the text of "str_notice".
    // With `backIsNo` the back key answers the notice with "no" (its no callback runs) instead of closing it
    // silently: for questions whose silent dismissal would leave state behind.
    template <class P = Popup_Notice>
    void ShowPopup_Notice(const std::string& title, const std::string& desc, Callback yesCB = nullptr,
                          Callback noCB = nullptr, bool backIsNo = false) {
        // The arguments of such a closing call are dropped, so neither its yesCB nor its noCB
        // runs.
        if (P* open = Self().template FindPopup<P>()) {
            open->hidePopup();
            return;
        }
        Self().template ShowDirect<P>("Popup_Notice", [&](P& notice) {
            notice.ShowPopup_Notice(title, desc, std::move(yesCB), std::move(noCB));
            notice.SetBackAsNo(backIsNo);
        });
    }
    // Creation only: the content is in the template.
    void ShowPopup_DeBuff_Info() { Self().template CreatePopup<PopupBase>("Popup_DeBuff_Info"); }

    template <class P = Popup_Pause>
    void ShowPopup_Pause() {
        // Self() has a type that depends on Manager, so the word template is needed for <P> to be
        // read as an argument list.
        Self().template ShowSingle<P>("Popup_Pause", [](P& p) { p.ShowPopup_Pause(); });
    }
    // Development builds only.
    template <class P = Popup_Cheat>
    void ShowPopup_Cheat() {
#ifdef PEG_DEV_TOOLS
        // The guard sits inside the body so that callers compile in every build; without
        // PEG_DEV_TOOLS the call does nothing.
        Self().template ShowToggle<P>("Popup_Cheat", [](P& p) { p.ShowPopup_Cheat(); });
#endif
    }
    template <class P = Popup_Clear>
    void ShowPopup_Clear() {
        // The pointer ShowDirect returns is dropped here, so the caller does not learn whether a
        // popup was made; ShowPopup_Term is the entry that uses it.
        Self().template ShowDirect<P>("Popup_Clear", [](P& p) { p.ShowPopup_Clear(); });
    }
    template <class P = Popup_Clear_Select>
    void ShowPopup_Clear_Select() {
        // P needs a member function of this name and signature, which is checked only when the
        // entry is instantiated.
        Self().template ShowDirect<P>("Popup_Clear_Select", [](P& p) { p.ShowPopup_Clear_Select(); });
    }
    template <class P = Popup_Clear_Upgrade>
    void ShowPopup_Clear_Upgrade() {
        Self().template ShowDirect<P>("Popup_Clear_Upgrade", [](P& p) { p.ShowPopup_Clear_Upgrade(); });
    }
    template <class P = Popup_Clear_Relic>
    void ShowPopup_Clear_Relic(Callback closeCB) {
        // closeCB was taken by value, so moving it on leaves the caller's own function untouched.
        Self().template ShowDirect<P>("Popup_Clear_Relic", [&](P& p) { p.ShowPopup_Clear_Relic(std::move(closeCB)); });
    }
    template <class P = Popup_Clear_UpgradeList>
    void ShowPopup_Clear_UpgradeList(Callback cb) {
        Self().template ShowDirect<P>("Popup_Clear_UpgradeList", [&](P& p) {
            // Stored first, so the callback is already in place while CreateList runs.
            p.cb = std::move(cb);
            p.CreateList();
        });
    }
    // Data is deduced from the argument but P cannot be: it is the default unless the caller names
    // another class.
    template <class P = Popup_Clear_UpgradeBall, class Data = IdxLevelData>
    void ShowPopup_Clear_UpgradeBall(const Data& data, Callback cb) {
        Self().template ShowDirect<P>("Popup_Clear_UpgradeBall",
                      [&](P& p) { p.ShowPopup_Clear_UpgradeBall(data, std::move(cb)); });
    }
    template <class P = Popup_BallInfo>
    void ShowPopup_BallInfo(int idx, int level, bool addBall, Callback addCB) {
        // No range is checked here; idx and level reach the popup as given.
        Self().template ShowDirect<P>("Popup_BallInfo",
                      [&](P& p) { p.ShowPopup_BallInfo(idx, level, addBall, std::move(addCB)); });
    }
    template <class P = Popup_RelicInfo>
    void ShowPopup_RelicInfo(int idx, bool addRelic, Callback addCB) {
        Self().template ShowDirect<P>("Popup_RelicInfo",
                      [&](P& p) { p.ShowPopup_RelicInfo(idx, addRelic, std::move(addCB)); });
    }
    template <class P = Popup_Revive>
    void ShowPopup_Revive(Callback reviveCB) {
        Self().template ShowDirect<P>("Popup_Revive", [&](P& p) { p.ShowPopup_Revive(std::move(reviveCB)); });
    }
    template <class P = Popup_Failed>
    void ShowPopup_Failed() {
        Self().template ShowSingle<P>("Popup_Failed", [](P& p) { p.ShowPopup_Failed(); });
    }
    template <class P = Popup_SpeedAds>
    void ShowPopup_SpeedAds(bool isFree) {
        Self().template ShowDirect<P>("Popup_SpeedAds", [&](P& p) { p.ShowPopup_SpeedAds(isFree); });
    }
    template <class P = Popup_Tuto_Pininfo>
    void ShowPopup_Tuto_Pininfo() {
        Self().template ShowDirect<P>("Popup_Tuto_Pininfo", [](P& p) { p.ShowPopup_Tuto_Pininfo(); });
    }
    // The enum is looked up inside P when the signature is formed, so the popup's class must be
    // complete at the call.
    template <class P = Popup_Tutorial>
    void ShowPopup_Tutorial(typename P::E_TUTORIAL tuto) {
        Self().template ShowDirect<P>("Popup_Tutorial", [&](P& p) { p.ShowPopup_Tutorial(tuto); });
    }
    template <class P = Popup_Unlock>
    void ShowPopup_Unlock(typename P::E_UNLOCK type) {
        // Captured by value: the lambda may run when an earlier popup closes, long after this
        // parameter is gone.
        Self().template ShowQueued<P>("Popup_Unlock", [type](P& p) { p.ShowPopup_Unlock(type); });
    }
    template <class P = Popup_Unlock_Chapter>
    void ShowPopup_Unlock_Chapter(int unlockChapter) {
        // Unlike the level-up entry, this does not look for a popup already there: each call makes
        // its own queue request.
        Self().template ShowQueued<P>("Popup_Unlock_Chapter",
                      [unlockChapter](P& p) { p.ShowPopup_Unlock_Chapter(unlockChapter); });
    }
    // Further levels go into the level-up popup already open or waiting, as pages.
    template <class P = Popup_LevelUp>
    void ShowPopup_LevelUp(int level, const RewardDatas& datas) {
        // Level 5 queues a popup; level 6, coming before that one closes, finds it and is added,
        // so one popup takes both. A popup that is already closing is not handed out, and the
        // level then gets a new one.
        if (P* open = Self().template FindPopup<P>()) {
            open->AddRewardDatas(level, datas);
            return;
        }
        // Copies the whole reward set into the lambda, since the caller's object need not last
        // until the queue gets here.
        Self().template ShowQueued<P>("Popup_LevelUp", [level, datas](P& p) { p.ShowPopup_LevelUp(level, datas); });
    }
    template <class P = Popup_Reward>
    void ShowPopup_Reward(int type, int idx, int value, int grade) {
        ShowPopup_Reward<P>(std::vector<RewardData>{RewardData(type, idx, BigInt(value), grade)});
    }
    template <class P = Popup_Reward>
    void ShowPopup_Reward(const std::vector<RewardData>& list) {
        Self().template ShowQueued<P>("Popup_Reward", [list](P& p) { p.ShowPopup_Reward(list); });
    }
    template <class P = Popup_Reward>
    void ShowPopup_Reward(const RewardDatas& datas) {
        // The argument's type alone picks between this and the vector overload; both copy it for
        // the queue.
        Self().template ShowQueued<P>("Popup_Reward", [datas](P& p) { p.ShowPopup_Reward(datas); });
    }
    template <class P = Popup_Review>
    void ShowPopup_Review() {
        Self().template ShowQueued<P>("Popup_Review", [](P& p) { p.ShowPopup_Review(); });
    }
    // A preview of an item the player does not own.
    template <class P = Popup_EquipInfo>
    void ShowPopup_EquipInfo(int equipIdx, int equipGrade, int level) {
        Self().template ShowDirect<P>("Popup_EquipInfo", [&](P& p) { p.ShowPopup_EquipInfo(equipIdx, equipGrade, level); });
    }
    // An owned item, from its inventory cell.
    template <class P = Popup_EquipInfo>
    void ShowPopup_EquipInfo(Item_Equip* data) {
        // Only the pointer is passed on, without a null test. The cell stays the property of
        // others and must live for as long as the popup reads it.
        Self().template ShowDirect<P>("Popup_EquipInfo", [&](P& p) { p.ShowPopup_EquipInfo(data); });
    }
    template <class P = Popup_EquipDowngrade>
    void ShowPopup_EquipDowngrade(Item_Equip* equip) {
        Self().template ShowDirect<P>("Popup_EquipDowngrade", [&](P& p) { p.ShowPopup_EquipDowngrade(equip); });
    }
    template <class P = Popup_EquipMerge>
    void ShowPopup_EquipMerge() {
        Self().template ShowDirect<P>("Popup_EquipMerge", [](P& p) { p.ShowPopup_EquipMerge(); });
    }
    template <class P = Popup_Equip_AllMerge>
    void ShowPopup_Equip_AllMerge(const std::vector<Item_Equip*>& datas) {
        // Neither the list nor the cells are copied on the way to the popup.
        Self().template ShowDirect<P>("Popup_Equip_AllMerge", [&](P& p) { p.ShowPopup_Equip_AllMerge(datas); });
    }
    template <class P = Popup_BoxOpen>
    void ShowPopup_BoxOpen(int boxIdx, const std::vector<RewardData>& datas) {
        // Shown directly, so the list can be borrowed, where the queued reward entries need a
        // copy.
        Self().template ShowDirect<P>("Popup_BoxOpen", [&](P& p) { p.ShowPopup_BoxOpen(boxIdx, datas); });
    }
    template <class P = Popup_BuyEnergy>
    void ShowPopup_BuyEnergy() {
        Self().template ShowDirect<P>("Popup_BuyEnergy", [](P& p) { p.ShowPopup_BuyEnergy(); });
    }
    template <class P = Popup_BuyItem>
    void ShowPopup_BuyItem(const RewardData& data, int pType, int pValue, Callback buyCB) {
        // pType and pValue go through unread, and buyCB is not run here: calling it is left to the
        // popup.
        Self().template ShowDirect<P>("Popup_BuyItem",
                      [&](P& p) { p.ShowPopup_BuyItem(data, pType, pValue, std::move(buyCB)); });
    }
    template <class P = Popup_BuyEquip>
    void ShowPopup_BuyEquip(const RewardData& data, int pType, int pValue, Callback buyCB) {
        Self().template ShowDirect<P>("Popup_BuyEquip",
                      [&](P& p) { p.ShowPopup_BuyEquip(data, pType, pValue, std::move(buyCB)); });
    }
    template <class P = Popup_RatioInfo>
    void ShowPopup_RatioInfo(int boxIdx) {
        Self().template ShowDirect<P>("Popup_RatioInfo", [&](P& p) { p.ShowPopup_RatioInfo(boxIdx); });
    }
    template <class P = Popup_First_Reward>
    void ShowPopup_First_Reward() {
        Self().template ShowDirect<P>("Popup_First_Reward", [](P& p) { p.ShowPopup_First_Reward(); });
    }
    template <class P = Popup_GemPass>
    void ShowPopup_GemPass() {
        Self().template ShowDirect<P>("Popup_GemPass", [](P& p) { p.ShowPopup_GemPass(); });
    }
    template <class P = Popup_Setting>
    void ShowPopup_Setting() {
        Self().template ShowDirect<P>("Popup_Setting", [](P& p) { p.ShowPopup_Setting(); });
    }
    // "SAVE" or "LOAD".
    template <class P = Popup_SaveLoad>
    void ShowPopup_SaveLoad(const std::string& saveloadType) {
        // The string is not checked here; any other value reaches the popup too.
        Self().template ShowDirect<P>("Popup_SaveLoad", [&](P& p) { p.ShowPopup_SaveLoad(saveloadType); });
    }
    // Moved onto the canvas itself as its last child, above every layer (the intro comic included).
    template <class P = Popup_Term>
    void ShowPopup_Term(Callback cb) {
        // The move needs the finished object, so it follows the show, and it is skipped when no
        // popup came back.
        if (P* p = Self().template ShowDirect<P>("Popup_Term", [&](P& t) { t.ShowPopup_Term(std::move(cb)); }))
            Self().MoveAboveLayers(p->gameObject());
    }
    template <class P = Popup_Offline>
    void ShowPopup_Offline() {
        Self().template ShowDirect<P>("Popup_Offline", [](P& p) { p.ShowPopup_Offline(); });
    }
    template <class P = Popup_Offline_Quick>
    void ShowPopup_OfflineQuick() {
        // The entry's name lacks the last underscore that the template and the popup's function
        // have, so a search for one spelling misses the other.
        Self().template ShowDirect<P>("Popup_Offline_Quick", [](P& p) { p.ShowPopup_Offline_Quick(); });
    }
    template <class P = Popup_Sevenday_Mission>
    void ShowPopup_Sevenday_Mission(int day) {
        Self().template ShowDirect<P>("Popup_Sevenday_Mission", [&](P& p) { p.ShowPopup_Sevenday_Mission(day); });
    }
    template <class P = Popup_SelectChapter>
    void ShowPopup_SelectChapter() {
        Self().template ShowDirect<P>("Popup_SelectChapter", [](P& p) { p.ShowPopup_SelectChapter(); });
    }
    template <class P = Popup_IntroCartoon>
    void ShowPopup_IntroCartoon() {
        // The one entry that names its parent layer; the others leave that choice to the manager.
        Self().template ShowDirect<P>(
            "Popup_IntroCartoon", [](P& p) { p.ShowPopup_IntroCartoon(); }, Self().parent_Top.Get());
    }

  private:
    // Valid only while Manager is the class deriving from PopupEntries<Manager>. The cast is not
    // checked at run time, so a class that names a different manager here would be treated as the
    // wrong type.
    Manager& Self() { return static_cast<Manager&>(*this); }
};
