/*
 * Starts number labels and skeleton animations through GameUtil, steps the engine a known number
 * of frames and compares what is then shown. A frame is a sixtieth of a second, so Step(30) is
 * half a second. Names of completed animations collect in the fixture's list, which outlives a
 * single skeleton, so the tests that go through several skeletons empty it before each case.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/GameUtil.h"
#include "core/LogCapture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class GameUtilAnimation : public testing_support::EngineTest {
  protected:
    static engine::Text* Label() { return GameObject::Create("Label")->AddComponent<engine::Text>(); }
    // std::stoi throws on text without a leading number and stops at the first non-digit, so
    // "1,000" would read as 1; the label has to show plain digits.
    static int Shown(const engine::Text* label) { return std::stoi(label->text()); }

    // A character with the player's four animations, and optionally the weapon slot.
    engine::SkeletonAnimation* Character(bool withWeapon) {
        // nlohmann turns a brace list of string-first pairs into an object and other lists into
        // arrays. Frames divided by fps give the lengths that the step counts below rely on: Idle
        // 2/4 = 0.5 s, Attack 3/10 = 0.3 s, Damage 2/10 = 0.2 s.
        nlohmann::json json = {{"animations",
                                {{"Idle", {{"fps", 4}, {"frames", {"idle_0", "idle_1"}}}},
                                 {"Attack", {{"fps", 10}, {"frames", {"attack_0", "attack_1", "attack_2"}}}},
                                 {"Damage", {{"fps", 10}, {"frames", {"damage_0", "damage_1"}}}},
                                 {"Die", {{"fps", 10}, {"frames", {"die_0"}}}}}}};
        if (withWeapon)
            json["slots"] = {{{"name", "Weapon"},
                              {"attachment", "Weapon"},
                              {"attachments", {{"Weapon", "weapon_none"}, {"weapon_101", "sword"}}}}};
        std::string error;
        auto data = engine::SkeletonData::Parse(json, "Skeletons/Test", error);
        EXPECT_TRUE(data) << error;
        auto* sk = GameObject::Create("Hero")->AddComponent<engine::SkeletonAnimation>();
        sk->SetSkeletonData(data);
        sk->AddCompleteListener(sk, [this](const std::string& name) { completed.push_back(name); });
        return sk;
    }

    std::vector<std::string> completed;
};

TEST_F(GameUtilAnimation, CountingLabelEasesOutAndLandsOnItsEnd) {
    struct Case {
        int start, end;
    };
    for (const Case c : {Case{0, 1000}, Case{1000, 0}, Case{-200, 800}}) {
        engine::Text* label = Label();
        GameUtil::StartTextNumberAni(label, c.start, c.end, 0.3f);
        EXPECT_EQ(Shown(label), c.start) << "the start shows at once";
        Step(9);  // half the time: out-quad has covered three quarters of the way, linear only half
        // Dividing by the signed distance makes falling counts comparable with rising ones: for
        // 1000 to 0 the label shows about 250 here, and (250 - 1000) / (0 - 1000) = 0.75.
        const double covered = double(Shown(label) - c.start) / (c.end - c.start);
        EXPECT_GT(covered, 0.65) << c.start << " -> " << c.end;
        EXPECT_LT(covered, 0.85) << c.start << " -> " << c.end;
        // 9 + 20 = 29 frames, well past the 18 that 0.3 s takes.
        Step(20);
        EXPECT_EQ(label->text(), std::to_string(c.end));
    }
}

TEST_F(GameUtilAnimation, SkeletonStartDressesTheWeaponAndDropsWhatWasPlaying) {
    struct Case {
        std::optional<int> weapon;
        const char* attachment;
        int errors;
    };
    // An item the skeleton has no art for falls back to the bare slot, logged, and the play still starts.
    for (const Case c : {Case{std::nullopt, "Weapon", 0}, Case{101, "weapon_101", 0}, Case{7, "Weapon", 1}}) {
        completed.clear();
        engine::SkeletonAnimation* sk = Character(true);
        LogCapture log;
        ASSERT_TRUE(sk->SetAnimation(0, "Damage", false));
        // One frame leaves Damage running, far short of its 0.2 s, so the next start has something
        // to drop.
        Step(1);
        ASSERT_TRUE(GameUtil::StartSkeletonAnimation(*sk, 0, "Attack", false, c.weapon));
        EXPECT_EQ(sk->animationName(), "Attack");
        EXPECT_EQ(sk->FrameSprite(), "attack_0");
        EXPECT_EQ(sk->AttachmentName("Weapon"), c.attachment);
        EXPECT_EQ(static_cast<int>(log.errors.size()), c.errors);
        // Half a second outlasts both the 0.3 s Attack and the rest of Damage, so a Damage still
        // running would have reached the list by now.
        Step(30);
        EXPECT_EQ(completed, std::vector<std::string>{"Attack"}) << "the cleared Damage never completes";
        EXPECT_FALSE(sk->IsPlaying());
    }
}

TEST_F(GameUtilAnimation, SkeletonStartQueuedFromACompletionAndWithoutAWeaponSlot) {
    for (bool withWeapon : {true, false}) {
        completed.clear();
        engine::SkeletonAnimation* sk = Character(withWeapon);
        // The player's rule: a finished "Damage" goes on to "Idle", looped.
        sk->AddCompleteListener(sk, [sk](const std::string& name) {
            if (name == "Damage") GameUtil::StartSkeletonAnimation(*sk, 0, "Idle", true, 101);
        });
        LogCapture log;
        ASSERT_TRUE(GameUtil::StartSkeletonAnimation(*sk, 0, "Damage", false, 101));
        Step(12);  // 0.2 s of Damage, then Idle
        EXPECT_EQ(sk->animationName(), "Idle");
        EXPECT_TRUE(sk->IsPlaying());
        EXPECT_EQ(sk->AttachmentName("Weapon"), withWeapon ? "weapon_101" : "");
        Step(60);  // two loops of half a second
        EXPECT_EQ(completed, (std::vector<std::string>{"Damage", "Idle", "Idle"}));
        EXPECT_TRUE(log.errors.empty()) << "no slot is touched on a skeleton without one";
        EXPECT_FALSE(GameUtil::StartSkeletonAnimation(*sk, 1, "Idle", true, std::nullopt))
            << "only track 0 plays";
    }
}

}  // namespace
