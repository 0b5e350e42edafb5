/*
 * Keeps a battle widget in step with the player it is bound to. SetPlayer stores the reference and
 * draws both bars, the HP and shield redraws read the player's numbers at the moment of the call,
 * and LateUpdate moves the widget onto the player. Only the position is polled, so code that
 * changes HP, shield or damage has to call the matching redraw.
 */
#include "battle/units/PlayerUI.h"

#include <string>

#include "battle/BattleTypes.h"
#include "battle/units/Player.h"
#include "core/GameUtil.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kBarTime = 0.3f;
constexpr float kCountTime = 0.3f;
constexpr float kPopScale = 1.3f;
constexpr float kPopTime = 0.15f;

// A max of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
// The result is not clamped, so a value above max comes out greater than 1.
float Ratio(int value, int max) {
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

void FillTo(engine::Image* bar, float fill, bool animated) {
    if (!bar) return;
    // Needed for the immediate case too: a tween still running would overwrite the fill set below
    // on its next step.
    engine::TweenManager::KillTarget(bar);
    if (!animated) {
        bar->SetFillAmount(fill);
        return;
    }
    engine::Tween::ToFloat(
        bar, [bar] { return bar->fillAmount; }, [bar](float f) { bar->SetFillAmount(f); }, fill, kBarTime);
}

}  // namespace

void RegisterPlayerUI() {
    engine::TypeRegistry::Register<PlayerUI>("PlayerUI");
}

void PlayerUI::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spHP", spHP);
    engine::Field(ar, "lbHP", lbHP);
    engine::Field(ar, "objShield", objShield);
    engine::Field(ar, "spShield", spShield);
    engine::Field(ar, "lbShield", lbShield);
    engine::Field(ar, "lbAtkDmg", lbAtkDmg);
    engine::Field(ar, "spAtkIcon", spAtkIcon);
}

void PlayerUI::SetPlayer(Player* p) {
    player = p;
    RedrawHP(true);
    RedrawShield(true);
}

void PlayerUI::RedrawHP(bool animated) {
    Player* p = player.Get();
    if (!p) return;
    if (lbHP) lbHP->SetText(std::to_string(p->GetHP()) + "/" + std::to_string(p->GetMaxHP()));
    FillTo(spHP.Get(), Ratio(p->GetHP(), p->GetMaxHP()), animated);
}

void PlayerUI::RedrawShield(bool animated) {
    Player* p = player.Get();
    if (!p) return;
    if (lbShield) lbShield->SetText(std::to_string(p->GetShield()) + "/" + std::to_string(p->GetMaxShield()));
    float fill = Ratio(p->GetShield(), p->GetMaxShield());
    FillTo(spShield.Get(), fill, animated);
    // Switched at once by the target fill, not by the fill the bar is still animating through.
    if (objShield) objShield->SetActive(fill > 0);
}

void PlayerUI::RedrawAtkDmg(int dmg) {
    engine::Text* label = lbAtkDmg.Get();
    // The old number is saved before it is overwritten because the count starts from it. The field
    // changes even without a label, so GetAtkDmg stays current.
    int from = atkDmg;
    atkDmg = dmg;
    if (!label) return;
    auto& tr = label->transform();
    // Both kills come before the new count and pop are started; placed after them, they could end
    // the animations just begun.
    engine::TweenManager::KillTarget(label->gameObject());
    engine::TweenManager::KillTarget(label);
    GameUtil::StartTextNumberAni(label, from, dmg, kCountTime);
    // Setting the scale outright makes a pop that interrupts another start from the same size
    // instead of growing further.
    tr.SetLocalScale({kPopScale, kPopScale, 1});
    engine::TransformTween::Scale(tr, {1, 1, 1}, kPopTime);
}

void PlayerUI::LateUpdate() {
    Player* p = player.Get();
    if (!p) return;
    engine::Vec3 at = p->transform().position();
    transform().SetPosition({at.x, at.y, at.z});
    engine::Vec3 local = transform().localPosition();
    // Must follow the world move, which sets the depth again each frame; a zero local z keeps the
    // widget in its parent's plane.
    transform().SetLocalPosition({local.x, local.y, 0});
}
