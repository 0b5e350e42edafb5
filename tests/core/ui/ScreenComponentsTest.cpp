/*
 * Exercises components tied to the screen and its input: sprite animation, camera scaling,
 * safe-area layout, dragging a scroll list and animation events. Each test builds or finds its
 * objects in the fixture's scene, drives them with stepped frames, injected pointer events or
 * direct calls, and reads the resulting state. Screen size and safe area are set globally, so they
 * must be in place before the component that reads them is initialised.
 */
#include <string>
#include <vector>

#include "core/AnimationListener.h"
#include "core/MainCameraScaler.h"
#include "core/Orvel_SafeArea.h"
#include "core/SpriteAnimation.h"
#include "core/popups/PopupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;

class ScreenComponents : public PopupFixture {
  protected:
    // The safe area is static and would carry over into later tests, so it is cleared before the
    // scene goes away.
    void TearDown() override {
        Orvel_SafeArea::SetDeviceSafeArea(std::nullopt);
        PopupFixture::TearDown();
    }
    // The animation is given pointers into the returned vector, so a caller must keep it alive and
    // must not resize it while the animation uses it.
    static std::vector<engine::Sprite> Frames(int n) {
        std::vector<engine::Sprite> frames(n);
        for (int i = 0; i < n; ++i) frames[i].name = "frame_" + std::to_string(i);
        return frames;
    }
};

TEST_F(ScreenComponents, SpriteAnimationPlaysItsPassesThenStopsOnTheLastFrame) {
    auto frames = Frames(3);
    GameObject* go = GameObject::Create("Effect");
    go->SetActive(false);
    auto* ren = go->AddComponent<engine::SpriteRenderer>();
    auto* ani = go->AddComponent<SpriteAnimation>();
    for (auto& f : frames) ani->AddSprite(&f);
    // Three frames of 0.1 s played twice take 0.6 s, which is exactly the six steps of the loop
    // below.
    ani->delay = 0.1f;
    ani->loopCount = 2;
    int ended = 0;
    go->SetActive(true);
    ani->StartAni(true, [&] { ++ended; });
    std::string shown;
    for (int i = 0; i < 6; ++i) {
        // The frame is noted before the step, so the first sample is what StartAni showed at once.
        // The last character of the name identifies the frame, which works for up to ten frames.
        shown += ren->sprite->name.back();
        Step(1, 0.1);
    }
    EXPECT_EQ(shown, "012012");
    EXPECT_EQ(ended, 1);
    Step(10, 0.1);
    EXPECT_EQ(ended, 1) << "the end callback runs once";
    EXPECT_EQ(ren->sprite, &frames[2]) << "the last frame stays";
    EXPECT_FALSE(ani->isAni);

    // No frame is stepped after this call, so the first sprite must be set inside StartAni itself.
    ani->StartAni(true, [&] { ++ended; });
    EXPECT_EQ(ren->sprite, &frames[0]) << "a restart shows the first frame at once";
}

TEST_F(ScreenComponents, SpriteAnimationWithoutFramesWaitsForThem) {
    auto frames = Frames(2);
    GameObject* go = GameObject::Create("Effect");
    go->AddComponent<engine::Image>();
    auto* ani = go->AddComponent<SpriteAnimation>();
    Step(3, 0.3);
    // The component has been active for three frames, yet has not started on its own because it
    // holds no sprites.
    EXPECT_FALSE(ani->isStart);
    ani->StartAni(false);
    Step(3, 0.3);  // playing with no frames shows nothing and does not fail
    ani->AddSprite(&frames[0]);
    ani->AddSprite(&frames[1]);
    ani->StartAni(true);
    EXPECT_TRUE(ani->isStart);
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, &frames[0]);
    Step(2, 0.3);
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, &frames[1]);
}

