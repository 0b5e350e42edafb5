/*
 * Checks that battle effects are pooled, play to their end and free themselves. An entry counts as
 * busy while its object is active; a request takes the first inactive entry and adds a new one
 * only when there is none. Most tests start an effect, advance time with Run() or Step(), and then
 * look at whether the object is still active. The bomb and floating text tests create their object
 * straight from its template instead of asking the manager. The last two tests only check that the
 * templates load.
 */
#include "UnitFixture.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/effects/Eff_Bomb.h"
#include "battle/effects/Eff_Pin_Particle.h"
#include "core/SpriteAnimation.h"
#include "battle/effects/Eff_Text.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class EffectPoolTest : public UnitTest {
  protected:
    static bool Busy(const engine::Ref<Eff_Battle>& e) { return e && e->gameObject()->activeSelf(); }
};

TEST_F(EffectPoolTest, BusyEffectsAreNeverHandedOutAndFreeOnesAreReused) {
    EffectManager* fx = EffectManager::Instance();
    ASSERT_EQ(fx, effects);
    // The last argument sets the repeats: -1 loops the meteor until it is ended, while the heals
    // pass 1 and stop after one pass.
    fx->StartBattleEff(E_BATTLE_EFF::METEOR, {0, 0}, 1, 1, -1);
    fx->StartBattleEff(E_BATTLE_EFF::HEAL, {1, 0}, 1, 1, 1);
    ASSERT_EQ(fx->list_Battle.size(), 2u) << "two requests in one frame take two entries";
    fx->StartBattleEff(E_BATTLE_EFF::HEAL, {2, 0}, 1, 1, 1);
    ASSERT_EQ(fx->list_Battle.size(), 3u) << "a third while both are busy makes a third";

    Run(1.0f);
    EXPECT_TRUE(Busy(fx->list_Battle[0])) << "a looping effect stays busy until its user ends it";
    EXPECT_FALSE(Busy(fx->list_Battle[1]));
    EXPECT_FALSE(Busy(fx->list_Battle[2]));

    // Entry 0 is still looping, so the search passes it and stops at entry 1. Once entry 0 is
    // ended, the same search stops there first.
    Eff_Battle* next = fx->GetBattleEff();
    EXPECT_EQ(next, fx->list_Battle[1].Get()) << "the first free entry";
    fx->list_Battle[0]->EndAnimation();
    EXPECT_EQ(fx->GetBattleEff(), fx->list_Battle[0].Get());
    EXPECT_EQ(fx->list_Battle.size(), 3u) << "free entries stay in the pool: pools only grow";
}

TEST_F(EffectPoolTest, AnEffectPlaysItsKindsFramesFromZeroUntilTheFirstGap) {
    struct Case {
        E_BATTLE_EFF type;
        const char* first;
        size_t frames;
    };
    // Each row holds a kind, the name of its first frame and how many frames are found before the
    // numbering breaks off.
    const Case cases[] = {{E_BATTLE_EFF::HEAL, "ef_24_0000", 6},
                          {E_BATTLE_EFF::THUNDER, "lazer_00", 6},
                          {E_BATTLE_EFF::ELECTRIC_CIRCLE, "elec_13_00", 4}};
    for (const Case& c : cases) {
        Eff_Battle* e = effects->GetBattleEff();
        e->ShowEffect(c.type, {1, 2}, 2, 1, 1);
        EXPECT_EQ(e->spAni->list_Sprite.size(), c.frames) << c.first;
        ASSERT_NE(e->spRen->sprite, nullptr);
        EXPECT_EQ(e->spRen->sprite->name, c.first);
        EXPECT_EQ(e->transform().position(), (engine::Vec3{1, 2, 0}));
        EXPECT_FLOAT_EQ(e->spAni->delay, 0.1f);
        // One pass plus a spare 0.1 s: six frames take 0.6 s, so the check comes at 0.7 s.
        Run(0.1f * static_cast<float>(c.frames) + 0.1f);
        EXPECT_FALSE(e->gameObject()->activeSelf()) << c.first << " ends after one pass";
    }
    // Number width depends on the kind: frame 1 is written as 0001 for HEAL but as 01 for
    // FIREBALL.
    EXPECT_EQ(Eff_Battle::FrameName(E_BATTLE_EFF::HEAL, 1), "ef_24_0001");
    EXPECT_EQ(Eff_Battle::FrameName(E_BATTLE_EFF::FIREBALL, 1), "fire_01");
}

