#pragma once

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace testing_support {

// Gives every test a clean engine: no objects, no routines, time back at zero.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Runtime::Reset();
        engine::Scene::Active().SetName("Test");
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // Runs `n` frames of `dt` seconds each.
    static void Step(int n = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine::Runtime::Frame(dt);
    }
};

}  // namespace testing_support
