/*
 * Freezes the battle behind a popup and fills two lists from the run's data, with a cell for each
 * ball and relic. The time scale found on opening is kept in beTime and put back by hidePopup,
 * which OnClick_Close calls directly. The volume button treats music and effects as one switch.
 * Going home asks for confirmation first, then fades out and hands over to the lobby.
 */
#include "battle/popups/Popup_Pause.h"

#include "battle/BattleTypes.h"
#include "battle/GameScene.h"
#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "battle/popups/Item_Pause_Ball.h"
#include "battle/popups/Item_Pause_Relic.h"
#include "profile/UserData.h"

namespace {

// Falls back in steps: the scroll's content, then the scroll's own object, then `fallback` when
// there is no scroll, so the list cells still get a parent.
engine::GameObject* ContentOf(engine::ScrollRect* s, engine::GameObject* fallback) {
    if (!s) return fallback;
    return s->content.Get() ? s->content.Get() : s->gameObject();
}

}  // namespace

void RegisterPopup_Pause() {
    engine::TypeRegistry::Register<Popup_Pause>("Popup_Pause")
        .Method("OnClick_Close", &Popup_Pause::OnClick_Close)
        .Method("OnClick_Home", &Popup_Pause::OnClick_Home)
        .Method("OnClick_Vol", &Popup_Pause::OnClick_Vol);
}

void Popup_Pause::ShowPopup_Pause() {
    // Has to be read before the scale is set to 0, or closing would put back 0 and leave the
    // battle frozen.
    beTime = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    UserStageData& run = UserData::Instance().StageData();
    for (const UserStageData::Ball& ball : run.GetList_Ball()) {
        if (!ball) continue;
        engine::GameObject* go =
            engine::Templates::Instantiate(pfItem_Ball, ContentOf(scroll_Ball.Get(), gameObject()));
        if (auto* item = go ? go->GetComponent<Item_Pause_Ball>() : nullptr)
            item->SetInfo(ball->GetIdx(), ball->GetLevel());
    }
    for (int relic : run.GetList_Relic()) {
        engine::GameObject* go =
            engine::Templates::Instantiate(pfItem_Relic, ContentOf(scroll_Relic.Get(), gameObject()));
        if (auto* item = go ? go->GetComponent<Item_Pause_Relic>() : nullptr) item->SetInfo(relic);
    }
    RedrawVol();
}

void Popup_Pause::RedrawVol() {
    SoundManager* sound = SoundManager::Instance();
    const bool muted = sound->IsMute_BGM() && sound->IsMute_SFX();
    if (spVol) spVol->SetSprite(GameResources::GetUISprite(muted ? "Btn_Volum_Off" : "Btn_Volum_On"));
}

void Popup_Pause::OnClick_Vol() {
    SoundManager* sound = SoundManager::Instance();
    // With just one of the two muted this gives true, so a mixed state first becomes all muted and
    // the next tap turns both on.
    const bool mute = !(sound->IsMute_BGM() && sound->IsMute_SFX());
    sound->SetMuteBGM(mute);
    sound->SetMuteSFX(mute);
    RedrawVol();
}

void Popup_Pause::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    hidePopup();
}

void Popup_Pause::OnClick_Home() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    PopupManager::Instance()->ShowPopup_Notice(
        "", LocalizationManager::Instance().GetLocal("str_pause_gohome"), [] {
            // Runs before the fade, so it cannot end a tween that the fade starts. The callbacks
            // capture nothing, so they do not need this popup to still exist.
            engine::TweenManager::KillAll();
            PopupManager::Instance()->ShowFade(true, 0, [] {
                PopupManager::Instance()->HideAllPopup();
                if (GameScene* scene = GameScene::Instance()) scene->SetLobby(true);
                PopupManager::Instance()->ShowFade(false, 1, nullptr);
            });
        });
}

void Popup_Pause::hidePopup() {
    // A second call while closing must not write beTime over a speed set since the first.
    if (isClosing()) return;
    engine::Time::SetTimeScale(beTime);
    PopupBase::hidePopup();
}

void Popup_Pause::Serialize(engine::Archive& ar) {
    engine::Field(ar, "scroll_Relic", scroll_Relic);
    engine::Field(ar, "scroll_Ball", scroll_Ball);
    engine::Field(ar, "spVol", spVol);
}