// An effect with nothing to play has no last frame to end on. Without its own way out it would
// stay active and its entry could not be reused.
TEST_F(EffectPoolTest, AKindWithoutFramesEndsAtOnceInsteadOfHoldingItsEntry) {
    Eff_Battle* e = effects->GetBattleEff();
    e->ShowEffect(E_BATTLE_EFF::ELECTRIC_1, {0, 0}, 1, 1, 1);
    Step(2);
    EXPECT_FALSE(e->gameObject()->activeSelf());
}

// Guides do not end by themselves: both are still active after two seconds, and one hide call
// frees them together.
TEST_F(EffectPoolTest, MeteorGuidesLoopUntilHidden) {
    effects->StartMeteorGuideEff({0, 0}, 1.3f, 1.5f);
    effects->StartMeteorGuideEff({1, 0}, 1.3f, 1.5f);
    Run(2.0f);
    ASSERT_EQ(effects->list_MeteorGuide.size(), 2u);
    for (auto& g : effects->list_MeteorGuide) EXPECT_TRUE(g->gameObject()->activeSelf());
    effects->HideMeteorGuideEff();
    for (auto& g : effects->list_MeteorGuide) EXPECT_FALSE(g->gameObject()->activeSelf());
}

TEST_F(EffectPoolTest, APinParticleFliesFadesAndFreesItself) {
    effects->StartPinParticleEff({0, 0}, {2, 1}, 0x00FF00FF, 0.3f);
    ASSERT_EQ(effects->list_PinParticle.size(), 1u);
    Eff_Pin_Particle* p = effects->list_PinParticle[0].Get();
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // The packed colour is read as red, green, blue, alpha, but the particle starts at alpha 220,
    // not at the 255 passed in.
    EXPECT_EQ(p->spRen->color, engine::Color::FromRGBA8(0, 255, 0, 220));
    // Just past the 0.3 s flight: the particle has arrived but is not free yet, as the fade still
    // has to run.
    Run(0.35f);
    ExpectNear(p->transform().position(), {2, 1, 0});
    Run(0.3f);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    effects->StartPinParticleEff({0, 0}, {1, 1}, 0xFFFFFFFF, 0.75f);
    EXPECT_EQ(effects->list_PinParticle.size(), 1u) << "reused";
}

// The callback runs once per icon, so the count of landings must match the number of icons asked
// for.
TEST_F(EffectPoolTest, FlyingIconsLeaveOneByOneAndEachLandingIsReported) {
    EffectManager* fx = EffectManager::Instance();
    ASSERT_EQ(fx->list_ImagePool.size(), 5u) << "five icons made when the manager binds";
    int landed = 0;
    fx->StartMoveIcon(E_GOODS::GOLD, {0, 0}, {1, 5}, 5, [&] { ++landed; });
    for (auto& img : fx->list_ImagePool) {
        EXPECT_TRUE(img->gameObject()->activeSelf());
        EXPECT_EQ(img->sprite->name, "Icon_Coin");
    }
    Run(0.1f);
    // At 0.1 s the first icon is already growing while the fifth still has its starting scale of
    // 0.2, which shows that the starts are staggered.
    EXPECT_GT(fx->list_ImagePool[0]->transform().localScale().x, 0.5f) << "the first has popped";
    EXPECT_FLOAT_EQ(fx->list_ImagePool[4]->transform().localScale().x, 0.2f) << "the last waits 0.28 s";
    Run(2.0f);
    EXPECT_EQ(landed, 5);
    for (auto& img : fx->list_ImagePool) {
        EXPECT_FALSE(img->gameObject()->activeSelf());
        ExpectNear(img->transform().position(), {1, 5, 0});
    }
    // Kill returns how many tweens it stopped, so 0 means that no icon tween outlived its landing.
    EXPECT_EQ(engine::TweenManager::Kill(EffectManager::kIconTweenId), 0);

    fx->StartMoveIcon(E_GOODS::GEM, {0, 0}, {1, 1}, 0, [&] { ++landed; });
    EXPECT_EQ(fx->list_ImagePool.size(), 5u) << "a count of 0 takes nothing";

    fx->RemoveAll();
    EXPECT_TRUE(fx->list_ImagePool.empty());
    Step();
    fx->StartMoveIcon(E_GOODS::GEM, {0, 0}, {1, 1}, 1, [&] { ++landed; });
    EXPECT_EQ(fx->list_ImagePool.size(), 1u) << "after RemoveAll the next request makes a new icon";
    Run(2.0f);
    // Five from the first flight, none from the request for 0, and one from the icon made after
    // RemoveAll.
    EXPECT_EQ(landed, 6);
}

