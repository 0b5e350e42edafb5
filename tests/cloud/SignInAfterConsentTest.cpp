/*
 * Loads the game scene, checks at the terms popup that nothing has signed in, then taps Yes and
 * checks that sign-in, attribution and the identity file are all there.
 */
#include <filesystem>

#include "services/CloudConnection.h"
#include "services/Orvel_Attribution.h"
#include "services/Orvel_SignIn.h"
#include "support/GameSceneFixture.h"

namespace {

using SignInAfterConsent = testing_support::GameSceneTest;

// Nothing about the player leaves for the sign-in or attribution before the terms are accepted.
TEST_F(SignInAfterConsent, SignInAndAttributionWaitForTheTerms) {
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    ASSERT_TRUE(FramesUntil([] { return engine::GameObject::Find("Popup_Term") != nullptr; }));
    // Extra frames give a premature sign-in time to show; checking as soon as the popup appears
    // could pass too early.
    Frames(30);
    EXPECT_FALSE(Orvel_SignIn::Instance().IsSignIn_Login());
    EXPECT_EQ(Orvel_Attribution::Instance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "identity.json"));

    TapPath("Popup_Term/Panel/Button_Yes");
    // Frames run first so that the tap is handled, and WaitIdle() then lets the cloud worker
    // finish before the results are checked.
    Frames(5);
    CloudConnection::Instance().WaitIdle();
    EXPECT_TRUE(Orvel_SignIn::Instance().IsBackendLogin());
    EXPECT_TRUE(Orvel_SignIn::Instance().IsSignIn_Login());
    EXPECT_NE(Orvel_Attribution::Instance(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "identity.json"));
}

}  // namespace
