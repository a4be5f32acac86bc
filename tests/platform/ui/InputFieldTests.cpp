/*
 * Drives a single-line text field with fed input and checks its text, its focus and the events it
 * raises. The fixture builds a frame with a shown text and a hint, and records each value-changed
 * and end-edit event in a list. A test feeds text or keys, runs one frame, then compares the field
 * with those lists. Typing counts only after a click has given the field focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "platform/ui/InputField.h"

using stage::Input;
using stage::InputField;
using stage::KeyCode;

namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        auto& canvas = MakeCanvas("Console");
        // With anchors, pivot and position all zero the frame covers x 0 to 800 and y 0 to 100, so
        // a click at (100, 50) hits it and one at (500, 1500) misses.
        auto& frame =
            MakeImage("Command", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {800, 100}});
        field = &frame.object().AddComponent<InputField>();
        auto& shown =
            MakeElement("Shown", frame.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto& hint =
            MakeElement("Hint", frame.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        text = &shown.object().AddComponent<stage::Text>();
        placeholder = &hint.object().AddComponent<stage::Text>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged().Subscribe([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit().Subscribe([this](const std::string& v) { ends.push_back(v); });
        RunFrames(1);
    }

    static void Type(const std::string& typed) {
        Input::FeedText(typed);
        RunFrames(1);
    }
    static void Key(KeyCode key) {
        // Press and release arrive before the same frame, so the field has to act on the press
        // although the key is up again by then.
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        RunFrames(1);
    }

    InputField* field = nullptr;
    stage::Text* text = nullptr;
    stage::Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

using Texts = std::vector<std::string>;

TEST_F(InputFieldTest, TakesTypingOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    Click({100, 50});
    EXPECT_TRUE(field->isFocused());
    Type("help");
    Type(" me");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "help m");
    EXPECT_EQ(text->text(), "help m");
    EXPECT_FALSE(placeholder->enabled());
    // One event per batch that changed the text; the list starts with "help", so typing without
    // focus raised none.
    EXPECT_EQ(changes, (Texts{"help", "help me", "help m"}));

    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (Texts{"help m"}));
    Type("x");
    EXPECT_EQ(field->text(), "help m");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Click({100, 50});
    Type("data");
    Click({500, 1500});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (Texts{"data"}));
}

TEST_F(InputFieldTest, KeepsToTheCharacterLimitCountingCharactersNotBytes) {
    field->SetCharacterLimit(4);
    Click({100, 50});
    Type("h\xC3\xA9llo!");  // "héllo!": é is two bytes, one character
    // The limit of 4 admits h, é, l and l, which take five bytes; the rest is dropped.
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    // Three erasures leave one character, so é went as a whole and not byte by byte.
    EXPECT_EQ(field->text(), "h");
    // Typing and erasing within one frame apply in the order they came.
    Input::FeedText("ab");
    // "h" grows to "hab", this press cuts it to "ha", then "c" makes "hac"; applying all text
    // before the key would give "hab".
    Input::FeedKey(KeyCode::Backspace, true);
    Input::FeedText("c");
    RunFrames(1);
    EXPECT_EQ(field->text(), "hac");
}

TEST_F(InputFieldTest, SetTextKeepsToOneLineAndTheLimit) {
    field->SetCharacterLimit(5);
    field->SetText("ab\ncd\r\tefgh");
    // The control characters go before the limit counts: cutting to five first would keep the line
    // break and leave only "abcd".
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(changes, (Texts{"abcde"}));
    field->SetTextWithoutNotify("");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
    field->SetInteractable(false);
    Click({100, 50});
    Type("no");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
