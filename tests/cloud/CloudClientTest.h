#pragma once

#include <memory>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "services/CloudConnection.h"
#include "services/Orvel_Backend.h"
#include "services/Orvel_SignIn.h"
#include "services/ServicesTest.h"

// The game's side of the cloud: the sign-in and the cloud save over the store the settings name, with a
// fresh preference store, and answers counted per request.
class CloudClientTest : public ServicesTest {
  protected:
    struct Answer {
        int calls = 0;
        Result result = Result::Success;
        std::string data = "unset";
    };

    void SetUp() override {
        ServicesTest::SetUp();
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    }
    void TearDown() override {
        ServicesTest::TearDown();
        engine::Prefs::Install(nullptr);
    }

    // Starts the backend, then the sign-in, and waits for the backend sign-in to end.
    void SignIn() {
        if (!Orvel_Backend::Sdk()) StartBackend(Backend());
        Orvel_SignIn::Instance().InitSignIn();
        CloudConnection::Instance().WaitIdle();
    }
    std::shared_ptr<Answer> Save(std::string text) {
        auto answer = std::make_shared<Answer>();
        Orvel_Backend::SaveData(std::move(text), [answer](Result r) {
            ++answer->calls;
            answer->result = r;
        });
        return answer;
    }
    std::shared_ptr<Answer> Load() {
        auto answer = std::make_shared<Answer>();
        Orvel_Backend::LoadData([answer](Result r, std::string data) {
            ++answer->calls;
            answer->result = r;
            answer->data = std::move(data);
        });
        return answer;
    }
    // Lets the worker finish and the answers reach the main thread.
    static void Settle() {
        CloudConnection::Instance().WaitIdle();
        Step(2, 0.01);
    }
    Answer SaveNow(std::string text) {
        auto a = Save(std::move(text));
        Settle();
        EXPECT_EQ(a->calls, 1);
        return *a;
    }
    Answer LoadNow() {
        auto a = Load();
        Settle();
        EXPECT_EQ(a->calls, 1);
        return *a;
    }
    // Points the client at a server from the next request on.
    void UseServer(const std::string& address, double deadlineSeconds = 15) {
        setup.settings.cloud.serverAddress = address;
        setup.settings.cloud.deadlineSeconds = deadlineSeconds;
        Reinstall();
        CloudConnection::Instance().Shutdown();
    }
};
