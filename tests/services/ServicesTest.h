#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/BackendSdk.h"
#include "platform/SafeLogCapture.h"
#include "platform/TempDir.h"
#include "services/MainThreadQueue.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"

// A clean engine and clean services for every test: a fresh data folder, a release build unless a test says
// otherwise, and no backend workers left over.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Scene::Active().SetName("Test");
        MainThreadQueue::Instance().Clear();
        setup.dataDir = dir.path();
        setup.developmentBuild = false;
        ServiceSetup::Install(setup);
    }
    void TearDown() override {
        Orvel_Backend::Shutdown();
        engine::Runtime::Reset();
        MainThreadQueue::Instance().Clear();
        ServiceSetup::Install({});
    }

    // Installs `setup` again after a test changed it.
    void Reinstall() { ServiceSetup::Install(setup); }

    // Frames of a quarter second: sums of them are exact, so waits end on a known frame.
    static void Step(int frames = 1, double dt = 0.25) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(dt);
    }

    // A backend over this test's data folder, to be steered before Orvel_Backend gets it.
    std::unique_ptr<platform::BackendSdk> Backend(int dependencyStatus = 0) {
        platform::BackendSdk::Options options;
        options.dependencyStatus = dependencyStatus;
        options.remoteConfigFile = setup.RemoteConfigFile();
        options.eventLogFile = setup.EventLogFile();
        return std::make_unique<platform::BackendSdk>(std::move(options));
    }

    // Starts the backend and waits until its workers are done.
    void StartBackend(std::unique_ptr<platform::BackendSdk> sdk) {
        Orvel_Backend::InitWith(std::move(sdk));
        Orvel_Backend::Sdk()->WaitForWorkers();
    }

    std::vector<nlohmann::json> Events() const { return ReadJsonLines(setup.EventLogFile()); }

    TempDir dir;
    ServiceSetup setup;
};
