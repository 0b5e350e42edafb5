// The development tools exist only in development builds.
#ifdef PEG_DEV_TOOLS

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/effects/Eff_Battle.h"
#include "battle/effects/EffectManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "data/Table_Monster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InputField.h"
#include "support/GameSceneFixture.h"
#include "tools/Movie_Monster.h"
#include "tools/Movie_Scene.h"
#include "tools/frame_count.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"

namespace {

const std::string kButtons = "Canvas/Panel_Buttons/";

// Information lines while alive.
class InfoLog {
  public:
    InfoLog() {
        // The sink captures this, so the destructor has to put the previous one back before lines
        // is destroyed. Until then messages of every level stop here and only Info ones are kept.
        previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Info) lines.emplace_back(m);
        });
    }
    ~InfoLog() { engine::SetLogSink(std::move(previous_)); }
    int Count(const std::string& text) const {
        int n = 0;
        // Only whole lines equal to the text count; a line that merely contains it does not.
        for (const auto& l : lines) n += l == text;
        return n;
    }
    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};

// The showcase scene started the way `--scene Movie_Scene` starts it, driven by taps on its buttons.
class ShowcaseTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A fixed seed makes the random choices repeat from run to run, so a failure can be
        // reproduced.
        engine::Random::Seed(11);
        std::string error;
        ASSERT_TRUE(engine::Scene::Load("Movie_Scene", &error)) << error;
        Frames(2);
        engine::GameObject* o = Find("Movie_Scene");
        movie = o ? o->GetComponent<Movie_Scene>() : nullptr;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use movie
        // and these two references without checking them again.
        ASSERT_TRUE(movie && movie->skeleton_Player && movie->parent_Monster);
    }
    // The extra frame lets the scene act on the tap before the test looks at the result.
    static void Press(const std::string& button) {
        TapPath(kButtons + button);
        Frames(1);
    }
    static void Type(const std::string& fieldName, const std::string& text) {
        engine::GameObject* o = Find(kButtons + fieldName);
        ASSERT_TRUE(o);
        auto* f = o->GetComponent<engine::InputField>();
        // The field is emptied first so that the new text does not join what was there. The
        // injected newline ends the entry and must not become part of the text.
        f->SetText("");
        Tap(o);
        Frames(1);
        engine::Input::Instance().InjectText(text + "\n");
        Frames(2);
        ASSERT_EQ(f->text(), text);
    }
    // The index is typed once and stays in the field, so each press creates another monster of the
    // same kind.
    void Create(const std::string& idx, int times) {
        Type("InputField_MonIdx", idx);
        for (int i = 0; i < times; ++i) Press("Btn_CREATE");
    }
    engine::SkeletonAnimation& Skeleton() const { return *movie->skeleton_Player; }
    bool MagicOn() const { return movie->spPlayerMagic->gameObject()->activeSelf(); }
    static int ActiveEffects() {
        int n = 0;
        // Without a manager there are no effects to count, so the answer is 0 rather than a
        // failure.
        if (EffectManager* fx = EffectManager::Instance()) {
            for (auto& e : fx->list_Battle) n += e && e->gameObject()->activeSelf();
            for (auto& e : fx->list_MeteorGuide) n += e && e->gameObject()->activeSelf();
        }
        return n;
    }
    // Counts list entries whether active or not, so a number that grows between two equal casts
    // means new effects were made instead of reused.
    static size_t PooledEffects() {
        EffectManager* fx = EffectManager::Instance();
        return fx ? fx->list_Battle.size() + fx->list_MeteorGuide.size() : 0;
    }
    Movie_Scene* movie = nullptr;
};

TEST_F(ShowcaseTest, PlayerButtonsPlayAnimationsAndSwitchWeaponAndBackground) {
    EXPECT_EQ(Skeleton().animationName(), "Idle");
    EXPECT_EQ(Skeleton().AttachmentName("Weapon"), "weapon_10001") << "the showcase starts with weapon 10001";
    const std::pair<const char*, const char*> plays[] = {
        {"Btn_ATTACK", "Attack"}, {"Btn_DIE", "Die"}, {"Btn_HIT", "Damage"}, {"Btn_IDLE", "Idle"}};
    for (const auto& [button, animation] : plays) {
        Press(button);
        EXPECT_EQ(Skeleton().animationName(), animation) << button;
        EXPECT_EQ(Skeleton().AttachmentName("Weapon"), "weapon_10001") << button;
    }
    Type("InputField_Weapon", "101");
    Press("Btn_WEAPON");
    // The button only stores the choice. The attachment changes when the next animation starts,
    // hence the attack press before the second check.
    EXPECT_EQ(Skeleton().AttachmentName("Weapon"), "weapon_10001") << "the weapon shows with the next animation";
    Press("Btn_ATTACK");
    EXPECT_EQ(Skeleton().AttachmentName("Weapon"), "weapon_101");
    Type("InputField_Weapon", "sword");
    Press("Btn_WEAPON");
    Press("Btn_IDLE");
    EXPECT_EQ(movie->selectWeapon, 0) << "not a number reads as 0";
    EXPECT_EQ(Skeleton().AttachmentName("Weapon"), "Weapon");

    const engine::Sprite* first = movie->spBG->sprite;
    ASSERT_EQ(movie->list_BG.size(), 5u);
    Press("Btn_BG");
    EXPECT_EQ(movie->spBG->sprite, movie->list_BG[1]);
    // One press is already done, and the loop adds four more. Five presses over five backgrounds
    // wrap round to the first.
    for (size_t i = 1; i < movie->list_BG.size(); ++i) Press("Btn_BG");
    EXPECT_EQ(movie->spBG->sprite, first) << "as many presses as backgrounds come back to the first";
}

