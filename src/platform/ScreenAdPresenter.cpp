/*
 * Draws the ad state kept by HeadlessAdPresenter on a screen overlay. Build creates the
 * full-screen ad and the banner under one root and keeps pointers to the parts that change; Sync
 * copies the current state into them. The banner calls and the frame update let the base class
 * change the state first and then call Sync. No timing or reward is worked out here.
 */
#include "platform/ScreenAdPresenter.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

// Above every game canvas (the popups' is 100) and above the review sheet.
constexpr int kSortingOrder = 30100;
constexpr engine::Color kBackdrop{0.05f, 0.06f, 0.09f, 1};
constexpr engine::Color kMuted{0.62f, 0.66f, 0.74f, 1};

}  // namespace

ScreenAdPresenter::ScreenAdPresenter() : overlay_("AdOverlay", kSortingOrder) {}

// The base call comes first because Sync reads the visibility and position that it stores.
void ScreenAdPresenter::ShowBanner(AdBannerPosition position) {
    HeadlessAdPresenter::ShowBanner(position);
    Sync();
}

void ScreenAdPresenter::HideBanner() {
    HeadlessAdPresenter::HideBanner();
    Sync();
}

void ScreenAdPresenter::AfterUpdate() {
    HeadlessAdPresenter::AfterUpdate();
    // Refreshes the countdown each frame while an ad is up; the test follows the base update,
    // which may have just ended the ad.
    if (IsShowing()) Sync();
}

// Creates the whole tree once, with the full-screen ad and the banner as siblings, so that Sync
// can show either without the other. Texts that depend on the ad start empty and are filled by
// Sync.
void ScreenAdPresenter::Build(engine::GameObject* root) {
    engine::GameObject* screen = ScreenOverlay::Stretched(root, "FullScreen");
    ScreenOverlay::Fill(screen, "", kBackdrop);
    fullScreen_ = screen;

    engine::GameObject* tag = ScreenOverlay::Placed(screen, "Tag", {0, 1}, {80, -60}, {96, 44});
    // The tag and the pictures are decoration, so they are taken out of raycasts.
    ScreenOverlay::Fill(tag, "", engine::Color{1, 0.8f, 0.25f, 1})->raycastTarget = false;
    ScreenOverlay::Label(ScreenOverlay::Stretched(tag, "Text"), "Ad", 26, engine::Color::Black(), true);

    engine::GameObject* creative =
        ScreenOverlay::Placed(screen, "Creative", {0.5f, 0.5f}, {0, 80}, {600, 520});
    ScreenOverlay::Fill(creative, "Panel_Dark", engine::Color::White())->raycastTarget = false;
    engine::GameObject* icon = ScreenOverlay::Placed(creative, "Icon", {0.5f, 0.5f}, {0, 90}, {144, 120});
    ScreenOverlay::Fill(icon, "Icon_Ad", engine::Color::White())->raycastTarget = false;
    title_ = ScreenOverlay::Label(ScreenOverlay::Placed(creative, "Title", {0.5f, 0.5f}, {0, -50}, {560, 70}),
                                  "", 48, engine::Color::White(), true);
    ScreenOverlay::Label(ScreenOverlay::Placed(creative, "Note", {0.5f, 0.5f}, {0, -120}, {560, 50}),
                         "Simulated ad network", 28, kMuted);
    countdown_ =
        ScreenOverlay::Label(ScreenOverlay::Placed(screen, "Countdown", {0.5f, 0.5f}, {0, -260}, {600, 60}),
                             "", 36, engine::Color::White());

    // The handler passes no result: Close works out the reward from the time left. It captures
    // `this`, so the button must not be pressed after the presenter is gone.
    engine::Button* close = ScreenOverlay::TextButton(screen, "Close", {1, 1}, {-70, -70}, {96, 96},
                                                      "Icon_Close", "", [this] { Close(); });
    close_ = close->gameObject();

    engine::GameObject* banner = ScreenOverlay::Placed(root, "Banner", {0.5f, 0}, {0, 60}, {640, 100});
    ScreenOverlay::Fill(banner, "Panel_Light", engine::Color::White());
    ScreenOverlay::Label(ScreenOverlay::Stretched(banner, "Text"), "Ad  \xC2\xB7  Simulated banner", 30,
                         engine::Color{0.2f, 0.22f, 0.28f, 1}, true);
    banner_ = banner;
}

void ScreenAdPresenter::Sync() {
    // With nothing to show and no overlay yet, none is created; hiding a banner that was never
    // shown costs nothing. An existing overlay goes on, so that its parts get hidden.
    if (!IsShowing() && !IsBannerShown() && !overlay_.Existing()) return;
    bool built = false;
    engine::GameObject* root = overlay_.Root(built);
    // Build sets the pointers used below, so it has to run for a new root before anything is
    // updated.
    if (built || !fullScreen_) Build(root);

    fullScreen_->SetActive(IsShowing());
    if (IsShowing()) {
        bool rewarded = ShowingKind() == AdKind::Rewarded;
        // Rounded up, so 4.2 seconds reads 5 and 0.3 reads 1; the display reaches 0 only when the
        // countdown has run out.
        int left = static_cast<int>(std::ceil(RemainingSeconds()));
        title_->SetText(rewarded ? "Rewarded ad" : "Advertisement");
        // At zero a rewarded ad says that the reward is earned, while another ad shows no text and
        // only its close button.
        std::string countdown = rewarded ? "Reward earned" : "";
        if (left > 0) countdown = (rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s";
        countdown_->SetText(countdown);
        // A rewarded ad can be closed at any time, giving up the reward if time is left. Other ads
        // offer the button only at zero: with 3 seconds left it is hidden.
        close_->SetActive(rewarded || left <= 0);
    }

    banner_->SetActive(IsBannerShown());
    // Top gives anchor height 1 with offset -60, and any other position gives 0 with +60, so the
    // banner is moved inwards from its edge either way.
    bool top = BannerPosition() == AdBannerPosition::TopCenter;
    banner_->transform().SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    banner_->transform().SetAnchoredPosition({0, top ? -60.0f : 60.0f});
}

}  // namespace platform
