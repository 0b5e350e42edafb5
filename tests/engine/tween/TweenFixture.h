#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

// A clean engine per test, frames of a chosen length, and the errors logged meanwhile.
class TweenFixture : public ::testing::Test {
  protected:
    // In the constructor, so that members of derived fixtures are made in the clean engine.
    TweenFixture() {
        engine::Runtime::Reset();
        engine::TweenManager::Reset();
        previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~TweenFixture() override {
        engine::SetLogSink(previousSink_);
        engine::TweenManager::Reset();
        engine::Runtime::Reset();
    }
    static void Run(int frames, double delta) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(delta);
    }
    // The frame loop caps a frame at a third of a second, so long spans run as quarter-second frames.
    static void RunFor(double seconds) {
        while (seconds > 1e-9) {
            double d = seconds < 0.25 ? seconds : 0.25;
            engine::Runtime::Frame(d);
            seconds -= d;
        }
    }

    std::vector<std::string> errors;

  private:
    engine::LogSink previousSink_;
};
