/*
 * Shows a modal rating card and reports once, through the stored callback, that it has been
 * dismissed. ShowReviewPrompt obtains the overlay root, builds the sheet if needed, resets the
 * stars and stores the callback; that callback doubles as the "is showing" state. Star taps go
 * through Pick, which recolours the row and unlocks Submit, while both bottom buttons end in
 * Dismiss. The sheet is hidden rather than destroyed, so later prompts reuse it.
 */
#include "platform/ScreenReviewPresenter.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

// Above every game canvas (the popups' is 100), below the ads.
constexpr int kSortingOrder = 30000;
constexpr engine::Color kInk{0.24f, 0.2f, 0.16f, 1};
constexpr engine::Color kStarOff{0.78f, 0.76f, 0.72f, 1};
constexpr engine::Color kStarOn{1, 0.74f, 0.16f, 1};

}  // namespace

ScreenReviewPresenter::ScreenReviewPresenter() : overlay_("ReviewOverlay", kSortingOrder) {}

void ScreenReviewPresenter::ShowReviewPrompt(std::function<void()> done) {
    if (IsShowing()) Dismiss();
    bool built = false;
    engine::GameObject* root = overlay_.Root(built);
    // The sheet is checked as well as the root, since its Ref can be empty while the root still
    // stands.
    if (built || !sheet_) Build(root);
    // A reused sheet still has the colours of the last pick, so each prompt starts with no stars
    // and Submit disabled.
    Pick(0);
    sheet_->SetActive(true);
    // An empty callback is replaced by one that does nothing: IsShowing and Dismiss both test
    // done_, and with an empty one the sheet could not be closed.
    done_ = done ? std::move(done) : [] {};
}

void ScreenReviewPresenter::Build(engine::GameObject* root) {
    engine::GameObject* sheet = ScreenOverlay::Stretched(root, "ReviewSheet");
    ScreenOverlay::Fill(sheet, "", engine::Color{0, 0, 0, 0.55f});
    sheet_ = sheet;

    engine::GameObject* card = ScreenOverlay::Placed(sheet, "Card", {0.5f, 0.5f}, {0, 0}, {620, 440});
    ScreenOverlay::Fill(card, "Panel_Popup", engine::Color::White());
    // Anchored to the card's top edge: a centre 70 units down and a height of 60 make the title
    // span 40 to 100 units below that edge.
    ScreenOverlay::Label(ScreenOverlay::Placed(card, "Title", {0.5f, 1}, {0, -70}, {560, 60}),
                         "Enjoying the game?", 40, kInk, true);
    ScreenOverlay::Label(ScreenOverlay::Placed(card, "Hint", {0.5f, 1}, {0, -125}, {560, 40}),
                         "Tap a star to rate it.", 26, kInk.WithAlpha(0.7f));
    for (int i = 0; i < kStars; ++i) {
        engine::GameObject* star =
            ScreenOverlay::Placed(card, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                  {static_cast<float>(i - kStars / 2) * 96, 10}, {88, 88});
        engine::Text* glyph = ScreenOverlay::Label(star, "\xE2\x98\x85", 76, engine::Color::White());
        // The star has no background image, so its text has to take the tap for the button on the
        // same object.
        glyph->raycastTarget = true;
        auto* button = star->AddComponent<engine::Button>();
        button->AddListener([this, i] { Pick(i + 1); });
        stars_[i] = button;
    }
    notNow_ = ScreenOverlay::TextButton(card, "NotNow", {0.5f, 0}, {-140, 80}, {240, 88},
                                        "Btn_MainButton_Gray", "Not now", [this] { Dismiss(); });
    submit_ = ScreenOverlay::TextButton(card, "Submit", {0.5f, 0}, {140, 80}, {240, 88}, "Btn_Green",
                                        "Submit", [this] { Dismiss(); });
}

// Lights the first `stars` stars: Pick(3) colours indexes 0 to 2 as on and 3 and 4 as off. Zero
// clears the row and disables Submit.
void ScreenReviewPresenter::Pick(int stars) {
    for (int i = 0; i < kStars; ++i)
        if (engine::Button* star = stars_[i].Get())
            star->gameObject()->GetComponent<engine::Text>()->color = i < stars ? kStarOn : kStarOff;
    if (engine::Button* submit = submit_.Get()) submit->SetInteractable(stars > 0);
}

void ScreenReviewPresenter::Dismiss() {
    // Without a stored callback no prompt is up, so a repeated dismissal does nothing.
    if (!done_) return;
    // Cleared before the call: the handler may ask for the next prompt.
    auto done = std::move(done_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; IsShowing
    // relies on that.
    done_ = nullptr;
    if (engine::GameObject* sheet = sheet_.Get()) sheet->SetActive(false);
    done();
}

}  // namespace platform
