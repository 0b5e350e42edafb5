/*
 * Builds a small headless engine world for each test, in which overlays can be drawn, tapped and
 * measured. SetUp resets the engine's singletons, creates the renderer and loads the scene, which
 * calls back into Build; TearDown takes these pieces down again. Tests then move time with Step
 * and send input with Tap, which goes from an object to its screen point to injected pointer
 * events. The object pointers come from the latest Build, so they are replaced whenever a test
 * loads the scene again, while gameTaps keeps its count.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

// A headless portrait screen with a scene "Stage" under the overlays: a camera, a game canvas with a
// button that counts its taps, and the game's popup canvas with a white popup and the touch block up.
class OverlayStage : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.25f;  // sums of quarter seconds are exact

    void SetUp() override {
        RegisterCoreTypes();
        engine::Runtime::Reset();
        engine::Input::Instance().Clear();
        engine::EventSystem::Instance().Reset();
        engine::UiSystem::Install();
        engine::RendererOptions ro;
        ro.mode = engine::RendererOptions::Mode::Headless;
        ro.width = 750;
        ro.height = 1334;
        renderer_ = engine::Renderer::Create(ro);
        // The builder holds this fixture's address, so TearDown has to take it out before the
        // fixture is gone.
        engine::Scene::SetBuilder([this](const std::string&, std::string&) { return Build(); });
        ASSERT_TRUE(engine::Scene::Load("Stage"));
    }
    // The engine singletons outlive a fixture, so what SetUp installed is removed here; a derived
    // TearDown must still call this one.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Scene::SetBuilder(nullptr);
        engine::UiSystem::Uninstall();
        engine::Runtime::RemoveSystem(&engine::Input::Instance());
        engine::Input::Instance().Clear();
        engine::EventSystem::Instance().Reset();
        renderer_.reset();
        engine::Screen::SetSize({750, 1334});
    }

    bool Build() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize =
            engine::Camera::FitOrthographicSize(engine::Screen::size());
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* bg = engine::GameObject::Create("BG", canvas);
        bg->transform().SetAnchors({0, 0}, {1, 1});
        bg->transform().SetSizeDelta({0, 0});
        bg->AddComponent<engine::Image>()->color = engine::Color{0.35f, 0.55f, 0.8f, 1};
        gameButton = engine::GameObject::Create("GameButton", canvas);
        gameButton->transform().SetAnchoredPosition({0, -400});
        gameButton->transform().SetSizeDelta({300, 120});
        gameButton->AddComponent<engine::Image>();
        gameButton->AddComponent<engine::Button>()->AddListener([this] { ++gameTaps; });

        engine::GameObject* popups = engine::Templates::Instantiate("Prefabs/UI/Canvas_Popup");
        // A missing prefab or Touch_Block makes Build return false to the scene builder, before a
        // test could use a null pointer.
        if (!popups) return false;
        touchBlock = popups->FindChild("Touch_Block");
        if (!touchBlock) return false;
        // While the block is up it keeps taps from the game, so a test that wants to reach
        // gameButton switches it off first.
        touchBlock->SetActive(true);
        popup = engine::GameObject::Create("Popup", popups->FindChild("parent_Front"));
        popup->transform().SetAnchors({0.2f, 0.3f}, {0.8f, 0.7f});
        popup->transform().SetSizeDelta({0, 0});
        popup->AddComponent<engine::Image>();
        return true;
    }

    // Frames of kDt; taps take no time, so they leave countdowns where they were.
    static void Step(int frames = 1) {
        // Four frames make one second: Step(11) moves 2.75 s and Step(12) exactly 3 s. Step(0)
        // runs no frame.
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(kDt);
    }
    static engine::Vec2 ScreenPointOf(engine::GameObject* o) {
        engine::Vec2 corners[4];
        o->transform().GetWorldCorners(corners);
        // Corners 0 and 2 are opposite ones, so their mean is the centre wherever the pivot lies.
        engine::Vec2 mid = (corners[0] + corners[2]) * 0.5f;
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({mid.x, mid.y, 0});
        return {s.x, s.y};
    }
    static void TapAt(engine::Vec2 p) {
        // Press and release get a frame each, so the UI sees the pointer down before it sees it
        // up.
        engine::Input::Instance().InjectPointerDown(p);
        engine::Runtime::Frame(0);
        engine::Input::Instance().InjectPointerUp(p);
        engine::Runtime::Frame(0);
    }
    static void Tap(engine::GameObject* o) {
        // A fatal assertion leaves only Tap itself; the calling test goes on after a null object.
        ASSERT_TRUE(o);
        TapAt(ScreenPointOf(o));
    }
    // The last frame's colour at an object's centre.
    engine::Color PixelAt(engine::GameObject* o) const {
        // This reads what was last drawn, so run a frame after a change before asking.
        engine::Vec2 p = ScreenPointOf(o);
        return renderer_->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // With PEG_SCREENSHOT_DIR set, keeps a picture of the frame for a person to look at.
    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("PEG_SCREENSHOT_DIR"); dir && renderer_) {
            engine::Runtime::Frame(0);
            renderer_->SavePNG(std::string(dir) + "/" + name + ".png");
        }
    }

    std::unique_ptr<engine::Renderer> renderer_;
    engine::GameObject* gameButton = nullptr;
    engine::GameObject* popup = nullptr;
    engine::GameObject* touchBlock = nullptr;
    int gameTaps = 0;
};
