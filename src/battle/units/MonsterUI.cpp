/*
 * Draws one monster's HP, countdowns and debuff badges from values it reads off that monster.
 * SetMonster binds the monster, draws everything once and sets the widget's height; later redraws
 * pull fresh values through the same reference and do nothing when it yields null. After that,
 * LateUpdate moves the widget sideways only.
 */
#include "battle/units/MonsterUI.h"

#include <string>

#include "battle/BattleTypes.h"
#include "battle/units/Monster.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kAboveHead = 0.1f;
}  // namespace

void RegisterMonsterUI() {
    engine::TypeRegistry::Register<MonsterUI>("MonsterUI");
}

void MonsterUI::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spHP", spHP);
    engine::Field(ar, "lbHP", lbHP);
    engine::Field(ar, "lbPosOrder", lbPosOrder);
    engine::Field(ar, "lbAtkTurn", lbAtkTurn);
    engine::Field(ar, "list_DebuffText", list_DebuffText);
}

Monster* MonsterUI::GetMonster() const {
    return mon.Get();
}

// Passing null unbinds the widget: its labels keep their last text, and later redraws return
// early.
void MonsterUI::SetMonster(Monster* monster) {
    mon = monster;
    if (!monster) return;
    RedrawHP();
    // Despite its name, this label shows the move countdown, not the slot number.
    if (lbPosOrder) lbPosOrder->SetText(std::to_string(monster->GetMoveTurn()));
    if (lbAtkTurn) lbAtkTurn->SetText(std::to_string(monster->GetAtkTurn()));
    Redraw_Debuff();
    engine::Vec3 at = monster->transform().position();
    float height = monster->spUnit ? monster->spUnit->bounds().height : 0;
    transform().SetPosition({at.x, at.y + kAboveHead + height, 0});
}

void MonsterUI::RedrawHP() {
    Monster* m = mon.Get();
    if (!m) return;
    if (lbHP) lbHP->SetText(std::to_string(m->GetHP()));
    // The casts keep the fraction: 30 of 120 HP fills 0.25, where integer division would give 0.
    if (spHP)
        spHP->SetFillAmount(
            m->GetMaxHP() > 0 ? static_cast<float>(m->GetHP()) / static_cast<float>(m->GetMaxHP()) : 0.0f);
}

void MonsterUI::RedrawAll() {
    RedrawHP();
}

void MonsterUI::Redraw_Debuff() {
    Monster* m = mon.Get();
    if (!m) return;
    // The index doubles as the E_MON_DEBUFF value, so the labels must be wired in that enum's
    // order.
    for (size_t i = 0; i < list_DebuffText.size() && i < static_cast<size_t>(Monster::kDebuffCount); ++i) {
        engine::Text* label = list_DebuffText[i].Get();
        if (!label) continue;
        int count = m->GetDebuff(static_cast<E_MON_DEBUFF>(i));
        if (engine::GameObject* badge = label->gameObject()->parent()) badge->SetActive(count > 0);
        label->SetText(std::to_string(count));
    }
}

void MonsterUI::LateUpdate() {
    Monster* m = mon.Get();
    if (!m) return;
    const float x = m->transform().position().x;
    engine::Vec3 own = transform().position();
    // Setting an unchanged position would still mark the whole widget moved.
    if (own.x != x) transform().SetPosition({x, own.y, own.z});
}
