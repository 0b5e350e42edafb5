/*
 * Checks what happens to the player's HP: damage through its filters, healing, death and revival,
 * and how the widget, texts, sounds and animations show it. Abilities are granted first and the
 * player is set up afterwards, by SetPlayerHP or InitPlayer, because the shield and the miss
 * charges are worked out at set-up. AddDmg then returns the damage that got past all filters, and
 * the recorded texts show what each filter took. The last tests cover the weapon's look and the
 * ready glow.
 */
#include "UnitFixture.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/units/PlayerUI.h"
#include "core/LocalizationManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const engine::Color kShieldColor = engine::Color::FromRGBA8(0x00, 0xAD, 0xFF);

class PlayerDamageTest : public UnitTest {
  protected:
    std::string Animation() const { return player->skeleton_Player->animationName(); }
};

// Miss charges, the reload miss, the shield and flat defence, in that order, each for the sources that pass
// through it.
TEST_F(PlayerDamageTest, DamageGoesThroughMissesShieldAndDefenceInOrder) {
    // The value reached is both what AddDmg returns and what the HP loses. The list shown holds
    // the floating texts in the order they appear.
    struct Case {
        const char* name;
        int shieldPercent, defence, missCharges;
        bool reloadMiss;
        int dmg;
        bool useShield, useDefence;
        int reached, shieldLeft;
        std::vector<std::string> shown;
    };
    // The shield is 10 percent of 100 HP, so 10. In "shield, then defence" the shield takes 10 of
    // 15, defence takes 3 of the other 5, and 2 reach the HP. Swapping the two would let defence
    // cut 15 to 12 and show a different last number only by luck of the values, so the shield's
    // text of 10 comes first. A miss ends the matter before the shield, which keeps its 10.
    const Case cases[] = {
        {"shield takes it all", 10, 0, 0, false, 10, true, true, 0, 0, {"10"}},
        {"shield breaks", 10, 0, 0, false, 15, true, true, 5, 0, {"10", "5"}},
        {"shield, then defence", 10, 3, 0, false, 15, true, true, 2, 0, {"10", "2"}},
        {"shield not asked", 10, 0, 0, false, 15, false, true, 15, 10, {"15"}},
        {"defence takes it all", 0, 5, 0, false, 5, true, true, 0, 0, {"<defence>"}},
        {"defence not asked", 0, 5, 0, false, 5, false, false, 5, 0, {"5"}},
        {"miss charge", 10, 0, 1, false, 30, true, true, 0, 10, {"MISS"}},
        {"reload miss", 10, 0, 0, true, 30, true, true, 0, 10, {"MISS"}},
        {"negative damage", 0, 0, 1, false, -8, false, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        if (c.shieldPercent) GrantAbility(101, c.shieldPercent);
        if (c.defence) GrantAbility(3, c.defence);
        if (c.missCharges) GrantAbility(114, c.missCharges);
        if (c.reloadMiss) GrantAbility(116, 1);
        // The ability alone is not enough: the miss needs the field to be reloading as well.
        field->isReload = c.reloadMiss;
        SetPlayerHP(100);
        // Texts from the set-up must not count, only those of the hit.
        texts.clear();
        int reached = player->AddDmg(c.dmg, c.useShield, c.useDefence);
        EXPECT_EQ(reached, c.reached) << c.name;
        EXPECT_EQ(player->GetHP(), 100 - c.reached) << c.name;
        EXPECT_EQ(player->GetShield(), c.shieldLeft) << c.name;
        std::vector<std::string> shown;
        // The defence text is localised, so it is swapped for a fixed mark and the table above
        // holds in any language.
        for (const auto& t : texts)
            shown.push_back(
                t.text == LocalizationManager::Instance().GetLocal("str_hit_defence") ? "<defence>" : t.text);
        EXPECT_EQ(shown, c.shown) << c.name;
        if (c.dmg < 0) {
            EXPECT_EQ(player->GetRelicMissCount(), 1) << "a negative damage is no hit at all";
        }
        // If the shield took part, its text is the first and has the shield's colour. A miss
        // leaves the shield out, so those cases are skipped.
        if (c.shieldPercent && c.useShield && !c.missCharges && !c.reloadMiss) {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front().color, kShieldColor) << c.name;
        }
        // A hit that is missed or fully absorbed makes no hit sound.
        EXPECT_EQ(CountSound("sfx_c_hit"), c.reached > 0 ? 1 : 0) << c.name;
    }
}

