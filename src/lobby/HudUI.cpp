/*
 * Draws the top bar from the profile and routes clicks on its goods. InitHudUI fills the bar and
 * sets isInit, without which Update does nothing. From then on Update redraws only the energy once
 * a second, so a change in gems, gold or level needs a call to RedrawGoods or RedrawLevel. A click
 * goes to cb when one is set, otherwise to the energy popup or the shop tab.
 */
#include "lobby/HudUI.h"

#include <string>

#include "core/BigInt.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/LobbyPopups.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_ShopInfo.h"
#include "profile/UserData.h"
#include "lobby/LobbyTypes.h"

void RegisterHudUI() {
    engine::TypeRegistry::Register<HudUI>("HudUI").Method("OnClick_Goods", &HudUI::OnClick_Goods);
}

namespace {

constexpr float kGaugeTime = 0.5f;

}  // namespace

void HudUI::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spLevelGauge", spLevelGauge);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "lbEnergyTime", lbEnergyTime);
    engine::Field(ar, "lbGoods", lbGoods);
}

void HudUI::SetLobby(Lobby* owner) {
    lobby_ = owner;
    // The lobby's own bar is where reward popups fly their icons (the gem pass's copy has no lobby).
    if (owner) TopBarTarget::Install(this, this);
}

void HudUI::InitHudUI() {
    isInit = true;
    RedrawGoods();
    RedrawLevel();
}

void HudUI::RedrawGoods() {
    const UserData& user = UserData::Instance();
    // Counters are found by position, and each is optional: a list of two labels shows gems and
    // gold and skips energy.
    if (lbGoods.size() > 0 && lbGoods[0]) lbGoods[0]->SetText(std::to_string(user.GetGoods(E_GOODS::GEM)));
    if (lbGoods.size() > 1 && lbGoods[1])
        lbGoods[1]->SetText(GameUtil::ConvertNumberToShort(BigInt(user.GetGoods(E_GOODS::GOLD))));
    RedrawEnergy();
}

void HudUI::RedrawEnergy() {
    UserData& user = UserData::Instance();
    if (lbGoods.size() > 2 && lbGoods[2])
        lbGoods[2]->SetText(std::to_string(user.GetGoods(E_GOODS::ENERGY)) + " / " +
                            std::to_string(TableManager::GetDefineValueInt(Table_Define::energy_max)));
    if (engine::Text* time = lbEnergyTime.Get()) {
        // The label is visible only while the profile reports time to the next point; at zero it
        // hides, though its text is still written.
        time->gameObject()->SetActive(user.GetEnergyTimer() > 0);
        time->SetText(GameUtil::ConvertRemainTime(user.GetEnergyTimer()));
    }
}

float HudUI::GaugeRatio(int exp, int nextExp) {
    // The top level has no next need: its gauge stays full.
    if (nextExp <= 0) return 1.0f;
    // The casts keep this from being an integer division, which would give 0 for 30 of 120 instead
    // of 0.25. Experience beyond the need, such as 150 of 120, is cut to 1.
    const float r = static_cast<float>(exp) / static_cast<float>(nextExp);
    return r < 0 ? 0.0f : (r > 1 ? 1.0f : r);
}

void HudUI::RedrawLevel() {
    const UserData& user = UserData::Instance();
    if (lbLevel) lbLevel->SetText(std::to_string(user.GetLevel()));
    engine::Image* gauge = spLevelGauge.Get();
    if (!gauge) return;
    const float target = GaugeRatio(user.GetExp(), user.GetNextExp());
    // A fill above the target means the level has just risen: run up from empty.
    const float start = gauge->fillAmount > target ? 0.0f : gauge->fillAmount;
    // The tween reads the gauge's own fill, so the start value is written first. With a fill of
    // 0.8 and a target of 0.1 the gauge drops to 0 and grows to 0.1 rather than running backwards.
    gauge->SetFillAmount(start);
    // The lambdas hold a bare pointer to the gauge, so SetLink ties the tween to the object that
    // carries it.
    engine::Tween::ToFloat(
        gauge, [gauge] { return gauge->fillAmount; }, [gauge](float f) { gauge->SetFillAmount(f); }, target,
        kGaugeTime)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(gauge->gameObject());
}

engine::Vec2 HudUI::GetGoodsIconPos(E_GOODS goodsType) {
    // The enum value serves as the index into lbGoods, so the values of GEM, GOLD and ENERGY have
    // to match the order of the labels.
    const auto i = static_cast<size_t>(goodsType);
    if (goodsType != E_GOODS::GEM && goodsType != E_GOODS::GOLD && goodsType != E_GOODS::ENERGY) return {};
    if (i >= lbGoods.size() || !lbGoods[i]) return {};
    engine::GameObject* parent = lbGoods[i]->gameObject()->parent();
    // The icon is found by name beside the label. Renaming that child in the template makes this
    // method return (0, 0).
    engine::GameObject* icon = parent ? parent->FindPath("Image") : nullptr;
    if (!icon) return {};
    const engine::Vec3 p = icon->transform().position();
    return {p.x, p.y};
}

// The level label's position serves as the target for experience; without the label the result is
// (0, 0).
engine::Vec2 HudUI::GetExpIconPos() {
    if (!lbLevel) return {};
    const engine::Vec3 p = lbLevel->transform().position();
    return {p.x, p.y};
}

void HudUI::OnClick_Goods(int goodsType) {
    // The callback replaces everything below, including the click sound.
    if (cb) {
        cb(goodsType);
        return;
    }
    const auto goods = static_cast<E_GOODS>(goodsType);
    if (goods == E_GOODS::ENERGY) {
        LobbyPopups::Get().ShowPopup_BuyEnergy();
    } else if (goods == E_GOODS::GOLD || goods == E_GOODS::GEM) {
        // A bar that was never given a lobby has nowhere to go for gold or gems, and only plays
        // the sound.
        if (Lobby* lobby = lobby_.Get()) {
            if (lobby->bottomUI) lobby->bottomUI->OnClick_Menu(static_cast<int>(BottomUI::E_MENU::SHOP));
            // The focus is asked for even when the shop tab stayed locked.
            if (lobby->lobby_shop)
                lobby->lobby_shop->SetFocus(goods == E_GOODS::GOLD ? Lobby_ShopInfo::E_SHOP_FOCUS::GOLD
                                                                   : Lobby_ShopInfo::E_SHOP_FOCUS::GEM);
        }
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

void HudUI::Update() {
    if (!isInit) return;
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        timer -= 1.0f;
        RedrawEnergy();
    }
}
