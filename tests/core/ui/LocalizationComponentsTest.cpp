/*
 * Checks when labels take their localized text and when text colours are applied. The fixture
 * feeds a small table to the localization manager through a replaceable source, and a reload is
 * needed before a new source or language takes effect. Labels and the button are built inactive,
 * so that keys are set before the first enable. Most checks write a recognisable value, step some
 * frames and see whether a component replaced it.
 */
#include "BuildPaths.h"
#include <optional>
#include <string>

#include "core/ButtonTextColorComponent.h"
#include "core/GameResources.h"
#include "core/LocalizationComponent.h"
#include "core/LocalizationManager.h"
#include "core/TextColorComponent.h"
#include "core/popups/PopupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr const char* kTable = R"([
  {"key": "str_ui_ok", "en": "OK", "ko": "확인"},
  {"key": "str_ui_cancel", "en": "Cancel", "ko": "취소"}
])";

class LabelComponents : public PopupFixture {
  protected:
    // The source has to be in place before the reload that reads it. Tests therefore begin with
    // the English table loaded.
    void SetUp() override {
        PopupFixture::SetUp();
        Use(kTable);
        LocalizationManager::Instance().ReloadLocalizationData("en");
    }
    // The start-up check is static and outlives the test, while one test's check refers to a local
    // variable. It is cleared so that no later call reaches that variable after it is gone.
    void TearDown() override {
        TextColorComponent::SetStartupComplete(nullptr);
        PopupFixture::TearDown();
    }
    // The table is copied into the source function, so it stays valid after this call returns. An
    // empty optional stands for a table that cannot be read, and the requested name is ignored.
    static void Use(std::optional<std::string> table) {
        LocalizationManager::Instance().SetTextSource([table](const std::string&) { return table; });
    }
    // A label with a key, made inactive so the test decides when it first shows.
    static engine::Text* Label(const char* key, GameObject* parent = nullptr) {
        // The key doubles as the object's name. Without a parent the label goes under the main
        // canvas.
        GameObject* go = GameObject::Create(key, parent ? parent : GameObject::Find("Canvas"));
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetText("template");
        go->AddComponent<LocalizationComponent>()->key = key;
        return text;
    }
    // Compares without tolerance, so an expected colour has to be the very same float values.
    static bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};

TEST_F(LabelComponents, ALabelTakesItsTextOnceAndALanguageChangeOnlyWhenAsked) {
    engine::Text* ok = Label("str_ui_ok");
    ok->gameObject()->SetActive(true);
    EXPECT_EQ(ok->text(), "OK") << "in the same enable";

    GameObject* panel = GameObject::Create("Panel", GameObject::Find("Canvas"));
    engine::Text* hidden = Label("str_ui_cancel", panel);
    // Being shown once gives this label its English text. The later check for "Cancel" then proves
    // that it was passed over, not that it was never localized.
    hidden->gameObject()->SetActive(true);
    hidden->gameObject()->SetActive(false);  // a panel page not on show

    LocalizationManager::Instance().ReloadLocalizationData("ko");
    ok->gameObject()->SetActive(false);
    ok->gameObject()->SetActive(true);
    EXPECT_EQ(ok->text(), "OK") << "re-enabling does not re-localize";

    GameObject* canvas = GameObject::Find("Canvas");
    // The first pass skips the inactive label and the second includes it, so the two calls
    // together show what the flag changes.
    LocalizationComponent::SetLocalizeAll(canvas, false);
    EXPECT_EQ(ok->text(), "확인");
    EXPECT_EQ(hidden->text(), "Cancel") << "inactive labels only when asked";
    LocalizationComponent::SetLocalizeAll(canvas, true);
    EXPECT_EQ(hidden->text(), "취소");
}

TEST_F(LabelComponents, ALabelWaitsForTheTable) {
    // SetUp has already loaded the English table; reloading from an empty source takes it away
    // again.
    Use(std::nullopt);
    LocalizationManager::Instance().ReloadLocalizationData("en");
    engine::Text* ok = Label("str_ui_ok");
    ok->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(ok->text(), "template") << "keeps the template's text while there is no table";
    Use(kTable);
    LocalizationManager::Instance().ReloadLocalizationData("en");
    // The label was enabled long before and is not touched here: it picks up the table by itself
    // within one frame.
    Step();
    EXPECT_EQ(ok->text(), "OK");
}

TEST_F(LabelComponents, TextColoursWaitForStartUpAndFallBackToWhite) {
    bool ready = false;
    // The check reads the local flag by reference, so setting it later is seen on the next frame
    // without registering again.
    TextColorComponent::SetStartupComplete([&] { return ready; });
    GameObject* go = GameObject::Create("Label", GameObject::Find("Canvas"));
    auto* text = go->AddComponent<engine::Text>();
    text->SetOutline(2, Color::Black(), engine::OutlineStyle::EightDirection);
    // Green differs from both the red of the key and the white fallback, so an early change of
    // either kind would show.
    text->color = {0, 1, 0, 1};
    auto* colors = go->AddComponent<TextColorComponent>();
    colors->color_key = "text_red";
    Step(2);
    EXPECT_TRUE(Same(text->color, {0, 1, 0, 1})) << "not before start-up completes";
    ready = true;
    Step();
    EXPECT_TRUE(Same(text->color, {1, 0, 0, 1}));
    EXPECT_TRUE(Same(text->style().outlineColor, Color::White())) << "the empty outline key is white";
    EXPECT_TRUE(text->enabled());

    // The new colours are expected without a frame in between. The two keys are resolved
    // separately: the unknown one falls back to white while the outline still gets its own colour.
    colors->SetChangeColor("no_such_key", "outline_dark");
    EXPECT_TRUE(Same(text->color, Color::White()));
    EXPECT_TRUE(Same(text->style().outlineColor, {0.1f, 0.1f, 0.2f, 1}));

    // Without the colour asset every key is white.
    engine::Resources::SetRoot(PEG_TEST_FIXTURES "/popups/Scenes");
    // Comes after the root change and before the next colour request. The same key gave red
    // earlier, so white now can only be the fallback.
    GameResources::ResetForTests();
    colors->SetChangeColor("text_red");
    EXPECT_TRUE(Same(text->color, Color::White()));
}

TEST_F(LabelComponents, ButtonLabelsFollowTheInteractableStateOnce) {
    GameObject* go = GameObject::Create("Button", GameObject::Find("Canvas"));
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    GameObject* label = GameObject::Create("Text", go);
    auto* text = label->AddComponent<engine::Text>();
    auto* colors = go->AddComponent<ButtonTextColorComponent>();
    colors->objText = label;
    colors->color_normal_key = "text_red";
    colors->color_disable_key = "text_gray";
    go->SetActive(true);
    Step();
    EXPECT_TRUE(Same(text->color, {1, 0, 0, 1}));

    button->SetInteractable(false);
    Step();
    EXPECT_TRUE(Same(text->color, {0.5f, 0.5f, 0.5f, 1})) << "in the next frame";
    // Blue is written by hand as a marker. If the component set its colour every frame, it would
    // be overwritten within these three frames.
    text->color = {0, 0, 1, 1};
    Step(3);
    EXPECT_TRUE(Same(text->color, {0, 0, 1, 1})) << "only when the state changes";
    button->SetInteractable(true);
    Step();
    EXPECT_TRUE(Same(text->color, {1, 0, 0, 1}));
}

}  // namespace