TEST_F(ShowcaseTest, MonstersArePlacedApartInDepthOrderUntilNoRoomIsLeft) {
    Create("101", 4);  // ground
    Create("107", 3);  // sky
    ASSERT_EQ(movie->listMonster.size(), 7u);
    for (auto& ref : movie->listMonster) {
        Movie_Monster* m = ref.Get();
        ASSERT_TRUE(m && m->info);
        const engine::Vec3 p = m->transform().localPosition();
        const bool ground = m->info->GetPosType() == 1;
        EXPECT_GE(p.x, 0.5f);
        EXPECT_LE(p.x, 4.5f);
        // Ground monsters stand between -0.7 and 0.7, flyers between 1.6 and 3.0. The extra 0.0001
        // allows for float rounding at the edges.
        EXPECT_NEAR(p.y, ground ? 0.0f : 2.3f, 0.7001f);
        // Truncation goes toward zero: a height of 0.456 gives -45.6 and so -45, while -0.456
        // gives 45 and is drawn in front.
        EXPECT_EQ(m->spRen->sortingOrder(), static_cast<int>(std::trunc(p.y * -100.0f)))
            << "lower monsters sort in front, by hundredths of a unit";
        EXPECT_EQ(m->spRen->sprite, engine::SpriteLibrary::Get(m->info->GetImg()));
        EXPECT_EQ(m->spShadow->gameObject()->activeSelf(), ground) << "only ground monsters cast a shadow";
    }
    Press("Btn_MonDIE");
    for (auto& ref : movie->listMonster) {
        EXPECT_FALSE(ref->spRen->gameObject()->activeSelf());
        EXPECT_TRUE(ref->spGhost->gameObject()->activeSelf());
        EXPECT_FALSE(ref->spShadow->gameObject()->activeSelf());
    }
    Press("Btn_MonIDLE");
    for (auto& ref : movie->listMonster) EXPECT_TRUE(ref->spRen->gameObject()->activeSelf());

    Create("99999", 1);
    EXPECT_EQ(movie->listMonster.size(), 7u) << "an index the table lacks places nothing";

    InfoLog log;
    size_t before = 0;
    // The limit of 200 ends the loop even if the message never comes. The size is taken before
    // every attempt, so after the refused one it holds the count that must remain.
    for (int i = 0; i < 200 && log.Count("자리 부족") == 0; ++i) {
        before = movie->listMonster.size();
        movie->CreateMonster(101);
    }
    ASSERT_EQ(log.Count("자리 부족"), 1) << "the ground lane fills up";
    EXPECT_EQ(movie->listMonster.size(), before) << "a monster with no room leaves the list";
    // The refused monster leaves the list at once, but its object stays under the parent until a
    // frame has passed.
    Frames(1);
    EXPECT_EQ(static_cast<size_t>(movie->parent_Monster->childCount()), before) << "and is destroyed";
    // Ground monsters keep apart (flyers are tested against their lane before they are raised).
    std::vector<engine::Vec3> ground;
    for (auto& ref : movie->listMonster)
        if (ref->info->GetPosType() == 1) ground.push_back(ref->transform().localPosition());
    // Starting j at i + 1 compares each pair once and never a monster with itself.
    for (size_t i = 0; i < ground.size(); ++i)
        for (size_t j = i + 1; j < ground.size(); ++j)
            EXPECT_GE(std::hypot(ground[i].x - ground[j].x, ground[i].y - ground[j].y), 0.5f);
}

