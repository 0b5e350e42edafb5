#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class Popup_Toast;
class Popup_Notice;

// The popups other subsystems build. Their entries below are templates over the popup's class, so this
// header needs only the names: include the popup's own header where you call its entry.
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
class IdxLevelData;
class Item_Equip;

// Owns the popup canvas "Canvas_Popup": the open popups (oldest first), a first-in-first-out queue of
// deferred shows, the back key, and the canvas's fixed children (input blocker, toast, loading and splash
// covers, full-screen fade). Every popup is opened through one ShowPopup_ entry; a popup's template is
// "Prefabs/Popup/" + its name, and at most one popup of each name is open at a time.
//
// A missing template is logged and its entry does nothing: nothing is listed and nothing is queued, so the
// queue never waits for a popup that does not exist.
class PopupManager : public engine::Component {
  public:
    using Callback = std::function<void()>;

    // The manager, attached to "Canvas_Popup" on first use. A scene without that canvas gets one from the
    // template "Prefabs/UI/Canvas_Popup"; null only when that fails too.
    static PopupManager* Instance();
    // The manager if it is attached, without attaching it.
    static PopupManager* GetInstanceOrigin() { return _instance.Get(); }

    engine::Ref<engine::GameObject> parent_Middle;
    engine::Ref<engine::GameObject> parent_Front;
    engine::Ref<engine::GameObject> parent_Top;
    engine::Ref<engine::GameObject> parent_Eff;
    engine::Ref<engine::GameObject> objTouchBlock;
    engine::Ref<Popup_Toast> popup_toast;
    engine::Ref<engine::GameObject> popup_Loading;
    engine::Ref<engine::GameObject> popup_Splash;
    engine::Ref<engine::Image> spFade;

    // --- Framework -----------------------------------------------------------------------------------

    // The listed popup of that name, or a new one from its template under `parent` (`parent_Front` when
    // null). A listed popup is moved to the end of the list, neither re-activated nor re-ordered among its
    // siblings. Null when the template is missing or its root has no T.
    template <class T>
    T* CreatePopup(const std::string& popupName, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = CreatePopupObject(popupName, parent);
        if (!go) return nullptr;
        T* popup = go->GetComponent<T>();
        if (!popup) engine::LogError("popup '" + popupName + "' lacks the component its entry expects");
        return popup;
    }
    // The first listed popup of that name (closing ones excluded).
    PopupBase* FindPopup(const std::string& popupName) const;
    // The first listed popup with a component T, as that component.
    template <class T>
    T* FindPopup() const {
        for (const auto& ref : popup)
            if (PopupBase* p = ref.Get(); p && !p->isClosing())
                if (T* t = p->gameObject()->GetComponent<T>()) return t;
        return nullptr;
    }
    // Drops a popup from the open list; nothing else.
    void HidePopup(PopupBase* closed);
    // The open popups, oldest first.
    std::vector<PopupBase*> OpenPopups() const;

    // Appends a deferred show and runs it at once when the queue is idle.
    void AddPopupQueue(Callback show);
    // Runs the next deferred show, or marks the queue idle.
    void StartPopupQueue();
    bool IsQueueBusy() const { return isQueuePopup; }
    size_t QueuedCount() const { return popupQueue.size(); }

    void SetBackButton(bool enabled) { isBackButton = enabled; }
    bool GetBackButton() const { return isBackButton; }
    // The back key. Does nothing while it is switched off, while the touch block or the loading cover is up
    // (a request is pending), or when the popup in front is back-locked. Otherwise it closes the newest
    // active popup (the newest listed one when none is active); with none open it offers pause in battle
    // and quitting in the lobby.
    void OnClick_BackButton();
    // How the back key tells battle from lobby: a battle is on while `lobby` is inactive, and `showPause`
    // opens the pause popup then. Unset, the back key with no popup open always offers to quit.
    void SetBattleHooks(engine::GameObject* lobby, Callback showPause);

    // Closes every open popup but `ignore` and empties the queue. A popup that refuses the close is closed
    // by force, so the list always ends empty (or holding `ignore` alone).
    void HideAllPopup(PopupBase* ignore = nullptr);

    // Shows the toast with a finished text, in front of every popup.
    void ShowPopup_Toast(const std::string& text);
    void ShowPopup_Loading(bool show);
    void ShowPopup_Splash(bool show);
    void ShowTouchBlock(bool show);
    // Fades the full-screen image in to black (the callback runs when it is opaque) or out from black (the
    // image is hidden, then the callback runs), 0.4 s after `delay` seconds, on unscaled time.
    void ShowFade(bool fadeIn, float delay, Callback endCB = nullptr);