TEST_F(PlayerDamageTest, MissChargesTakeTheFirstHitsOfTheStageWhateverTheirSource) {
    GrantAbility(114, 2);
    SetPlayerHP(100);
    // The flags differ from call to call, yet both first hits are swallowed. The third goes
    // through in full, as there is neither shield nor defence.
    EXPECT_EQ(player->AddDmg(5, false, false), 0) << "a fire road";
    EXPECT_EQ(player->AddDmg(5, false, true), 0) << "a ball's own cost";
    EXPECT_EQ(player->AddDmg(5, true, true), 5) << "the charges are used up";
    player->InitPlayer();
    EXPECT_EQ(player->GetRelicMissCount(), 2) << "renewed at every stage";
}

TEST_F(PlayerDamageTest, ALethalHitStopsAtZeroAndKillsOnce) {
    SetPlayerHP(10);
    EXPECT_EQ(player->AddDmg(4, true, true), 4);
    EXPECT_EQ(Animation(), "Damage");
    Run(1.0f);
    EXPECT_EQ(Animation(), "Idle") << "the damage animation goes back to idle";
    // The HP is 10 - 4 = 6 by now. The return value is the full 25 and not the 6 that were left,
    // while the HP itself stops at 0.
    EXPECT_EQ(player->AddDmg(25, true, true), 25);
    EXPECT_EQ(player->GetHP(), 0);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(Animation(), "Die");
    player->AddHP(50);
    EXPECT_EQ(player->GetHP(), 0) << "no healing while dead";
}

TEST_F(PlayerDamageTest, HealingCapsAtTheMaximumAndShowsWhatWasGained) {
    struct Case {
        int hp, max, amount, hpAfter;
        std::string shown;
    };
    // The text shows the real gain: from 90 of 100 a heal of 20 adds and shows 10, and at full HP
    // it shows 0.
    for (const Case& c :
         {Case{50, 100, 20, 70, "20"}, Case{90, 100, 20, 100, "10"}, Case{100, 100, 20, 100, "0"}}) {
        Fresh();
        SetPlayerHP(c.hp, c.max);
        player->AddHP(c.amount);
        EXPECT_EQ(player->GetHP(), c.hpAfter);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_EQ(CountSound("sfx_skill_healing"), 1) << "effect and sound even at full HP";
        ASSERT_EQ(effects->list_Battle.size(), 1u);
        EXPECT_TRUE(effects->list_Battle[0]->gameObject()->activeSelf());
        EXPECT_EQ(effects->list_Battle[0]->gameObject()->parent(), player->gameObject())
            << "follows the player";
        // The effect hangs on the player only while it plays; after a second it is hidden and has
        // its old parent again.
        Run(1.0f);
        EXPECT_FALSE(effects->list_Battle[0]->gameObject()->activeSelf());
        EXPECT_EQ(effects->list_Battle[0]->gameObject()->parent(), effects->parent_BattleEff.Get())
            << "back in its pool";
    }
}

TEST_F(PlayerDamageTest, PercentHealingHealsAtLeastOne) {
    SetPlayerHP(10, 50);
    // One percent of 50 is 0.5, raised to 1. The next call heals 10 percent of the maximum, so 5
    // on top of 11; a tenth of the current HP would give less.
    player->AddHP_Percent(1);
    EXPECT_EQ(player->GetHP(), 11);
    player->AddHP_Percent(10);
    EXPECT_EQ(player->GetHP(), 16);
}

TEST_F(PlayerDamageTest, ReviveAlwaysGivesSomeHPAndRaisingTheMaximumRaisesHP) {
    SetPlayerHP(40);
    player->AddDmg(100, false, false);
    player->SetRevive(0);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(player->GetHP(), 1) << "a revive at 0 HP would be alive in name only";
    EXPECT_EQ(Animation(), "Idle");
    // Raises current and maximum HP by the same 10: 1 becomes 11 and 40 becomes 50.
    player->AddMaxHP(10);
    EXPECT_EQ(player->GetHP(), 11);
    EXPECT_EQ(player->GetMaxHP(), 50);
}

