/*
 * Fills the ball cards, the heal button and the skip button, then waits for one choice. Cards and
 * skip go through OnClick_Close and healing goes through OnClick_HP, but all of them end in
 * Finish, which starts the next step once. The re-draw is separate: it replaces the offered balls
 * after a rewarded ad and leaves the offer open.
 */
#include "battle/popups/Popup_Clear_Select.h"

#include <string>
#include <utility>

#include "battle/BattleTypes.h"
#include "battle/units/Player.h"
#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "battle/popups/BattlePopups.h"
#include "battle/popups/Item_Select_Ball.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

namespace {

void SetLocal(engine::GameObject* go, engine::Vec3 p) {
    if (go) go->transform().SetLocalPosition(p);
}

}  // namespace

void RegisterPopup_Clear_Select() {
    engine::TypeRegistry::Register<Popup_Clear_Select>("Popup_Clear_Select")
        .Method("OnClick_HP", &Popup_Clear_Select::OnClick_HP)
        .Method("OnClick_Close", &Popup_Clear_Select::OnClick_Close)
        .Method("OnClick_Refresh", &Popup_Clear_Select::OnClick_Refresh);
}

// Looks the ball up among the pairs of ball index and ability index. Ball 5 takes the value of
// ability 10017 while that ability is active and level 1 otherwise; ball 3 has no pair and is
// always offered at level 1.
int Popup_Clear_Select::OfferLevel(int ballIdx) {
    static constexpr std::pair<int, int> kLevelAbility[] = {
        {1, 10015}, {2, 10016}, {5, 10017}, {7, 10018}, {6, 10019}};
    for (auto [ball, ability] : kLevelAbility)
        if (ball == ballIdx && GameManager::IsAbilityActive(ability))
            return GameManager::GetAbilityValue(ability);
    return 1;
}

void Popup_Clear_Select::ShowPopup_Clear_Select() {
    SetDontBackButton(true);
    list_NewBall = TableManager::Data_Ball.GetNewBallList();
    if (engine::Text* t = lbHp.Get())
        t->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_clear_hp_value"),
                                 BattlePopups::HealPercent()));
    Player* player = BattlePopups::PlayerUnit();
    // Without a player unit, or at full health, there is nothing to heal, so the heal button and
    // its separator are hidden.
    bool canHeal = player && !player->IsFullHP();
    if (btnHP) btnHP->gameObject()->SetActive(canHeal);
    if (lbHP_or) lbHP_or->SetActive(canHeal);
    // Without the heal button the rest moves up to fill the space: the separator from -315 to -210
    // and the skip button from -405 to -350.
    SetLocal(lbClose_or.Get(), {0, canHeal ? -315.0f : -210.0f, 0});
    SetLocal(btnClose ? btnClose->gameObject() : nullptr, {0, canHeal ? -405.0f : -350.0f, 0});
    RedrawBall();
    if (engine::Button* refresh = btnRefresh.Get()) {
        engine::GameObject* go = refresh->gameObject();
        go->SetActive(true);
        // Players who removed ads see the button without its icon, with the label centred in its
        // place. This relies on the template's child order: label at 0, icon at 1.
        if (UserData::Instance().IsRemoveAds()) {
            if (engine::GameObject* icon = go->GetChild(1)) icon->SetActive(false);
            if (engine::GameObject* label = go->GetChild(0)) {
                engine::Vec3 p = label->transform().localPosition();
                label->transform().SetLocalPosition({0, p.y, p.z});
            }
        }
    }
}

void Popup_Clear_Select::RedrawBall() {
    // Stops at the shorter list: with two balls and three cards, the third card is not touched.
    for (size_t i = 0; i < list_NewBall.size() && i < list_Item.size(); ++i) {
        Item_Select_Ball* card = list_Item[i].Get();
        if (!card || !list_NewBall[i]) continue;
        int idx = list_NewBall[i]->GetIdx();
        engine::Ref<Popup_Clear_Select> self(this);
        // The card calls back once its ball is settled, and the offer then ends the same way as a
        // skip. The reference is checked because the popup may be gone by then.
        card->SetInfo(idx, OfferLevel(idx), [self] {
            if (Popup_Clear_Select* p = self.Get()) p->OnClick_Close();
        });
    }
}

void Popup_Clear_Select::OnClick_HP() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // Finish has its own check, but it would come too late here: a second tap would already have
    // healed again.
    if (finished_) return;
    BattlePopups::HealPlayer();
    Finish();
}

void Popup_Clear_Select::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    Finish();
}

void Popup_Clear_Select::Finish() {
    // A second tap in the same frame must not grant a second relic offer or road.
    if (finished_) return;
    finished_ = true;
    // Reached by every choice, so what follows the offer belongs here and not in the single
    // handlers.
    BattlePopups::ContinueAfterChoice();
    hidePopup();
}

void Popup_Clear_Select::OnClick_Refresh() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (!isRefresh || finished_) return;
    Orvel_Ads* ads = Orvel_Ads::Instance();
    if (!ads) return;
    // Raised only once the ad service is known to exist, because nothing but the ad callback below
    // lowers it again.
    PopupManager::Instance()->ShowTouchBlock(true);
    engine::Ref<Popup_Clear_Select> self(this);
    ads->ShowRewardedAd([self](Result result) {
        // Done before any early return, so touch comes back even when the ad failed or the offer
        // has closed.
        if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
        Popup_Clear_Select* p = self.Get();
        // The offer may be gone, or the re-draw already spent.
        if (!p || p->isClosing() || !p->isRefresh || result != Result::Success) return;
        p->list_NewBall = TableManager::Data_Ball.GetNewBallList();
        // Spent only on a successful ad; after a failed one the flag stays true and the player can
        // try again.
        p->isRefresh = false;
        if (p->btnRefresh) p->btnRefresh->gameObject()->SetActive(false);
        p->RedrawBall();
        Orvel_Log::LogEvent(Orvel_Log::key_ball_refresh_ads,
                            std::pair<std::string, std::string>(
                                "idx", std::to_string(UserData::Instance().StageData().GetChapter())));
    });
}

void Popup_Clear_Select::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbHp", lbHp);
    engine::Field(ar, "btnHP", btnHP);
    engine::Field(ar, "btnClose", btnClose);
    engine::Field(ar, "btnRefresh", btnRefresh);
    engine::Field(ar, "lbHP_or", lbHP_or);
    engine::Field(ar, "lbClose_or", lbClose_or);
    engine::Field(ar, "list_Item", list_Item);
}
