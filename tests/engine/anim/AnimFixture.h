/*
 * Gives animation tests a reset engine whose asset reader looks paths up in a map and whose error
 * log lands in a vector. A test fills resources before anything asks for a clip or skeleton,
 * builds its objects, then moves time on with Run. AddWithFields builds a component from JSON
 * through FieldReader, an archive that only reads: writes and deferred references are dropped, and
 * failures are collected for a check.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Archive.h"

// A clean engine per test, resources served from memory, and the errors logged meanwhile.
class AnimFixture : public ::testing::Test {
  protected:
    AnimFixture() {
        engine::Runtime::Reset();
        engine::AnimationAssets::SetReader(
            [this](const std::string& path, nlohmann::json& out, std::string& error) {
                auto it = resources.find(path);
                if (it == resources.end()) {
                    error = "no such resource";
                    return false;
                }
                out = it->second;
                return true;
            });
        // The old sink is kept so the destructor can put it back; levels other than Error are
        // dropped.
        previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~AnimFixture() override {
        // Both callbacks capture this, so they must be out of the engine before the members they
        // use are destroyed.
        engine::SetLogSink(previousSink_);
        engine::AnimationAssets::SetReader(nullptr);
        engine::Runtime::Reset();
    }
    static void Run(int frames, double delta) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(delta);
    }

    std::map<std::string, nlohmann::json> resources;
    std::vector<std::string> errors;

  private:
    engine::LogSink previousSink_;
};

// Reads a component's template fields from a JSON object, as the template loader does.
class FieldReader : public engine::Archive {
  public:
    explicit FieldReader(nlohmann::json fields) : fields_(std::move(fields)) {}
    bool IsReading() const override { return true; }
    const nlohmann::json* Get(std::string_view key) override {
        auto it = fields_.find(std::string(key));
        // The pointer leads into fields_, so it is good only while this reader lives.
        return it == fields_.end() ? nullptr : &*it;
    }
    void Put(std::string_view, nlohmann::json) override {}
    void Fail(std::string_view key, std::string_view message) override {
        failures.push_back(std::string(key) + ": " + std::string(message));
    }
    void DeferReference(std::string_view, std::string, std::function<bool(engine::GameObject*)>) override {}
    std::optional<std::string> PathOf(const engine::GameObject*) override { return std::nullopt; }

    std::vector<std::string> failures;

  private:
    nlohmann::json fields_;
};

// Builds a detached object, gives `T` the fields, then attaches it (Awake runs with the fields in place).
template <class T>
T* AddWithFields(engine::GameObject* parent, const std::string& name, const nlohmann::json& fields) {
    auto detached = std::make_unique<engine::GameObject>(name);
    T* c = detached->AddComponent<T>();
    FieldReader reader(fields);
    c->Serialize(reader);
    EXPECT_TRUE(reader.failures.empty());
    // The move hands over ownership but leaves the object where it is on the heap, so c still
    // points to the live component.
    engine::GameObject::Attach(std::move(detached), parent);
    return c;
}