    // --- Entry kinds -----------------------------------------------------------------------------------

    // Direct: create (or reuse) and show at once.
    template <class T, class Show>
    T* ShowDirect(const std::string& popupName, Show&& show, engine::GameObject* parent = nullptr) {
        T* p = CreatePopup<T>(popupName, parent);
        if (p) show(*p);
        return p;
    }
    // Single: nothing when a popup of that class is open.
    template <class T, class Show>
    T* ShowSingle(const std::string& popupName, Show&& show) {
        if (FindPopup<T>()) return nullptr;
        return ShowDirect<T>(popupName, std::forward<Show>(show));
    }
    // Toggle: closes the open popup of that class, else shows a new one.
    template <class T, class Show>
    T* ShowToggle(const std::string& popupName, Show&& show) {
        if (T* open = FindPopup<T>()) {
            open->hidePopup();
            return nullptr;
        }
        return ShowDirect<T>(popupName, std::forward<Show>(show));
    }
    // Queued: the popup is created at once and waits hidden in the list until its turn, when it is
    // activated and shown. While a popup of the same name is still open, the show waits for its turn and
    // only then creates its own popup, so each queued show has one popup and one close. False (and nothing
    // queued) when the template is missing.
    template <class T>
    bool ShowQueued(const std::string& popupName, std::function<void(T&)> show,
                    engine::GameObject* parent = nullptr) {
        return QueueShow(popupName, parent, [show = std::move(show)](engine::GameObject& go) {
            T* t = go.GetComponent<T>();
            if (t) show(*t);
            return t != nullptr;
        });
    }

    // --- Entries -------------------------------------------------------------------------------------

    // Toggle: closes an open notice and shows nothing new. An empty title shows the text of "str_notice".
    // With `backIsNo` the back key answers the notice with "no" (its no callback runs) instead of closing it
    // silently: for questions whose silent dismissal would leave state behind.
    void ShowPopup_Notice(const std::string& title, const std::string& desc, Callback yesCB = nullptr,
                          Callback noCB = nullptr, bool backIsNo = false);
    // Creation only: the content is in the template.
    void ShowPopup_DeBuff_Info();