TEST_F(ShowcaseTest, EachSpellRunsToItsEndAndLeavesNothingBehind) {
    Create("101", 3);
    Create("107", 1);
    const std::pair<const char*, const char*> spells[] = {{"Btn_METEOR", "StartMeteorAni"},
                                                          {"Btn_LIGHTNING", "StartThunderAttack"},
                                                          {"Btn_BLIZZARD", "StartBlizzardAttack"}};
    for (const auto& spell : spells) {
        const char* button = spell.first;
        const char* routine = spell.second;
        SCOPED_TRACE(button);
        size_t pooled = 0;
        // The first cast may fill the pools. The second must find everything it needs there, so
        // the pool size noted after round 0 has to hold.
        for (int round = 0; round < 2; ++round) {
            Press(button);
            EXPECT_TRUE(MagicOn()) << "the spell sign shows while the spell runs";
            EXPECT_EQ(Skeleton().animationName(), "Attack");
            // The frame limit, about ten seconds at 60 frames per second, turns a spell that never
            // ends into a failure instead of a hang.
            EXPECT_TRUE(FramesUntil([&] { return !movie->IsRunning(routine); }, 600)) << "the spell ends";
            EXPECT_FALSE(MagicOn());
            Frames(90);  // the last effects play out
            EXPECT_EQ(ActiveEffects(), 0) << "every effect went back to its pool";
            // Leftover tweens or a background that is not back to white would carry over into the
            // next spell.
            EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
            EXPECT_EQ(movie->spBG->color, engine::Color::White());
            if (round == 0) pooled = PooledEffects();
        }
        EXPECT_EQ(PooledEffects(), pooled) << "a second cast reuses the pooled effects";
        EXPECT_EQ(movie->field->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    }
    EXPECT_EQ(movie->listMonster.size(), 4u);
}

TEST_F(ShowcaseTest, InitClearsTheStageWhileARunningBlizzardGoesOn) {
    Create("101", 3);
    Press("Btn_METEOR");
    Press("Btn_BLIZZARD");
    // Twenty frames let both spells get under way, so INIT interrupts them in the middle.
    Frames(20);
    Press("Btn_INIT");
    EXPECT_TRUE(movie->listMonster.empty());
    Frames(1);
    EXPECT_EQ(movie->parent_Monster->childCount(), 0);
    EXPECT_EQ(Skeleton().animationName(), "Idle");
    EXPECT_EQ(movie->selectWeapon, Movie_Scene::kDefaultWeapon);
    EXPECT_FALSE(MagicOn());
    // The two routines are checked by name because INIT treats them differently: one is cut off,
    // the other must reach its own end below.
    EXPECT_FALSE(movie->IsRunning("StartMeteorAni")) << "INIT stops the meteor";
    EXPECT_TRUE(movie->IsRunning("StartBlizzardAttack")) << "and lets the blizzard go on";
    const size_t pooled = PooledEffects();
    Frames(20);
    // The pool size now plus the active effects must exceed the old pool size, so this passes when
    // the pool has grown or when some effect is still showing.
    EXPECT_GT(PooledEffects() + static_cast<size_t>(ActiveEffects()), pooled) << "its drops still fall";
    EXPECT_TRUE(FramesUntil([&] { return !movie->IsRunning("StartBlizzardAttack"); }, 300));
    Frames(90);
    EXPECT_EQ(ActiveEffects(), 0) << "the stopped meteor's markers are gone too";
}

TEST_F(ShowcaseTest, FrameTimeOverlayReadsRealTimeEvenWhenPaused) {
    engine::GameObject* o = Find("frame_count");
    ASSERT_TRUE(o && o->activeInHierarchy()) << "a development build shows its debug objects";
    frame_count* overlay = o->GetComponent<frame_count>();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // Game time stands still at scale 0, so the overlay can only reach 1/60 of a second by
    // measuring unscaled time.
    engine::Time::SetTimeScale(0);
    Frames(240);
    EXPECT_NEAR(overlay->deltaTime, 1.0f / 60.0f, 1e-4f);
    // 1/60 of a second is 16.67 ms, shown with one decimal as 16.7.
    EXPECT_EQ(overlay->Label(), "16.7 ms (60 fps)");
    overlay->deltaTime = 0;
    EXPECT_EQ(overlay->Label(), "0.0 ms (0 fps)") << "no division by a zero time";
    engine::Time::SetTimeScale(1);
}

TEST_F(ShowcaseTest, AbilitiesAnswerOffOutsideTheGameScene) {
    UserData::Instance().StageData().AddRelic(101);  // a relic that makes ability 2 active
    UserData::Instance().SkillData().SetSkillData_1(2, 3, false);
    // The profile already holds the relic and the skill, so only the active scene can be what
    // turns these answers off.
    EXPECT_FALSE(GameManager::IsAbilityActive(2));
    EXPECT_EQ(GameManager::GetAbilityValue(2), 0);
    EXPECT_FALSE(GameManager::IsRelic(101));
    EXPECT_FALSE(GameManager::IsSkill(2));
    // Renaming the active scene is enough to switch the answers on. The check goes by scene name,
    // and no other scene is loaded here.
    engine::Scene::Active().SetName("GameScene");
    EXPECT_TRUE(GameManager::IsAbilityActive(2)) << "the same profile in the game scene";
    EXPECT_TRUE(GameManager::IsSkill(2));
}

}  // namespace

#endif
