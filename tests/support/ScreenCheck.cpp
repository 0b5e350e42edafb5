/*
 * Turns the boxes of labels and panels into screen pixels and reports what is badly placed or
 * unreadable, then runs that check on the real game in each language and screen size. Local rects
 * go through world space and the main camera to pixel boxes, which are compared with small
 * tolerances; the findings gather in a list of strings that is empty when nothing was found. In
 * the fixture the order matters: SetUp picks the screen size and language, a Start method then
 * fills `game` and `pm`, and only after that can screens be opened, checked and closed.
 */
#include "support/ScreenCheck.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "core/LocalizationManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/BattleBot.h"

namespace testing_support {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its parameter as "ko
// 750x1334" and not as raw bytes.
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.lang << " " << look.width << "x" << look.height;
}

// Gives names such as en_450x800; GoogleTest accepts only letters, digits and underscores here,
// and each name must be unique.
std::string LookName(const ::testing::TestParamInfo<Look>& info) {
    return info.param.lang + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

std::vector<Look> AllLooks() {
    return {Look{"ko", 750, 1334}, Look{"en", 750, 1334}, Look{"ko", 450, 800},
            Look{"en", 450, 800},  Look{"ko", 1080, 2340}, Look{"en", 1080, 2340}};
}

// Screen-pixel box of a local rect of `t`.
Rect OnScreen(const engine::Transform& t, Rect local) {
    const engine::Affine2 toWorld = t.LocalToWorld();
    // The bounds start inside out, so the first corner replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are needed because the transform may be rotated: a square turned by 45
    // degrees has its min and max corners at the same x, and those two alone would give a box of
    // no width.
    for (Vec2 c : {local.min(), local.max(), Vec2{local.x, local.y + local.height},
                   Vec2{local.x + local.width, local.y}}) {
        const Vec2 w = toWorld.Apply(c);
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect OnScreen(const GameObject& o) {
    return OnScreen(o.transform(), o.transform().rect());
}

// Where the text's lines are drawn inside its rect, the way the text renderer aligns them.
Rect DrawnBox(const engine::Text& t) {
    const engine::TextLayout& l = t.layout();
    const Rect r = t.transform().rect();
    // Left and top alignment are the starting values and the cases below replace them. Y grows
    // upwards, so `top` is the upper edge: 40 units of lines in the middle of a rect from 0 to 100
    // get top 70 and fill 30 to 70.
    float left = r.x, top = r.y + r.height;
    if (t.style().horizontal == engine::HorizontalAlign::Center) left = r.x + (r.width - l.width) * 0.5f;
    if (t.style().horizontal == engine::HorizontalAlign::Right) left = r.x + r.width - l.width;
    if (t.style().vertical == engine::VerticalAlign::Middle) top = r.y + (r.height + l.height) * 0.5f;
    if (t.style().vertical == engine::VerticalAlign::Bottom) top = r.y + l.height;
    return OnScreen(t.transform(), {left, top - l.height, l.width, l.height});
}

// Overlap of more than a couple of pixels both ways (lines' leading may touch).
bool Overlap(Rect a, Rect b) {
    // Boxes that are apart give a negative width or height. One spanning x 0 to 100 and one
    // starting at 98 share exactly 2 pixels and still pass.
    constexpr float kTouch = 2;
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kTouch && h > kTouch;
}

bool Inside(Rect inner, Rect outer) {
    // Each edge may stick out by one pixel, so a box starting at x -1 still counts as inside a
    // screen that starts at 0.
    constexpr float kRounding = 1;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.x + inner.width <= outer.x + outer.width + kRounding &&
           inner.y + inner.height <= outer.y + outer.height + kRounding;
}

namespace {

bool Masked(const GameObject& o) {
    // The walk starts at the object itself, so a mask on the label's own object counts too.
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<engine::RectMask2D>()) return true;
    return false;
}

}  // namespace

std::string Describe(Rect r) {
    std::ostringstream s;
    s << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

// What a player would see as broken on one screen: labels showing keys or placeholders, labels spilling out
// of their rects, off the screen or onto each other, and panels not wholly on the screen.
std::vector<std::string> ScreenFaults(const GameObject& root, const std::vector<std::string>& panels) {
    std::vector<std::string> faults;
    const Rect screen{0, 0, engine::Screen::width(), engine::Screen::height()};
    std::vector<const engine::Text*> shown;
    for (const engine::Text* t : root.GetComponentsInChildren<engine::Text>()) {
        // A label that is off, empty or fully transparent draws nothing, so it can neither be
        // wrong nor cover another.
        if (!t->isActiveAndEnabled() || t->text().empty() || t->color.a <= 0) continue;
        const std::string where = t->gameObject()->PathFrom(&root) + " \"" + t->text() + "\"";
        if (t->text().find("str_") != std::string::npos || t->text() == "NONE")
            faults.push_back(where + ": an unresolved key");
        if (t->text().find('{') != std::string::npos)
            faults.push_back(where + ": an unformatted placeholder");
        if (t->overflows())
            faults.push_back(where + ": " + std::to_string(t->layout().width) + "x" +
                             std::to_string(t->layout().height) + " spills out of its rect " +
                             Describe(t->transform().rect()));
        // The text and overflow checks above have already run for these labels; only the position
        // checks, here and in the pairs below, leave them out.
        if (Masked(*t->gameObject())) continue;  // scrolled lists may hold labels out of view
        if (!Inside(DrawnBox(*t), screen))
            faults.push_back(where + ": off the screen at " + Describe(DrawnBox(*t)));
        shown.push_back(t);
    }
    // Starting `j` after `i` compares each pair once and no label with itself.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (Overlap(DrawnBox(*shown[i]), DrawnBox(*shown[j])))
                faults.push_back(shown[i]->gameObject()->PathFrom(&root) + " and " +
                                 shown[j]->gameObject()->PathFrom(&root) + ": drawn over each other");
    for (const std::string& path : panels) {
        const GameObject* panel = root.FindPath(path);
        // A path that finds nothing is a fault too; otherwise a renamed panel would silently go
        // unchecked.
        if (!panel) {
            faults.push_back(path + ": missing");
        } else if (!Inside(OnScreen(*panel), screen)) {
            faults.push_back(path + ": not wholly on the screen at " + Describe(OnScreen(*panel)));
        }
    }
    return faults;
}


void ScreensFixture::SetUp() {
    GameSceneTest::SetUp();
    engine::RendererOptions ro;
    ro.mode = engine::RendererOptions::Mode::Headless;
    ro.width = GetParam().width;
    ro.height = GetParam().height;
    // Releasing the held renderer first means the new one is not created while the old one still
    // exists.
    renderer_.reset();
    renderer_ = engine::Renderer::Create(ro);
    ASSERT_TRUE(renderer_);
    DrawOnlyScreenshots();
    // The table is loaded once per process; the stored choice decides the first load.
    engine::Prefs::SetString("LangCode", GetParam().lang);
    engine::Prefs::SetInt("Tuto_Pin", 1);  // past the pin tutorial: the speed button shows
    // Once an earlier test has loaded the table, the stored code alone would leave that test's
    // language in place.
    if (LocalizationManager::Instance().IsLoad())
        LocalizationManager::Instance().ReloadLocalizationData(GetParam().lang);
}

// A failed ASSERT returns from this method only, so a caller that goes on may find `game` or `pm`
// still null.
void ScreensFixture::StartInBattle() {
    game = StartAccepted();
    ASSERT_TRUE(game);
    ASSERT_EQ(LocalizationManager::Instance().GetLanguage(), GetParam().lang);
    BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    Frames(120);  // the counters and the strip settle
    pm = PopupManager::Instance();
    ASSERT_TRUE(pm);
}

void ScreensFixture::StartInLobby() {
    // The base class must be named: this method hides the inherited one, and a plain call would
    // recurse.
    game = GameSceneTest::StartInLobby();
    ASSERT_TRUE(game);
    Frames(30);
    pm = PopupManager::Instance();
    ASSERT_TRUE(pm);
    ASSERT_EQ(LocalizationManager::Instance().GetLanguage(), GetParam().lang);
}

void ScreensFixture::Check(const std::string& name, const std::string& root, const std::vector<std::string>& panels,
                           int settleFrames) {
    Frames(settleFrames);
    const Look& look = GetParam();
    const bool reference = look.width == 750 && look.height == 1334;
    // The picture is taken before the checks, so a failing screen leaves one as well. The name
    // "shop" gives ko_shop at the reference size and ko_shop_450x800 at the small one.
    Screenshot(look.lang + "_" + name +
               (reference ? "" : "_" + std::to_string(look.width) + "x" + std::to_string(look.height)));
    GameObject* o = Find(root);
    // A closed root must fail here, because its labels would all be skipped as inactive and the
    // check would pass on nothing.
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << ": " << root << " is not open";
    EXPECT_THAT(ScreenFaults(*o, panels), ::testing::IsEmpty()) << name;
}

void ScreensFixture::Sweep(const std::string& name, const std::string& root, size_t count,
                           const std::function<void(size_t)>& show) {
    GameObject* o = Find(root);
    ASSERT_TRUE(o) << name;
    // Faults of all contents gather here under their index, as in "3: ...", so one failure lists
    // every bad content and not just the first.
    std::vector<std::string> faults;
    for (size_t i = 0; i < count; ++i) {
        show(i);
        Frames(1);
        for (std::string& f : ScreenFaults(*o, {})) faults.push_back(std::to_string(i) + ": " + f);
    }
    EXPECT_THAT(faults, ::testing::IsEmpty()) << name << ", every content";
}

void ScreensFixture::CloseAll() {
    // Needs `pm`, so one of the Start methods must have succeeded before.
    pm->HideAllPopup();
    Frames(40);
}

}  // namespace testing_support
