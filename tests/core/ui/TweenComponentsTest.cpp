/*
 * Checks the tween components and the button press effect by sampling transforms and alpha at
 * known times. Components are mostly added to an inactive element, given their fields and then
 * enabled, because enabling is what starts the play. Frames of 0.05 s then move time forward, and
 * the tests look at the delay, the midpoint, the end, or the state after a disable or a mass kill.
 * The time scale separates scaled from unscaled tweens.
 */
#include <algorithm>
#include <functional>

#include "core/ButtonScale.h"
#include "core/TweenArrow.h"
#include "core/TweenFade.h"
#include "core/TweenIds.h"
#include "core/TweenPosition.h"
#include "core/TweenRotate.h"
#include "core/TweenScale.h"
#include "core/popups/PopupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class TweenComponents : public PopupFixture {
  protected:
    // Adding a half before the cast rounds to the nearest whole frame, so a quotient slightly
    // under a whole number does not lose one.
    static void Seconds(double s) { Step(static_cast<int>(s / 0.05 + 0.5), 0.05); }
    // The element gets a real size, which the press tests need for a pointer to hit it.
    static GameObject* Element(const char* name = "Element") {
        GameObject* go = GameObject::Create(name, GameObject::Find("Canvas"));
        go->transform().SetSizeDelta({200, 100});
        return go;
    }
};

TEST_F(TweenComponents, DelayedStartAtOnceThenPlaysOnTheirTimeBase) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        std::function<float(GameObject*)> read;
        float timeScale;
        float start, half;  // shown at once; after the delay plus half a play
    } cases[] = {
        {"rotate, unscaled, beyond a full turn",
         [](GameObject* go) {
             // Half of 720 is 360. An angle wrapped to one turn would read 0 there, so the case
             // proves that the full value is kept.
             auto* t = go->AddComponent<TweenRotate>();
             t->time = 1, t->delay = 1, t->startRot = {0, 0, 0}, t->endRot = {0, 0, 720};
         },
         [](GameObject* go) { return go->transform().localRotation(); }, 0, 0, 360},
        {"scale, unscaled",
         [](GameObject* go) {
             // Each axis has its own range. The y axis is read: from 1 to 3, halfway is 2.
             auto* t = go->AddComponent<TweenScale>();
             t->time = 1, t->delay = 1, t->startScale = {1, 1, 1}, t->endScale = {2, 3, 1};
         },
         [](GameObject* go) { return go->transform().localScale().y; }, 0, 1, 2},
        {"local position, scaled",
         [](GameObject* go) {
             auto* t = go->AddComponent<TweenPosition>();
             t->time = 1, t->delay = 1, t->startPos = {0, 10, 0}, t->endPos = {0, 30, 0};
         },
         [](GameObject* go) { return go->transform().localPosition().y; }, 1, 10, 20},
        {"local position stands still in pause",
         [](GameObject* go) {
             // Without a delay this tween would be finished after 1.5 s, but at time scale 0 it
             // does not move, so the halfway value equals the start value.
             auto* t = go->AddComponent<TweenPosition>();
             t->time = 1, t->startPos = {0, 10, 0}, t->endPos = {0, 30, 0};
         },
         [](GameObject* go) { return go->transform().localPosition().y; }, 0, 10, 10},
    };
    for (const Case& c : cases) {
        Restart();
        engine::Time::SetTimeScale(c.timeScale);
        GameObject* go = Element();
        go->SetActive(false);
        c.add(go);
        go->SetActive(true);
        EXPECT_FLOAT_EQ(c.read(go), c.start) << c.name << ": the start value at once";
        Seconds(0.5);
        EXPECT_FLOAT_EQ(c.read(go), c.start) << c.name << ": still waiting";
        // Now 1.5 s in: the one-second delay plus half of the one-second play.
        Seconds(1.0);
        EXPECT_NEAR(c.read(go), c.half, 1e-3) << c.name;
    }
}