TEST_F(PlayerDamageTest, TheWidgetShowsHPShieldAndTheShotsDamage) {
    auto* root = engine::GameObject::Create("PlayerUI");
    auto* ui = root->AddComponent<PlayerUI>();
    auto image = [&](const char* name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Image>();
    };
    auto label = [&](const char* name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    };
    // The widget is wired by hand before the player gets it, since the set-up below writes to
    // these parts. Bar and text of the shield are children of one object, so hiding that hides
    // both.
    ui->spHP = image("HP", root);
    ui->lbHP = label("HPText", root);
    ui->objShield = engine::GameObject::Create("Shield", root);
    ui->spShield = image("ShieldBar", ui->objShield.Get());
    ui->lbShield = label("ShieldText", ui->objShield.Get());
    ui->lbAtkDmg = label("Atk", root);
    player->playerUI = ui;

    SetShotDamage(12);
    SetPlayerHP(60, 80);
    EXPECT_EQ(ui->lbHP->text(), "60/80");
    EXPECT_FLOAT_EQ(ui->spHP->fillAmount, 0.75f) << "set at once";
    EXPECT_FALSE(ui->objShield->activeSelf()) << "no shield this stage";
    Run(0.5f);
    EXPECT_EQ(ui->lbAtkDmg->text(), "12");
    EXPECT_EQ(ui->GetAtkDmg(), 12);

    // No shield yet, so all 20 reach the HP: 60 - 20 = 40. The text changes at once, while the bar
    // needs time to get to 40/80.
    player->AddDmg(20, true, true);
    EXPECT_EQ(ui->lbHP->text(), "40/80");
    Run(0.5f);
    EXPECT_FLOAT_EQ(ui->spHP->fillAmount, 0.5f) << "animated down";

    GrantAbility(101, 50);
    // The shield is half of the maximum of 80. Set-up also puts the HP back to the run's 60, so
    // the hit of 50 loses 40 to the shield and leaves 60 - 10 = 50.
    player->InitPlayer();
    EXPECT_TRUE(ui->objShield->activeSelf());
    EXPECT_EQ(ui->lbShield->text(), "40/40");
    player->AddDmg(50, true, false);
    EXPECT_FALSE(ui->objShield->activeSelf()) << "the shield broke";
    EXPECT_EQ(ui->lbShield->text(), "0/40");
    EXPECT_EQ(ui->lbHP->text(), "50/80") << "set-up took the run's HP again";

    player->transform().SetPosition({1, 2, 0});
    Step();
    EXPECT_EQ(ui->transform().position().x, 1.0f) << "the widget follows the player";
}

TEST_F(PlayerDamageTest, SetUpTakesTheRunsHPTheShieldAndTheWeapon) {
    GrantAbility(101, 25);
    auto weapon = std::make_shared<EquipData>();
    weapon->SetData(102, 1, 1, false);
    UserData::Instance().EquipData().SetEquip(E_EQUIP_ORDER::WEAPON, weapon, false);
    // Triggers the set-up, so the ability and the weapon have to be in place by now. The shield is
    // 25 percent of the maximum 80, not of the current 60.
    SetPlayerHP(60, 80);
    EXPECT_EQ(player->GetHP(), 60);
    EXPECT_EQ(player->GetMaxHP(), 80);
    EXPECT_EQ(player->GetShield(), 20);
    EXPECT_EQ(player->GetMaxShield(), 20);
    EXPECT_EQ(player->transform().localPosition(), (engine::Vec3{-2.5f, 0, 0}));
    EXPECT_EQ(player->skeleton_Player->AttachmentName("Weapon"), "weapon_102");
    EXPECT_EQ(player->spWeapon->sprite->name, "weapon_102") << "the attachment is drawn";

    // A weapon the skeleton has no attachment for falls back to the bare hand, and the set-up goes on.
    GrantAbility(114, 3);
    weapon->SetData(777, 1, 1, false);
    player->InitPlayer();
    EXPECT_EQ(player->skeleton_Player->AttachmentName("Weapon"), "Weapon");
    // Three charges can only come from this second set-up, which shows that it did not stop at the
    // missing attachment.
    EXPECT_EQ(player->GetRelicMissCount(), 3);
}

TEST_F(PlayerDamageTest, TheReadyGlowPopsInPulsesAndShrinksAway) {
    engine::SpriteRenderer* glow = player->spRen_ready.Get();
    EXPECT_FALSE(glow->gameObject()->activeSelf()) << "hidden at set-up";
    player->ShowReadyEff(true, true);
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    Run(0.5f);
    EXPECT_EQ(glow->transform().localScale().x, 1.2f);
    EXPECT_GT(glow->hsvBright, 1.0f);
    player->ShowReadyEff(true, true);
    // Read with no frame in between, so a pop that began again from another scale would be seen
    // here.
    EXPECT_EQ(glow->transform().localScale().x, 1.2f) << "already shown: nothing restarts";
    player->ShowReadyEff(false, true);
    // The glow shrinks first and is switched off at the end, so it is given time before the check.
    Run(0.5f);
    EXPECT_FALSE(glow->gameObject()->activeSelf());
}

}  // namespace
