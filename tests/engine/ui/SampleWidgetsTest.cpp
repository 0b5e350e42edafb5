/*
 * Loads the game's own Sample_Widgets scene into a headless 750 x 1334 renderer, then checks that
 * it holds the expected kinds of widget, fills the screen and reacts to a pointer. The fixture
 * installs the UI, the asset root and the scene loader before it loads the scene, and collects the
 * engine errors logged meanwhile, which the first test requires to be none. Lookups start from the
 * scene's Canvas, and input is injected and stepped a frame at a time.
 */
#include "BuildPaths.h"
#include <filesystem>
#include <memory>
#include <set>

#include "engine/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vec2;

// Derives from EngineTest and not from UiTest, because the camera and canvas come with the loaded
// scene and must not be built a second time.
class SampleWidgets : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Swapped in before anything loads, so errors from loading the scene are kept as well. The
        // lambda holds this, so TearDown has to put the old sink back before the fixture is
        // destroyed.
        oldSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
        engine::Input::Instance().Clear();
        engine::EventSystem::Instance().Reset();
        engine::UiSystem::Install();
        engine::Resources::SetRoot({});  // the game's own assets
        engine::SceneLoader::Install();
        renderer = engine::Renderer::Create({engine::RendererOptions::Mode::Headless, 750, 1334});
        // A failed assert leaves SetUp early, and gtest then skips the test body. The tests can
        // therefore use renderer and canvas without checking them. TearDown still runs in that
        // case.
        ASSERT_TRUE(renderer);
        std::string error;
        ASSERT_TRUE(engine::Scene::Load("Sample_Widgets", &error)) << error;
        canvas = GameObject::Find("Canvas");
        ASSERT_TRUE(canvas);
        Step(3);
    }
    void TearDown() override {
        EngineTest::TearDown();
        renderer.reset();
        engine::UiSystem::Uninstall();
        engine::Runtime::RemoveSystem(&engine::Input::Instance());
        engine::Input::Instance().Clear();
        // Restored last, so errors logged during the steps above still go to this fixture's list.
        engine::SetLogSink(oldSink_);
    }
    // ASSERT macros need a function that returns void, so a missing path records a failure here
    // and null still goes back to the caller.
    GameObject* At(const char* path) const {
        GameObject* o = canvas->FindPath(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Takes the centre of the rect and not the object's position, as the two differ when the pivot
    // is off centre.
    static Vec2 ScreenOf(GameObject* o) {
        Vec2 world = o->transform().TransformPoint(o->transform().rect().center());
        return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    static void Tap(Vec2 p) {
        // Press and release each get a frame of their own, so the press has been handled before
        // the release arrives.
        engine::Input::Instance().InjectPointerDown(p);
        Step();
        engine::Input::Instance().InjectPointerUp(p);
        Step();
    }

    std::unique_ptr<engine::Renderer> renderer;
    GameObject* canvas = nullptr;
    std::vector<std::string> errors;

  private:
    engine::LogSink oldSink_;
};

TEST_F(SampleWidgets, HoldsEveryWidgetAndDrawsAFullScreen) {
    using engine::Image;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // One image may add several kinds, for example a sliced one that is also grey. The set is
    // compared as a whole further down, so each kind has to turn up at least once.
    std::set<std::string> kinds;
    for (Image* img : canvas->GetComponentsInChildren<Image>(true)) {
        if (img->sprite && img->type == Image::Type::Simple) kinds.insert("simple");
        if (img->type == Image::Type::Sliced) kinds.insert("sliced");
        if (img->type == Image::Type::Filled && img->fillMethod == Image::FillMethod::Horizontal)
            kinds.insert("bar");
        if (img->type == Image::Type::Filled && img->fillMethod == Image::FillMethod::Radial360)
            kinds.insert("radial");
        if (img->greyscale) kinds.insert("grey");
        if (img->shine) kinds.insert("shine");
        if (!img->sprite) kinds.insert("flat");
    }
    for (auto* t : canvas->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& s = t->text();
        if (s.find("한국어") != std::string::npos) kinds.insert("ko");
        if (s.find("English") != std::string::npos) kinds.insert("en");
        if (s.find("日本語") != std::string::npos) kinds.insert("ja");
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"simple", "sliced", "bar", "radial", "grey", "shine", "flat",
                                            "ko", "en", "ja"}));
    EXPECT_GE(canvas->GetComponentsInChildren<engine::Button>().size(), 3u);
    EXPECT_TRUE(canvas->GetComponentInChildren<engine::CanvasGroup>());
    EXPECT_TRUE(canvas->GetComponentInChildren<engine::RectMask2D>());
    EXPECT_TRUE(canvas->GetComponentInChildren<engine::InputField>());
    auto* scroll = canvas->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_TRUE(scroll && scroll->content);
    EXPECT_TRUE(scroll->content->GetComponent<engine::VerticalLayoutGroup>());
    GameObject* grid = At("Grid");
    ASSERT_TRUE(grid && grid->GetComponent<engine::GridLayoutGroup>());
    EXPECT_FALSE(At("Grid/Cell_2")->activeSelf());
    EXPECT_FLOAT_EQ(grid->transform().size().y, 212) << "8 shown cells in rows of 6: two rows";

    const std::string shot = (std::filesystem::path(testing::TempDir()) / "Sample_Widgets.png").string();
    EXPECT_TRUE(renderer->SavePNG(shot));
    std::set<uint32_t> colours;
    int lit = 0, samples = 0;
    // Samples every tenth pixel both ways, starting at 5: 75 columns by 133 rows make 9975
    // samples. More than 9975 * 9 / 10 = 8977 of them, in whole numbers, must be lit.
    for (int y = 5; y < 1334; y += 10)
        for (int x = 5; x < 750; x += 10, ++samples) {
            engine::Color c = renderer->ReadPixel(x, y);
            // Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.5 gives
            // 127.5 + 0.5 = 128. The three bytes are packed into one number so that the set can
            // count distinct colours.
            auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
            colours.insert(byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b));
            // Adds 1 when the channels sum to more than 0.2, so a dark grey of 0.07 each, 0.21 in
            // all, still counts as lit.
            lit += (c.r + c.g + c.b) > 0.2f;
        }
    EXPECT_GT(colours.size(), 60u) << "sprites, texts and panels, not a flat fill";
    EXPECT_GT(lit, samples * 9 / 10) << "the background fills the screen";
}

