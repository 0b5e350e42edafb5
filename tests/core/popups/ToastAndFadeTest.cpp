/*
 * Advances the game in frames of 0.05 s and samples the toast and the fade image at chosen
 * moments. The tests call the popup manager, step to just before or after an expected change, and
 * read scale, alpha and active flags. Two of them set the time scale to zero first, so what moves
 * there runs on unscaled time.
 */
#include "core/Popup_Toast.h"
#include "core/TweenIds.h"
#include "core/popups/PopupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Seconds rounds to the nearest frame count, because a quotient such as 0.3 / 0.05 can land just
// under 6 and would be cut to 5. The toast's height is the vertical scale of its background: 0 is
// folded away, 1 is fully shown.
class ToastAndFade : public PopupFixture {
  protected:
    // Frames of 0.05 s real time.
    static void Seconds(double s) { Step(static_cast<int>(s / 0.05 + 0.5), 0.05); }
    float ToastHeight() const { return pm->popup_toast->spBG->transform().localScale().y; }
    bool ToastUp() const { return pm->popup_toast->gameObject()->activeSelf(); }
};

TEST_F(ToastAndFade, ToastSlidesInStaysAndHidesOnUnscaledTime) {
    engine::Time::SetTimeScale(0);  // the pause popup is up
    pm->ShowPopup_Toast("Not enough gems");
    EXPECT_TRUE(ToastUp());
    EXPECT_EQ(pm->popup_toast->lbText->text(), "Not enough gems");
    EXPECT_FLOAT_EQ(ToastHeight(), 0);
    engine::GameObject* canvas = pm->gameObject();
    EXPECT_EQ(pm->popup_toast->gameObject()->GetSiblingIndex(), canvas->childCount() - 1)
        << "above every popup";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ToastHeight(), 1);
    Seconds(0.9);
    EXPECT_FLOAT_EQ(ToastHeight(), 1) << "held for a second";
    // This makes 1.4 s since the call: shown by 0.2 s, still held at 1.1 s, folded by now. The
    // object gets one more frame to switch off.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ToastHeight(), 0);
    Step();
    EXPECT_FALSE(ToastUp());
}

TEST_F(ToastAndFade, ASecondToastRestartsAndDropsTheFirstSlideOut) {
    pm->ShowPopup_Toast("first");
    Seconds(1.0);
    pm->ShowPopup_Toast("second");
    EXPECT_FLOAT_EQ(ToastHeight(), 0) << "slides in again";
    EXPECT_EQ(pm->popup_toast->lbText->text(), "second");
    // The first toast is 1.5 s old here, past its end, while the second is only 0.5 s old and must
    // still be held.
    Seconds(0.5);  // the first toast's slide-out would have ended by now
    EXPECT_TRUE(ToastUp());
    EXPECT_FLOAT_EQ(ToastHeight(), 1);
    Seconds(1.0);
    EXPECT_FALSE(ToastUp());
}

TEST_F(ToastAndFade, FadeOutIsBlackThenClearsThenHidesThenCallsBack) {
    engine::Time::SetTimeScale(0);
    engine::Image* fade = pm->spFade.Get();
    bool hiddenWhenCalled = false;
    int calls = 0;
    pm->ShowFade(false, 1, [&] {
        ++calls;
        // Read inside the callback, since a check made afterwards could not tell whether hiding
        // came before or after the call.
        hiddenWhenCalled = !fade->gameObject()->activeSelf();
    });
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    Seconds(0.9);
    EXPECT_FLOAT_EQ(fade->color.a, 1) << "held black for the delay";
    // At 1.2 s the one-second delay is over and the fade is partly done; at 1.5 s it has finished.
    Seconds(0.3);
    EXPECT_GT(fade->color.a, 0);
    EXPECT_LT(fade->color.a, 1);
    EXPECT_EQ(calls, 0);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenWhenCalled);
}

TEST_F(ToastAndFade, FadeInEndsOpaqueAndVisible) {
    engine::Image* fade = pm->spFade.Get();
    int calls = 0;
    pm->ShowFade(true, 0, [&] { ++calls; });
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
}

TEST_F(ToastAndFade, FrameworkTweensSurviveTheRunStartKill) {
    pm->ShowPopup_Toast("Run start");
    int faded = 0;
    pm->ShowFade(false, 0.2f, [&] { ++faded; });
    Step();
    // Both effects are under way at this point. Had their tweens been killed, the toast would stay
    // up and the fade's callback would not run.
    engine::TweenManager::KillAllExcept(TweenIds::KeepOnRunStart());
    Seconds(1.5);
    EXPECT_FALSE(ToastUp()) << "the toast still slid out";
    EXPECT_EQ(faded, 1);
    EXPECT_FALSE(pm->spFade->gameObject()->activeSelf());
}

}  // namespace
