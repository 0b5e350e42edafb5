/*
 * Checks the life of an edit in an input field: a tap gives focus, typed text changes the field,
 * and a return or a press elsewhere ends the edit and calls the listener. SetUp builds the field
 * with its text and placeholder, plus a second widget to press instead, and collects the ended
 * texts in a list. Input arrives through Input, as injected text or SDL events, and is taken in by
 * the next Step.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestBase.h"

namespace uitest {
namespace {

using engine::Input;

class InputFields : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Built switched off so the field wakes with its parts in place, as a template's would.
        fieldObject = Widget("InputField_Map", {0, 200}, {400, 80});
        fieldObject->SetActive(false);
        ImageOn(fieldObject);
        auto* text = Widget("Text", {0, 0}, {380, 60}, fieldObject)->AddComponent<engine::Text>();
        auto* hint = Widget("Placeholder", {0, 0}, {380, 60}, fieldObject)->AddComponent<engine::Text>();
        hint->SetText("Stage number");
        field = fieldObject->AddComponent<engine::InputField>();
        field->textComponent = text;
        field->placeholder = hint;
        field->AddEndEditListener([this](const std::string& s) { ended.push_back(s); });
        fieldObject->SetActive(true);
        elsewhere = Widget("Elsewhere", {0, -300}, {200, 100});
        ImageOn(elsewhere);
        Step();
    }
    static void Type(const std::string& s) {
        Input::Instance().InjectText(s);
        Step();
    }
    const std::string& shown() const { return field->textComponent->text(); }
    bool hintShown() const { return field->placeholder->enabled(); }

    GameObject *fieldObject = nullptr, *elsewhere = nullptr;
    engine::InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFields, ATapFocusesTypingEditsAndReturnEndsTheEdit) {
    Type("7");
    EXPECT_EQ(field->text(), "") << "nothing is typed into a field without focus";
    EXPECT_TRUE(hintShown());

    Tap(ScreenOf(fieldObject));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    Type("12a");
    EXPECT_EQ(shown(), "12a");
    EXPECT_FALSE(hintShown());
    engine::DrawList list;
    list.Begin({}, {}, {750, 1334});
    field->Draw(list);
    ASSERT_EQ(list.items().size(), 1u) << "the caret, just after typing";
    // The text box is 380 wide with its pivot in the middle, so -190 is its left edge. The
    // layout's width is in canvas units, which 0.01 turns into world units.
    const float textLeft = field->textComponent->transform().TransformPoint({-190, 0}).x;
    EXPECT_NEAR(list.vertices()[0].x, textLeft + field->textComponent->layout().width * 0.01f, 1e-4f)
        << "at the end of the text";
    // From "12a" two backspaces leave "1", then two syllables go in and the last comes off again.
    // Each syllable is three bytes in UTF-8, so removing a single byte would leave a broken
    // character.
    Type("\b\b가나\b");
    EXPECT_EQ(field->text(), "1가") << "backspace takes whole characters, Hangul too";
    Type("<b>");
    EXPECT_EQ(shown(), "1가<b>");
    EXPECT_FALSE(field->textComponent->style().richText) << "tags show as typed";
    Type("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"1가<b>"}));
    Type("x");
    EXPECT_EQ(field->text(), "1가<b>");

    Tap(ScreenOf(fieldObject));
    // Five characters are left for six backspaces: the extra one does nothing on the empty text.
    Type("\b\b\b\b\b\b");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hintShown());
}

TEST_F(InputFields, APressElsewhereEndsTheEditButOneOnTheFieldDoesNot) {
    Tap(ScreenOf(fieldObject));
    Type("5");
    Tap(ScreenOf(fieldObject, {0.9f, 0.5f}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ended.empty());
    Tap(ScreenOf(elsewhere));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
    Tap(ScreenOf(elsewhere));
    EXPECT_EQ(ended.size(), 1u) << "an edit ends once";
}

TEST_F(InputFields, TheLimitCountsCharactersAndTypingKeepsGameKeysQuiet) {
    field->characterLimit = 3;
    Tap(ScreenOf(fieldObject));
    Type("ab");
    // There is room for one more character, so the first syllable goes in and the rest is dropped.
    // The result is three characters but five bytes.
    Type("다라x");
    EXPECT_EQ(field->text(), "ab다");

    // Through SDL's own events: the 'c' key types a letter rather than opening the cheat panel.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_C;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "c", sizeof text.text.text);
    SDL_Event backspace = key;
    backspace.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    // The order counts: the field is full, so the backspace has to make room first, or the limit
    // would refuse the letter.
    Input::Instance().HandleEvent(backspace);
    Input::Instance().HandleEvent(key);
    Input::Instance().HandleEvent(text);
    Step();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::C));

    field->DeactivateInputField();
    Input::Instance().HandleEvent(key);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::C));
}

TEST_F(InputFields, ASwitchedOffFieldDropsItsFocusQuietly) {
    Tap(ScreenOf(fieldObject));
    fieldObject->SetActive(false);
    // No Step comes before these checks: focus and selection must be gone as soon as SetActive
    // returns, and the listener is not called.
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(engine::EventSystem::Instance().selected(), nullptr);
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace uitest