    template <class P = Popup_Pause>
    void ShowPopup_Pause() {
        ShowSingle<P>("Popup_Pause", [](P& p) { p.ShowPopup_Pause(); });
    }
    // Development builds only.
    template <class P = Popup_Cheat>
    void ShowPopup_Cheat() {
#ifdef PEG_DEV_TOOLS
        ShowToggle<P>("Popup_Cheat", [](P& p) { p.ShowPopup_Cheat(); });
#endif
    }
    template <class P = Popup_Clear>
    void ShowPopup_Clear() {
        ShowDirect<P>("Popup_Clear", [](P& p) { p.ShowPopup_Clear(); });
    }
    template <class P = Popup_Clear_Select>
    void ShowPopup_Clear_Select() {
        ShowDirect<P>("Popup_Clear_Select", [](P& p) { p.ShowPopup_Clear_Select(); });
    }
    template <class P = Popup_Clear_Upgrade>
    void ShowPopup_Clear_Upgrade() {
        ShowDirect<P>("Popup_Clear_Upgrade", [](P& p) { p.ShowPopup_Clear_Upgrade(); });
    }
    template <class P = Popup_Clear_Relic>
    void ShowPopup_Clear_Relic(Callback closeCB) {
        ShowDirect<P>("Popup_Clear_Relic", [&](P& p) { p.ShowPopup_Clear_Relic(std::move(closeCB)); });
    }
    template <class P = Popup_Clear_UpgradeList>
    void ShowPopup_Clear_UpgradeList(Callback cb) {
        ShowDirect<P>("Popup_Clear_UpgradeList", [&](P& p) {
            p.cb = std::move(cb);
            p.CreateList();
        });
    }
    template <class P = Popup_Clear_UpgradeBall, class Data = IdxLevelData>
    void ShowPopup_Clear_UpgradeBall(const Data& data, Callback cb) {
        ShowDirect<P>("Popup_Clear_UpgradeBall",
                      [&](P& p) { p.ShowPopup_Clear_UpgradeBall(data, std::move(cb)); });
    }
    template <class P = Popup_BallInfo>
    void ShowPopup_BallInfo(int idx, int level, bool addBall, Callback addCB) {
        ShowDirect<P>("Popup_BallInfo",
                      [&](P& p) { p.ShowPopup_BallInfo(idx, level, addBall, std::move(addCB)); });
    }
    template <class P = Popup_RelicInfo>
    void ShowPopup_RelicInfo(int idx, bool addRelic, Callback addCB) {
        ShowDirect<P>("Popup_RelicInfo",
                      [&](P& p) { p.ShowPopup_RelicInfo(idx, addRelic, std::move(addCB)); });
    }
    template <class P = Popup_Revive>
    void ShowPopup_Revive(Callback reviveCB) {
        ShowDirect<P>("Popup_Revive", [&](P& p) { p.ShowPopup_Revive(std::move(reviveCB)); });
    }
    template <class P = Popup_Failed>
    void ShowPopup_Failed() {
        ShowSingle<P>("Popup_Failed", [](P& p) { p.ShowPopup_Failed(); });
    }
    template <class P = Popup_SpeedAds>
    void ShowPopup_SpeedAds(bool isFree) {
        ShowDirect<P>("Popup_SpeedAds", [&](P& p) { p.ShowPopup_SpeedAds(isFree); });
    }
    template <class P = Popup_Tuto_Pininfo>
    void ShowPopup_Tuto_Pininfo() {
        ShowDirect<P>("Popup_Tuto_Pininfo", [](P& p) { p.ShowPopup_Tuto_Pininfo(); });
    }
    template <class P = Popup_Tutorial>
    void ShowPopup_Tutorial(typename P::E_TUTORIAL tuto) {
        ShowDirect<P>("Popup_Tutorial", [&](P& p) { p.ShowPopup_Tutorial(tuto); });
    }
    template <class P = Popup_Unlock>
    void ShowPopup_Unlock(typename P::E_UNLOCK type) {
        ShowQueued<P>("Popup_Unlock", [type](P& p) { p.ShowPopup_Unlock(type); });
    }
    template <class P = Popup_Unlock_Chapter>
    void ShowPopup_Unlock_Chapter(int unlockChapter) {
        ShowQueued<P>("Popup_Unlock_Chapter",
                      [unlockChapter](P& p) { p.ShowPopup_Unlock_Chapter(unlockChapter); });
    }
    // Further levels go into the level-up popup already open or waiting, as pages.
    template <class P = Popup_LevelUp>
    void ShowPopup_LevelUp(int level, const RewardDatas& datas) {
        if (P* open = FindPopup<P>()) {
            open->AddRewardDatas(level, datas);
            return;
        }
        ShowQueued<P>("Popup_LevelUp", [level, datas](P& p) { p.ShowPopup_LevelUp(level, datas); });
    }
    template <class P = Popup_Reward>
    void ShowPopup_Reward(int type, int idx, int value, int grade) {
        ShowPopup_Reward<P>(std::vector<RewardData>{RewardData(type, idx, BigInt(value), grade)});
    }
    template <class P = Popup_Reward>
    void ShowPopup_Reward(const std::vector<RewardData>& list) {
        ShowQueued<P>("Popup_Reward", [list](P& p) { p.ShowPopup_Reward(list); });
    }
    template <class P = Popup_Reward>
    void ShowPopup_Reward(const RewardDatas& datas) {
        ShowQueued<P>("Popup_Reward", [datas](P& p) { p.ShowPopup_Reward(datas); });
    }
    template <class P = Popup_Review>
    void ShowPopup_Review() {
        ShowQueued<P>("Popup_Review", [](P& p) { p.ShowPopup_Review(); });
    }
    // A preview of an item the player does not own.
    template <class P = Popup_EquipInfo>
    void ShowPopup_EquipInfo(int equipIdx, int equipGrade, int level) {
        ShowDirect<P>("Popup_EquipInfo", [&](P& p) { p.ShowPopup_EquipInfo(equipIdx, equipGrade, level); });
    }
    // An owned item, from its inventory cell.
    template <class P = Popup_EquipInfo>
    void ShowPopup_EquipInfo(Item_Equip* data) {
        ShowDirect<P>("Popup_EquipInfo", [&](P& p) { p.ShowPopup_EquipInfo(data); });
    }
    template <class P = Popup_EquipDowngrade>
    void ShowPopup_EquipDowngrade(Item_Equip* equip) {
        ShowDirect<P>("Popup_EquipDowngrade", [&](P& p) { p.ShowPopup_EquipDowngrade(equip); });
    }
    template <class P = Popup_EquipMerge>
    void ShowPopup_EquipMerge() {
        ShowDirect<P>("Popup_EquipMerge", [](P& p) { p.ShowPopup_EquipMerge(); });
    }
    template <class P = Popup_Equip_AllMerge>
    void ShowPopup_Equip_AllMerge(const std::vector<Item_Equip*>& datas) {
        ShowDirect<P>("Popup_Equip_AllMerge", [&](P& p) { p.ShowPopup_Equip_AllMerge(datas); });
    }
    template <class P = Popup_BoxOpen>
    void ShowPopup_BoxOpen(int boxIdx, const std::vector<RewardData>& datas) {
        ShowDirect<P>("Popup_BoxOpen", [&](P& p) { p.ShowPopup_BoxOpen(boxIdx, datas); });
    }
    template <class P = Popup_BuyEnergy>
    void ShowPopup_BuyEnergy() {
        ShowDirect<P>("Popup_BuyEnergy", [](P& p) { p.ShowPopup_BuyEnergy(); });
    }
    template <class P = Popup_BuyItem>
    void ShowPopup_BuyItem(const RewardData& data, int pType, int pValue, Callback buyCB) {
        ShowDirect<P>("Popup_BuyItem",
                      [&](P& p) { p.ShowPopup_BuyItem(data, pType, pValue, std::move(buyCB)); });
    }
    template <class P = Popup_BuyEquip>
    void ShowPopup_BuyEquip(const RewardData& data, int pType, int pValue, Callback buyCB) {
        ShowDirect<P>("Popup_BuyEquip",
                      [&](P& p) { p.ShowPopup_BuyEquip(data, pType, pValue, std::move(buyCB)); });
    }
    template <class P = Popup_RatioInfo>
    void ShowPopup_RatioInfo(int boxIdx) {
        ShowDirect<P>("Popup_RatioInfo", [&](P& p) { p.ShowPopup_RatioInfo(boxIdx); });
    }
    template <class P = Popup_First_Reward>
    void ShowPopup_First_Reward() {
        ShowDirect<P>("Popup_First_Reward", [](P& p) { p.ShowPopup_First_Reward(); });
    }
    template <class P = Popup_GemPass>
    void ShowPopup_GemPass() {
        ShowDirect<P>("Popup_GemPass", [](P& p) { p.ShowPopup_GemPass(); });
    }
    template <class P = Popup_Setting>
    void ShowPopup_Setting() {
        ShowDirect<P>("Popup_Setting", [](P& p) { p.ShowPopup_Setting(); });
    }
    // "SAVE" or "LOAD".
    template <class P = Popup_SaveLoad>
    void ShowPopup_SaveLoad(const std::string& saveloadType) {
        ShowDirect<P>("Popup_SaveLoad", [&](P& p) { p.ShowPopup_SaveLoad(saveloadType); });
    }
    // Moved onto the canvas itself as its last child, above every layer (the intro comic included).
    template <class P = Popup_Term>
    void ShowPopup_Term(Callback cb) {
        if (P* p = ShowDirect<P>("Popup_Term", [&](P& t) { t.ShowPopup_Term(std::move(cb)); }))
            MoveAboveLayers(p->gameObject());
    }
    template <class P = Popup_Offline>
    void ShowPopup_Offline() {
        ShowDirect<P>("Popup_Offline", [](P& p) { p.ShowPopup_Offline(); });
    }
    template <class P = Popup_Offline_Quick>
    void ShowPopup_OfflineQuick() {
        ShowDirect<P>("Popup_Offline_Quick", [](P& p) { p.ShowPopup_Offline_Quick(); });
    }
    template <class P = Popup_Sevenday_Mission>
    void ShowPopup_Sevenday_Mission(int day) {
        ShowDirect<P>("Popup_Sevenday_Mission", [&](P& p) { p.ShowPopup_Sevenday_Mission(day); });
    }
    template <class P = Popup_SelectChapter>
    void ShowPopup_SelectChapter() {
        ShowDirect<P>("Popup_SelectChapter", [](P& p) { p.ShowPopup_SelectChapter(); });
    }
    template <class P = Popup_IntroCartoon>
    void ShowPopup_IntroCartoon() {
        ShowDirect<P>(
            "Popup_IntroCartoon", [](P& p) { p.ShowPopup_IntroCartoon(); }, parent_Top.Get());
    }

    void OnDestroy() override;

  private:
    static inline engine::Ref<PopupManager> _instance;

    void Bind(engine::GameObject* canvas);
    engine::GameObject* CreatePopupObject(const std::string& popupName, engine::GameObject* parent);
    bool QueueShow(const std::string& popupName, engine::GameObject* parent,
                   std::function<bool(engine::GameObject&)> show);
    void MoveAboveLayers(engine::GameObject* popupObject);
    void Prune();

    std::vector<engine::Ref<PopupBase>> popup;
    std::deque<Callback> popupQueue;
    bool isQueuePopup = false;
    bool isBackButton = true;
    engine::Ref<engine::GameObject> lobby_;
    Callback showPause_;
};
