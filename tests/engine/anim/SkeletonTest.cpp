/*
 * Checks sprite-frame skeletons: frame timing, completion callbacks, slot attachments, anchors,
 * time scales and parse errors. The fixture loads kHero from memory and starts Idle looped, with a
 * listener that writes finished animation names to completed. The frame index is elapsed time
 * times fps, so the Run lengths decide which sprite is expected. A refused animation returns
 * false, logs an error and leaves the current play going.
 */
#include "AnimFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"

using namespace engine;
using nlohmann::json;

namespace {

// At these rates Idle lasts 4 / 4 = 1 s, Attack 0.3 s, Damage 0.2 s and Die 0.4 s. Idle has
// anchors for its first two frames only, and Attack has none.
const char* kHero = R"({
  "animations": {
    "Idle":   {"fps": 4, "frames": ["idle_0", "idle_1", "idle_2", "idle_3"],
               "anchors": {"Weapon": [[0.3, 0.2, -10], [0.3, 0.25, -5]]}},
    "Attack": {"fps": 10, "frames": ["attack_0", "attack_1", "attack_2"]},
    "Damage": {"fps": 10, "frames": ["damage_0", "damage_1"]},
    "Die":    {"fps": 5, "frames": ["die_0", "die_1"]}
  },
  "slots": [{"name": "Weapon", "attachment": "Weapon", "anchor": [0.1, 0.1, 0],
             "attachments": {"Weapon": "weapon_none", "weapon_3": "weapon_3_art"}}]
})";

class Skeleton : public AnimFixture {
  protected:
    Skeleton() {
        // Must come first: the component is given this path as a field and looks the data up while
        // it is being set up.
        resources["Skeletons/Hero"] = json::parse(kHero);
        hero = AddWithFields<SkeletonAnimation>(
            nullptr, "Hero", {{"skeletonData", "Skeletons/Hero"}, {"animationName", "Idle"}, {"loop", true}});
        hero->AddCompleteListener(hero, [this](const std::string& name) { completed.push_back(name); });
    }
    SkeletonAnimation* hero;
    std::vector<std::string> completed;
};

TEST_F(Skeleton, LoopsRaiseACompletionAtEveryEndWithTheName) {
    EXPECT_EQ(hero->animationName(), "Idle");
    EXPECT_EQ(hero->FrameSprite(), "idle_0");
    Run(1, 0.25);
    EXPECT_EQ(hero->FrameSprite(), "idle_1");
    Run(9, 0.25);  // 2.5 s of a 1-s loop
    // Ends are passed at 1 s and 2 s; the remaining 0.5 s gives frame 0.5 * 4 = 2.
    EXPECT_EQ(completed, (std::vector<std::string>{"Idle", "Idle"}));
    EXPECT_EQ(hero->FrameSprite(), "idle_2");
    EXPECT_TRUE(hero->IsPlaying());
}

