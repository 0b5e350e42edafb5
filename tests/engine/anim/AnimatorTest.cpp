/*
 * Checks clip playback through Animator: poses at given times, events, looping, replacement from
 * inside a handler, and the messages for bad clip data. The fixture puts two JSON clips in the
 * in-memory resources and builds Popup/Box/Lid to match the curve paths. Events go out two ways,
 * to the listener that fills heard and to a method looked up by name on BoxReceiver. Frames of
 * 0.25 s carry the play forward, so expected values can be worked out from the keys.
 */
#include "AnimFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"

using namespace engine;
using nlohmann::json;

namespace {

// Stands for a popup that takes its box animation's events by method name.
struct BoxReceiver : Component {
    std::vector<std::string> keys;
    void Animation_CallBack(const std::string& key) { keys.push_back(key); }
};
const bool registeredReceiver = TypeRegistry::Register<BoxReceiver>("Test_BoxReceiver")
                                    .Method("Animation_CallBack", &BoxReceiver::Animation_CallBack);

struct Glow : Component {
    float alpha = 0;
};
// The lambda is called on the spot so that the setter is known before a test loads a clip; the
// setter does nothing on an object without a Glow.
const bool registeredGlow = [] {
    AnimationProperties::RegisterFloat("Test_Glow.alpha", [](GameObject* o, float a) {
        if (auto* g = o->GetComponent<Glow>()) g->alpha = a;
    });
    return true;
}();

// END is listed before SHOW although it comes later, so playback must go by time and not by
// position in the list. The clip states no length; its last keys and last event are at 1.0 s.
const char* kBoxOpen = R"({
  "name": "BoxOpen",
  "curves": [
    {"path": "Box", "property": "scale", "keys": [[0, [0.2, 0.2]], [0.3, [1, 1]]]},
    {"path": "Box/Lid", "property": "active", "keys": [[0, false], [0.5, true]]},
    {"path": "Box", "property": "rotation", "keys": [[0, 0], [1, 720]]},
    {"property": "Test_Glow.alpha", "keys": [[0.5, 0], [1, 1]]}
  ],
  "events": [{"time": 1.0, "name": "END", "method": "Animation_CallBack"},
             {"time": 0.5, "name": "SHOW", "method": "Animation_CallBack"}]
})";

const char* kSpin = R"({
  "name": "Spin", "loop": true, "length": 0.2,
  "events": [{"time": 0.1, "name": "TICK"}]
})";

class AnimatorClips : public AnimFixture {
  protected:
    AnimatorClips() {
        resources["Anim/BoxOpen"] = json::parse(kBoxOpen);
        resources["Anim/Spin"] = json::parse(kSpin);
        popup = GameObject::Create("Popup");
        box = GameObject::Create("Box", popup);
        lid = GameObject::Create("Lid", box);
        receiver = popup->AddComponent<BoxReceiver>();
        glow = popup->AddComponent<Glow>();
        animator = popup->AddComponent<Animator>();
        animator->AddClip(AnimationAssets::Clip("Anim/BoxOpen"));
        animator->AddClip(AnimationAssets::Clip("Anim/Spin"));
        animator->SetEventListener([this](const std::string& name) { heard.push_back(name); });
    }
    GameObject* popup;
    GameObject* box;
    GameObject* lid;
    BoxReceiver* receiver;
    Glow* glow;
    Animator* animator;
    std::vector<std::string> heard;
};

TEST_F(AnimatorClips, PosesFollowTheKeysAndEventsFireAtTheirTimes) {
    ASSERT_TRUE(animator->Play("BoxOpen"));
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.2f);  // the first pose at once
    EXPECT_FALSE(lid->activeSelf());
    Run(1, 0.25);
    // 0.25 s is five sixths of the way to the key at 0.3 s, so x is 0.2 + 0.8 * 0.833 = 0.867.
    EXPECT_NEAR(box->transform().localScale().x, 0.2f + 0.8f * 0.25f / 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(box->transform().localScale().z, 1);  // two-value keys leave z alone
    EXPECT_TRUE(heard.empty());
    // Now at 0.5 s: an event or step key lying exactly on the reached time counts, and the
    // rotation is 720 * 0.5 = 360, not wrapped to 0.
    Run(1, 0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"SHOW"}));
    EXPECT_EQ(receiver->keys, (std::vector<std::string>{"SHOW"}));
    EXPECT_TRUE(lid->activeSelf());
    EXPECT_NEAR(box->transform().localRotation(), 360, 1e-3f);
    Run(1, 0.25);
    // 0.75 s is halfway between the keys at 0.5 and 1, hence 0.5.
    EXPECT_NEAR(glow->alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(animator->IsPlaying());
    Run(1, 0.25);
    EXPECT_EQ(receiver->keys, (std::vector<std::string>{"SHOW", "END"}));
    EXPECT_FALSE(animator->IsPlaying());
    Run(4, 0.25);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimatorClips, PlayStartsAgainFromTheBeginning) {
    animator->Play("BoxOpen");
    Run(3, 0.25);
    ASSERT_EQ(heard.size(), 1u);
    animator->Play("BoxOpen");
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.2f);
    EXPECT_FALSE(lid->activeSelf());
    Run(2, 0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"SHOW", "SHOW"}));
}