TEST_F(EffectPoolTest, ABombLandsOnceAndAHiddenBombNeverLands) {
    engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Battle/Eff_Bomb");
    ASSERT_NE(go, nullptr);
    auto* bomb = go->GetComponent<Eff_Bomb>();
    // The bomb is made by hand here, so the test has to give it the field that holds the damage
    // and the monsters.
    bomb->SetField(field);
    field->bombDmg = 7;
    Monster* m = Spawn(1, {.hp = 100});

    bomb->StartBomb({-2, 0, 0}, {-1, -0.4f, 0});
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(bomb->spRen->sprite->name, "Bomb");
    Run(1.3f);
    // 100 - 7 = 93. The same value after the explosion shows that the bomb hits once and not while
    // it is exploding.
    EXPECT_EQ(m->GetHP(), 93);
    EXPECT_EQ(CountSound("sfx_skill_bomb"), 1);
    EXPECT_EQ(bomb->spRen->transform().localRotation(), 0.0f) << "the spin stops when it lands";
    Run(1.0f);
    EXPECT_FALSE(go->activeSelf()) << "free again after the explosion";
    EXPECT_EQ(m->GetHP(), 93);

    bomb->StartBomb({-2, 0, 0}, {-1, -0.4f, 0});
    Run(0.5f);
    bomb->HideBomb();
    // Waits longer than the 1.3 s in which the first bomb landed. A late landing would take HP
    // from 93 to 86.
    Run(2.0f);
    EXPECT_EQ(m->GetHP(), 93) << "a bomb hidden in the air (the field was cleared) does not land";
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(EffectPoolTest, FloatingTextRisesFadesAndFreesItself) {
    engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Battle/Eff_Text");
    ASSERT_NE(go, nullptr);
    auto* t = go->GetComponent<Eff_Text>();
    go->SetActive(false);
    t->StartEffectDmgAni({0, 1, 0}, "MISS", engine::Color::Red());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(t->text->text(), "MISS");
    EXPECT_EQ(go->transform().localScale().x, 2.0f);
    // Taken after the start, so the rise is measured from where the text really begins.
    float y = go->transform().localPosition().y;
    Run(0.5f);
    EXPECT_GT(go->transform().localPosition().y, y);
    EXPECT_LT(t->text->color.a, 1.0f);
    EXPECT_EQ(t->text->color.r, 1.0f);
    Run(0.5f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, y + Eff_Text::kRise);

    t->StartEffect({0, 0, 0}, "3", engine::Color::White());
    // Resets the text before any time has passed. If its movement were still running, the second
    // that follows would carry y up to kRise instead of leaving it at 0.
    t->InitData();
    Run(1.0f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform().localPosition().y, 0.0f) << "reset stops it where it is";
}

// Clears the collected errors before each path, so a failure prints the first error of that
// template and not one left from before. EXPECT lets the loop go on to the remaining paths, and
// each loaded object is destroyed again.
void ExpectTemplatesLoad(std::vector<std::string>& errors, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        errors.clear();
        engine::GameObject* go = engine::Templates::Instantiate(path);
        EXPECT_NE(go, nullptr) << path << ": " << (errors.empty() ? "" : errors.front());
        if (go) engine::GameObject::Destroy(go);
    }
}

TEST_F(EffectPoolTest, TheUnitTemplatesLoad) {
    ExpectTemplatesLoad(
        errors, {"Prefabs/Battle/Monster", "Prefabs/Battle/Player", "Prefabs/Battle/Eff_Battle",
                 "Prefabs/Battle/Eff_Pin_Particle", "Prefabs/Battle/Eff_Bomb", "Prefabs/Battle/Eff_Text"});
}

TEST_F(EffectPoolTest, TheWidgetTemplatesLoad) {
    ExpectTemplatesLoad(
        errors, {"Prefabs/Battle/MonsterUI", "Prefabs/Battle/PlayerUI", "Prefabs/Battle/Eff_Battle_Goods"});
}

}  // namespace
