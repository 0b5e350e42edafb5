#pragma once

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"

namespace render_test {

// A pixel's 8-bit channels.
struct Px {
    int r, g, b;
    bool operator==(const Px&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// A headless renderer over the fixture atlases (tests/fixtures/render/Atlas), a camera showing one world unit
// per 100 pixels centred on the origin, and a record of every error logged.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Runtime::Reset();
        UseAssets(std::string(PEG_TEST_FIXTURES) + "/render");
        previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        engine::Runtime::Reset();
        renderer.reset();
        engine::SpriteLibrary::Clear();
        engine::Resources::SetRoot({});
        engine::Resources::SetManifestFile(std::nullopt);
        engine::SetLogSink(previousSink_);
        engine::Screen::SetSize({750, 1334});
    }

    // Atlases from `root`, its folders scanned (the build's manifest lists the game's own assets).
    static void UseAssets(const std::string& root) {
        engine::Resources::SetRoot(root);
        engine::Resources::SetManifestFile(std::filesystem::path());
    }
    // Headless frame of w x h pixels and a camera that shows h / 100 world units of height.
    void MakeView(int w = 200, int h = 200) {
        engine::RendererOptions o;
        o.mode = engine::RendererOptions::Mode::Headless;
        o.width = w, o.height = h;
        renderer = engine::Renderer::Create(o);
        ASSERT_NE(renderer, nullptr);
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = static_cast<float>(h) / 200.0f;
        camera->backgroundColor = engine::Color::Black();
    }

    // A pixel of the last frame as 8-bit channels, screen coordinates (origin bottom-left).
    Px PixelAt(int x, int y) const {
        engine::Color c = renderer->ReadPixel(x, y);
        auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return {b(c.r), b(c.g), b(c.b)};
    }
    // World point -> its pixel in the last frame.
    Px PixelAtWorld(engine::Vec2 world) const {
        engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    int ErrorsMentioning(const std::string& text) const {
        int n = 0;
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;
    std::vector<std::string> errors;

  private:
    engine::LogSink previousSink_;
};

}  // namespace render_test