TEST_F(TweenComponents, EndlessYoyoPulsesUntilDisabledAndRestartsOnEnable) {
    GameObject* go = Element();
    go->SetActive(false);
    auto* t = go->AddComponent<TweenScale>();
    // A loop count of -1 repeats without end, and each pass takes 0.5 s, up and then down.
    t->time = 0.5f, t->loopCount = -1, t->loopType = engine::LoopType::Yoyo;
    t->startScale = {1, 1, 1}, t->endScale = {2, 2, 1};
    go->SetActive(true);
    auto x = [go] { return go->transform().localScale().x; };
    Seconds(0.5);
    EXPECT_NEAR(x(), 2, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(x(), 1, 1e-3);
    // The total is now 11.25 s, or 22.5 passes. After 22 passes the scale is back at 1, and half a
    // pass upward gives 1.5.
    Seconds(10.25);
    EXPECT_NEAR(x(), 1.5f, 1e-3) << "still pulsing";
    go->SetActive(false);
    Seconds(0.2);
    EXPECT_NEAR(x(), 1.5f, 1e-3) << "stopped with the element";
    go->SetActive(true);
    EXPECT_FLOAT_EQ(x(), 1) << "restarted from its start";
}

TEST_F(TweenComponents, RunStartKillSparesTheComponentIdsNotTheFade) {
    GameObject* moving = Element("Moving");
    moving->SetActive(false);
    auto* pos = moving->AddComponent<TweenPosition>();
    pos->isAnchorPos = true, pos->time = 1, pos->startPos = {0, 0, 0}, pos->endPos = {100, 0, 0};
    moving->SetActive(true);

    GameObject* fading = Element("Fading");
    auto* img = fading->AddComponent<engine::Image>();
    fading->SetActive(false);
    auto* fade = fading->AddComponent<TweenFade>();
    fade->time = 1;
    fading->SetActive(true);

    // Both tweens are a quarter of the way through, so the kill catches them running.
    Seconds(0.25);
    engine::TweenManager::KillAllExcept(TweenIds::KeepOnRunStart());
    // Sampled right after the kill. The following second would carry a living fade to its end, so
    // an unchanged alpha shows that it stopped.
    float alpha = img->color.a;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(moving->transform().anchoredPosition().x, 100) << "the anchored move went on";
    EXPECT_FLOAT_EQ(img->color.a, alpha) << "the fade has no id and stopped";
}

TEST_F(TweenComponents, FadePrefersTheCanvasGroupAndOutlivesADisable) {
    GameObject* go = Element();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* img = go->AddComponent<engine::Image>();
    go->SetActive(false);
    auto* fade = go->AddComponent<TweenFade>();
    fade->time = 1, fade->startAlpha = 1, fade->endAlpha = 0;
    go->SetActive(true);
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(img->color.a, 1) << "the image is left alone";
    // Unlike the scale tween above, which stops when its element is disabled, the fade is expected
    // to reach its end value here.
    go->SetActive(false);
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 0, 1e-3) << "a disabled fade runs on";
}

TEST_F(TweenComponents, ArrowBouncesFromItsTemplateHeight) {
    GameObject* go = Element();
    go->SetActive(false);
    // Set before the first enable, as the arrow takes its resting height from here: it moves
    // between 100 and 130.
    go->transform().SetLocalPosition({5, 100, 0});
    go->AddComponent<TweenArrow>();
    go->SetActive(true);
    // The extremes start far outside the expected range so that the first sample replaces them.
    // Sampling every 0.05 s can miss the exact peak, hence the tolerances below.
    float low = 1e9f, high = -1e9f, widest = 0;
    for (int i = 0; i < 26 * 2; ++i) {  // two loops of 1.3 s
        Step(1, 0.05);
        low = std::min(low, go->transform().localPosition().y);
        high = std::max(high, go->transform().localPosition().y);
        widest = std::max(widest, go->transform().localScale().x);
        EXPECT_FLOAT_EQ(go->transform().localPosition().x, 5);
    }
    EXPECT_NEAR(low, 100, 0.5f);
    EXPECT_NEAR(high, 130, 0.5f);
    EXPECT_NEAR(widest, 1.15f, 0.01f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 100) << "back at rest on enable";
}

class Press : public TweenComponents {
  protected:
    void SetUp() override {
        TweenComponents::SetUp();
        button = Element("Button");
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        press = button->AddComponent<ButtonScale>();
        // One frame lets the new components start before a test sends a pointer event.
        Step();
    }
    float Scale() const { return button->transform().localScale().x; }
    GameObject* button = nullptr;
    ButtonScale* press = nullptr;
};

TEST_F(Press, ShrinksWhilePressedAndFollowsTheFingerOffAndOn) {
    engine::Time::SetTimeScale(0);  // buttons answer during pause
    auto& input = engine::Input::Instance();
    // The second point is 300 pixels above the centre, chosen to lie outside the button, whose
    // height is 100 units.
    engine::Vec2 on = ScreenCenter(button), off = on + engine::Vec2{0, 300};
    input.InjectPointerDown(on);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    input.InjectPointerMove(off);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1) << "grows back when the finger leaves";
    input.InjectPointerMove(on);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 0.9f) << "shrinks again when it comes back";
    // The finger leaves before it is lifted, so the release does not happen over the button. The
    // scale must still end at 1.
    input.InjectPointerMove(off);
    Seconds(0.2);
    input.InjectPointerUp(off);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1) << "at rest after a release outside";
}

TEST_F(Press, DisablingMidPressLeavesTheRestScale) {
    engine::Input::Instance().InjectPointerDown(ScreenCenter(button));
    // Two frames are enough to begin shrinking, so the button is disabled while its scale is below
    // 1.
    Step(2, 0.05);
    EXPECT_LT(Scale(), 1);
    button->SetActive(false);
    // The scale is back at once, without a frame. Checking again 0.2 s later shows that no
    // leftover tween goes on shrinking the disabled button.
    EXPECT_FLOAT_EQ(Scale(), 1);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

}  // namespace
