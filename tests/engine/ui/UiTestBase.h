#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace uitest {

using engine::GameObject;
using engine::Vec2;

// Logs the pointer events its object receives, in order.
struct PointerLog : engine::Component,
                    engine::IPointerDownHandler,
                    engine::IPointerUpHandler,
                    engine::IPointerClickHandler,
                    engine::IPointerEnterHandler,
                    engine::IPointerExitHandler {
    std::vector<std::string> events;
    void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { events.push_back("exit"); }
};

// The same, for an object that also takes drags ("drag" logged once per run of drag events).
struct DragLog : PointerLog, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler {
    void OnBeginDrag(engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(engine::PointerEventData&) override {
        if (events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { events.push_back("end"); }
};

// A clean engine with the UI installed, a screen of `screen` pixels, a main camera fitted to it and one
// root canvas. Pointer helpers inject input and step one frame each.
class UiTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Instance().Clear();
        engine::EventSystem::Instance().Reset();
        engine::UiSystem::Install();
        SetScreen({750, 1334});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        FitCamera();
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::UiSystem::Uninstall();
        engine::Runtime::RemoveSystem(&engine::Input::Instance());
        engine::Input::Instance().Clear();
        engine::EventSystem::Instance().Reset();
        engine::Screen::SetSize({750, 1334});
        EngineTest::TearDown();
    }

    static void SetScreen(Vec2 pixels) { engine::Screen::SetSize(pixels); }
    void FitCamera() {
        camera->orthographicSize = engine::Camera::FitOrthographicSize(engine::Screen::size());
    }

    // A rect object under `parent` (the canvas when null): centred anchors, `pos` from the parent's centre.
    GameObject* Widget(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
        o->transform().SetAnchoredPosition(pos);
        o->transform().SetSizeDelta(size);
        return o;
    }
    engine::Image* ImageOn(GameObject* o, engine::Color c = engine::Color::White()) {
        auto* img = o->AddComponent<engine::Image>();
        img->color = c;
        return img;
    }

    // Where a point of an object's rect (0..1 across it) is on the screen.
    Vec2 ScreenOf(GameObject* o, Vec2 at = {0.5f, 0.5f}) const {
        engine::Rect r = o->transform().rect();
        Vec2 world = o->transform().TransformPoint({r.x + r.width * at.x, r.y + r.height * at.y});
        return camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }

    static void Press(Vec2 p) {
        engine::Input::Instance().InjectPointerDown(p);
        Step();
    }
    static void MoveTo(Vec2 p) {
        engine::Input::Instance().InjectPointerMove(p);
        Step();
    }
    static void Release(Vec2 p) {
        engine::Input::Instance().InjectPointerUp(p);
        Step();
    }
    static void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Drags in `steps` moves from `from` to `to`, then releases there.
    static void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Release(to);
    }

    engine::Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