TEST_F(AnimatorClips, LoopingClipsRaiseTheirEventsOnEveryLoop) {
    animator->Play("Spin");
    Run(1, 0.25);  // 0.1 of the first loop, 0.05 into the second
    EXPECT_EQ(heard.size(), 1u);
    Run(1, 0.25);  // passes the second loop's 0.1 and reaches the third's
    // TICK falls at 0.1, 0.3 and 0.5 s; the second frame covers 0.25 to 0.5, so it raises two.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorClips, AHandlerMayReplaceThePlayOrDestroyTheObject) {
    animator->SetEventListener([this](const std::string& name) {
        heard.push_back(name);
        // Runs while the animator is raising BoxOpen's event; the old clip must be dropped there,
        // so END at 1.0 s never comes.
        if (name == "SHOW") animator->Play("Spin");
    });
    animator->Play("BoxOpen");
    Run(4, 0.25);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "END"), 0);
    EXPECT_EQ(animator->state(), "Spin");

    // Spin is 0.2 s long, so a 0.25 s frame is sure to reach a TICK, and the animator's own object
    // is destroyed from inside its event.
    animator->SetEventListener([this](const std::string&) { GameObject::Destroy(popup); });
    Run(2, 0.25);
    EXPECT_EQ(GameObject::Find("Popup"), nullptr);
}

TEST_F(AnimatorClips, MissingStatesPathsAndReceiversAreReportedNotFatal) {
    EXPECT_FALSE(animator->Play("NoSuchState"));
    EXPECT_EQ(errors.size(), 1u);
    GameObject* bare = GameObject::Create("Bare");
    auto* a = bare->AddComponent<Animator>();
    a->AddClip(AnimationAssets::Clip("Anim/BoxOpen"));
    errors.clear();
    EXPECT_TRUE(a->Play("BoxOpen"));  // no Box under it, no glow, no receiver
    // 1.25 s outlasts the 1 s clip, so play ends normally although the targets were not found.
    Run(5, 0.25);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_GE(errors.size(), 2u);
    EXPECT_EQ(AnimationAssets::Clip("Anim/Missing"), nullptr);
}

TEST_F(AnimatorClips, TemplateFieldsLoadClipsAndTheDefaultState) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject::Create("Box", holder);
    auto* a = AddWithFields<Animator>(holder, "Animated",
                                      {{"clips", {"Anim/BoxOpen", "Anim/Spin"}}, {"defaultState", "Spin"}});
    // No frame has run yet: the default state is already in force when the attached object is
    // handed back.
    EXPECT_EQ(a->state(), "Spin");
    EXPECT_NE(a->FindClip("BoxOpen"), nullptr);
    EXPECT_TRUE(a->FindClip("BoxOpen")->HasEvent("END"));
    EXPECT_FLOAT_EQ(a->FindClip("BoxOpen")->length(), 1.0f);
}

TEST(AnimationClipFormat, ErrorsNameTheSourceAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* where;
    };
    // In turn: a scale key with one value, key times going backwards, a curve without a property,
    // an event without a name, and a number where active needs a boolean.
    const Case cases[] = {
        {R"({"curves": [{"property": "scale", "keys": [[0, [1]]]}]})", "/curves/0/keys/0"},
        {R"({"curves": [{"property": "rotation", "keys": [[0.5, 1], [0.2, 2]]}]})", "/curves/0/keys/1"},
        {R"({"curves": [{"keys": [[0, 1]]}]})", "/curves/0/property"},
        {R"({"events": [{"time": 1}]})", "/events/0/name"},
        {R"({"curves": [{"property": "active", "keys": [[0, 1]]}]})", "/curves/0/keys/0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(json::parse(c.json), "Anim/Bad.json", error), nullptr) << c.json;
        EXPECT_NE(error.find("Anim/Bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

}  // namespace