TEST_F(ScreenComponents, CameraFitsWidthOnNarrowScreensAndHeightOnWideOnes) {
    struct Case {
        // The reference shape is 750 x 1334 with a size of 6.67. For 1080 x 2340 the ratio is
        // 0.4615 against 0.5622, so the size grows to 6.67 * 0.5622 / 0.4615 = 8.125. The third
        // case sits exactly on the limit and counts as wide.
        float w, h, size;
    } cases[] = {{1080, 2340, 8.125f}, {1536, 2048, 6.67f}, {750, 1334, 6.67f}};
    auto* scaler = engine::Camera::main()->gameObject()->AddComponent<MainCameraScaler>();
    for (const Case& c : cases) {
        engine::Screen::SetSize({c.w, c.h});
        scaler->InitCameraScale();
        EXPECT_NEAR(engine::Camera::main()->orthographicSize, c.size, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(scaler->m_MatchWidthOrHeight, c.w / c.h < 750.0f / 1334 ? 0 : 1);
    }
}

TEST_F(ScreenComponents, SafeAreaMovesTheBarsOutOfTheCutOuts) {
    struct Case {
        const char* name;
        engine::Rect safe;  // pixels of a 1200 x 2400 screen
        // Expected values are in canvas units, with 1334 units over 2400 pixels. A 100 px cut-out
        // is 100 * 1334 / 2400 = 55.583 units. A 60 px inset is 33.35 units, and the bottom bar
        // moves by half, 16.675.
        float top, bottom, stretchTop;
    } cases[] = {
        {"no cut-outs", {0, 0, 1200, 2400}, -50, 60, -120},
        {"a 100 px top cut-out", {0, 0, 1200, 2300}, -50 - 55.583f, 60, -120 - 55.583f},
        {"a 60 px bottom inset moves the bottom bar half of it",
         {0, 60, 1200, 2340},
         -50,
         60 + 16.675f,
         -120},
    };
    for (const Case& c : cases) {
        Restart();
        engine::Screen::SetSize({1200, 2400});
        GameObject* screen = GameObject::Create("Screen", GameObject::Find("Canvas"));
        screen->transform().SetSizeDelta({750, 1334});
        auto bar = [screen](const char* name, float y) {
            GameObject* go = GameObject::Create(name, screen);
            // The x of 7 is a marker: the last check of the loop uses it to prove that only the
            // height changes.
            go->transform().SetAnchoredPosition({7, y});
            return go;
        };
        GameObject* top = bar("Top", -50);
        GameObject* bottom = bar("Bottom", 60);
        GameObject* stretch = GameObject::Create("Stretch", screen);
        // With anchors in opposite corners the object stretches with its parent, so its top edge
        // is read from offsetMax instead of the anchored position.
        stretch->transform().SetAnchors({0, 0}, {1, 1});
        stretch->transform().SetOffsetMax({0, -120});
        // Kept inactive until the bars and the safe area are assigned, because the layout is
        // applied when the component starts.
        screen->SetActive(false);
        auto* area = screen->AddComponent<Orvel_SafeArea>();
        area->canvas_rec = screen;
        area->rtTop = top, area->rtBottom = bottom, area->rtStretch = stretch;
        Orvel_SafeArea::SetDeviceSafeArea(c.safe);
        screen->SetActive(true);
        Step();        // applied when it starts
        // Shifting from the current position instead of the original one would count the cut-out
        // twice, giving -161.17 instead of -105.58 for the top bar.
        area->Init();  // and again without accumulating
        EXPECT_NEAR(top->transform().anchoredPosition().y, c.top, 0.01f) << c.name;
        EXPECT_NEAR(bottom->transform().anchoredPosition().y, c.bottom, 0.01f) << c.name;
        EXPECT_NEAR(stretch->transform().offsetMax().y, c.stretchTop, 0.01f) << c.name;
        EXPECT_FLOAT_EQ(top->transform().anchoredPosition().x, 7) << c.name;
    }
}

class ScrollTouch : public ScreenComponents {
  protected:
    void SetUp() override {
        ScreenComponents::SetUp();
        row = GameObject::Find("Row");
        content = GameObject::Find("Content");
        row->GetComponent<engine::Button>()->AddListener([this] { ++taps; });
    }
    // Each pointer event gets its own frame. The move is split at the midpoint so that the hook
    // runs while the pointer is still down and has already travelled.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        auto& input = engine::Input::Instance();
        input.InjectPointerDown(from);
        Step();
        input.InjectPointerMove((from + to) * 0.5f);
        Step();
        if (onMidDrag) onMidDrag();
        input.InjectPointerMove(to);
        Step();
        input.InjectPointerUp(to);
        Step();
    }
    GameObject* row = nullptr;
    GameObject* content = nullptr;
    // Left empty by tests that need nothing in mid-drag; Drag checks it before calling.
    std::function<void()> onMidDrag;
    int taps = 0;
};

TEST_F(ScrollTouch, ADragOnAListButtonScrollsWithoutPressingIt) {
    engine::Vec2 p = ScreenCenter(row);
    float before = content->transform().anchoredPosition().y;
    Drag(p, p + engine::Vec2{0, 80});
    EXPECT_EQ(taps, 0);
    EXPECT_GT(content->transform().anchoredPosition().y, before + 20) << "the list scrolled";
    // The button must be enabled again once the drag ends, or the tap below would not count.
    EXPECT_TRUE(row->GetComponent<engine::Button>()->enabled());
    Tap(row);
    EXPECT_EQ(taps, 1) << "a tap without movement presses it";
}

TEST_F(ScrollTouch, TheButtonComesBackOnEvenIfItTurnedNonInteractableMidDrag) {
    auto* button = row->GetComponent<engine::Button>();
    // The component's enabled flag and the interactable flag are separate: switching the second
    // off during the drag must not keep the first from being restored.
    onMidDrag = [button] { button->SetInteractable(false); };
    engine::Vec2 p = ScreenCenter(row);
    Drag(p, p + engine::Vec2{0, 80});
    EXPECT_TRUE(button->enabled());
}

TEST_F(ScreenComponents, AnimationEventsReachTheListener) {
    GameObject* go = GameObject::Create("BoxOpen");
    auto* listener = go->AddComponent<AnimationListener>();
    std::vector<std::string> keys;
    // The event is accepted although no callback is set yet. It is not kept for later: only "END"
    // arrives after the callback is registered.
    EXPECT_TRUE(engine::TypeRegistry::Invoke(listener, "SetAnimationEventKey", std::string("SHOW")));
    listener->SetEventCB([&](const std::string& k) { keys.push_back(k); });
    engine::TypeRegistry::Invoke(listener, "SetAnimationEventKey", std::string("END"));
    EXPECT_EQ(keys, std::vector<std::string>{"END"});
}

}  // namespace