TEST_F(SampleWidgets, ItsWidgetsAnswerThePointer) {
    auto* field = canvas->GetComponentInChildren<engine::InputField>();
    Tap(ScreenOf(At("Buttons/Button_Edit")));
    EXPECT_TRUE(field->isFocused()) << "the edit button's binding focuses the field";
    // The text is not addressed to a field. The focus gained by the tap is what brings it to this
    // one, so the tap has to come first.
    engine::Input::Instance().InjectText("42");
    Step();
    EXPECT_EQ(field->text(), "42");

    GameObject* content = At("Scroll/Content");
    const Vec2 from = ScreenOf(At("Scroll/Content/Row_1"));
    engine::Input::Instance().InjectPointerDown(from);
    Step();
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    // Five moves of 20 pixels, a frame each, end at the 100 where the pointer is released.
    for (int i = 1; i <= 5; ++i) {
        engine::Input::Instance().InjectPointerMove(from + Vec2{0, 20.0f * static_cast<float>(i)});
        Step();
    }
    engine::Input::Instance().InjectPointerUp(from + Vec2{0, 100});
    Step();
    // The pointer travels 100 pixels in all. Asking for more than 80 leaves room for the part of
    // the travel that goes into starting the drag.
    EXPECT_GT(content->transform().anchoredPosition().y, 80);
}

}  // namespace
}  // namespace uitest