TEST_F(Skeleton, OnceAnimationsCompleteOnceAndAListenerMayStartTheNext) {
    // The player's rule: a finished "Damage" goes back to "Idle", looped.
    hero->AddCompleteListener(hero, [this](const std::string& name) {
        // Called while the completion of Damage is being raised, so SetAnimation must work from
        // inside a listener; the new play begins at frame 0.
        if (name == "Damage") hero->SetAnimation(0, "Idle", true);
    });
    ASSERT_TRUE(hero->SetAnimation(0, "Damage", false));
    Run(1, 0.1);
    EXPECT_EQ(hero->FrameSprite(), "damage_1");
    Run(1, 0.1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Damage"}));
    EXPECT_EQ(hero->animationName(), "Idle");
    EXPECT_EQ(hero->FrameSprite(), "idle_0");
    Run(3, 0.25);
    EXPECT_EQ(hero->FrameSprite(), "idle_3");

    hero->SetAnimation(0, "Die", false);
    // Die ends at 0.4 s, and the remaining time of this one-second run must not complete it a
    // second time.
    Run(4, 0.25);
    EXPECT_EQ(completed, (std::vector<std::string>{"Damage", "Die"}));
    EXPECT_EQ(hero->FrameSprite(), "die_1");  // the last frame stays
    EXPECT_FALSE(hero->IsPlaying());
}

TEST_F(Skeleton, WeaponAttachmentFallsBackToWeaponAndLogs) {
    EXPECT_TRUE(hero->HasSlot("Weapon"));
    EXPECT_FALSE(hero->HasSlot("Shield"));
    EXPECT_TRUE(hero->SetAttachment("Weapon", "weapon_3"));
    EXPECT_EQ(hero->AttachmentSprite("Weapon"), "weapon_3_art");
    EXPECT_TRUE(errors.empty());

    // An unknown attachment returns false yet still changes the slot: it goes from weapon_3 to the
    // one named Weapon.
    EXPECT_FALSE(hero->SetAttachment("Weapon", "weapon_99"));
    EXPECT_EQ(hero->AttachmentName("Weapon"), "Weapon");
    EXPECT_EQ(hero->AttachmentSprite("Weapon"), "weapon_none");
    EXPECT_EQ(errors.size(), 1u);

    // An unknown slot has nothing to fall back on: an error is logged and the Weapon slot stays as
    // it was.
    EXPECT_FALSE(hero->SetAttachment("Shield", "Weapon"));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(hero->AttachmentName("Weapon"), "Weapon");

    hero->SetAttachment("Weapon", "weapon_3");
    hero->SetToSetupPose();
    EXPECT_EQ(hero->AttachmentName("Weapon"), "Weapon");
}

TEST_F(Skeleton, AnchorsFollowTheFrameAndTheRendererHearsOfChanges) {
    int changes = 0;
    hero->SetFrameChangedHandler([&](SkeletonAnimation&) { ++changes; });
    EXPECT_EQ(hero->SlotAnchor("Weapon"), (SkeletonData::Anchor{{0.3f, 0.2f}, -10}));
    Run(1, 0.25);
    EXPECT_EQ(hero->SlotAnchor("Weapon"), (SkeletonData::Anchor{{0.3f, 0.25f}, -5}));
    Run(1, 0.25);
    EXPECT_EQ(hero->SlotAnchor("Weapon"), (SkeletonData::Anchor{{0.3f, 0.25f}, -5}));  // the last one holds
    hero->SetAnimation(0, "Attack", false);
    EXPECT_EQ(hero->SlotAnchor("Weapon"), (SkeletonData::Anchor{{0.1f, 0.1f}, 0}));  // the slot's own
    int before = changes;
    hero->SetColor(Color::White());  // unchanged: nothing to redraw
    hero->SetColor(Color::Red());
    EXPECT_EQ(changes, before + 1);
    EXPECT_GE(before, 3);
}

TEST_F(Skeleton, FollowsScaledTimeAndItsOwnTimeScale) {
    Time::SetTimeScale(0);
    Run(4, 0.25);
    EXPECT_EQ(hero->FrameSprite(), "idle_0");
    Time::SetTimeScale(1);
    hero->SetTimeScale(2);
    // 0.25 s at double speed is 0.5 s, and 0.5 * 4 = frame 2.
    Run(1, 0.25);
    EXPECT_EQ(hero->FrameSprite(), "idle_2");
}

TEST_F(Skeleton, UnknownAnimationsAndTracksLeaveThePlayAlone) {
    EXPECT_FALSE(hero->SetAnimation(0, "Dance", true));
    EXPECT_FALSE(hero->SetAnimation(1, "Attack", false));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(hero->animationName(), "Idle");
    hero->ClearTracks();
    // Two seconds would complete Idle twice if the track were still playing.
    Run(8, 0.25);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(hero->FrameSprite(), "idle_0");
}

TEST_F(Skeleton, ListenersGoWithTheirOwner) {
    GameObject* owner = GameObject::Create("PlayerLogic");
    int calls = 0;
    hero->AddCompleteListener(owner, [&](const std::string&) { ++calls; });
    // One second is one Idle loop, so the owner's listener is called once here and not again after
    // the owner is gone, while the hero's own listener hears both ends.
    Run(4, 0.25);
    EXPECT_EQ(calls, 1);
    GameObject::Destroy(owner);
    Run(4, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed.size(), 2u);
}

TEST(SkeletonDataFormat, ErrorsNameTheSourceAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* where;
    };
    // In turn: a zero fps, a frame that is not a string, a starting attachment that is not among
    // the slot's own, and a slot name used twice.
    const Case cases[] = {
        {R"({"animations": {"Idle": {"fps": 0, "frames": []}}})", "/animations/Idle/fps"},
        {R"({"animations": {"Idle": {"fps": 4, "frames": [1]}}})", "/animations/Idle/frames"},
        {R"({"animations": {}, "slots": [{"name": "W", "attachment": "X", "attachments": ["Y"]}]})",
         "/slots/0/attachment"},
        {R"({"animations": {}, "slots": [{"name": "W"}, {"name": "W"}]})", "/slots/1/name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(json::parse(c.json), "Skeletons/Bad.json", error), nullptr) << c.json;
        EXPECT_NE(error.find("Skeletons/Bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

}  // namespace
