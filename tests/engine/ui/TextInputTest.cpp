/*
 * Checks editing, limits and focus of a text field. Edits go in through typing, backspace or the
 * setters, and come out as the field's text, the linked label and the two lists recorded by the
 * fixture: changes for value changes and ends for finished edits. The focus test needs an
 * EventSystem to deliver its taps.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::ui {
namespace {

class TextInputTest : public test::UiFixture {
protected:
    TextInputTest()
    {
        input.textComponent = &shown;
        changed_ = input.OnValueChanged().Connect([this](const std::string& t) { changes.push_back(t); });
        ended_ = input.OnEndEdit().Connect([this](const std::string& t) { ends.push_back(t); });
    }

    GameObject& canvas = MakeCanvas("Canvas");
    TextInput& input = MakeElement<TextInput>("Value", canvas.GetTransform(), {0, 0}, {400, 80});
    Label& shown = MakeElement<Label>("Text", input.GetTransform(), {0, 0}, {400, 80});
    std::vector<std::string> changes;
    std::vector<std::string> ends;

private:
    ScopedConnection changed_;
    ScopedConnection ended_;
};

TEST_F(TextInputTest, KeepsToItsCharacterLimitInCharactersNotBytes)
{
    input.characterLimit = 3;
    input.Type("h\xc3\xa9");  // "hé": two characters, three bytes
    // Counted in bytes the field would already be full at three; counted in characters it holds
    // two, so the é fits and the x does not.
    input.Type("\xc3\xa9x");  // one more fits, the rest is cut
    EXPECT_EQ(input.Text(), "h\xc3\xa9\xc3\xa9");
    input.Backspace();  // takes the whole two-byte character
    EXPECT_EQ(input.Text(), "h\xc3\xa9");
    input.SetText("abcdef");
    EXPECT_EQ(input.Text(), "abc");
    EXPECT_EQ(shown.text, "abc");
    // One entry per edit, holding the text after the cut rather than what was asked for.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xc3\xa9", "h\xc3\xa9\xc3\xa9", "h\xc3\xa9", "abc"}));
}

TEST_F(TextInputTest, SetsTextWithoutNotifyAndDropsTypedControlCharacters)
{
    input.SetTextWithoutNotify("12");
    // Newline, tab and delete (7f) are dropped and the 3 is kept, so the whole call raises one
    // change.
    input.Type("\n\t3\x7f");
    EXPECT_EQ(input.Text(), "123");
    EXPECT_EQ(changes, (std::vector<std::string>{"123"}));
}

TEST_F(TextInputTest, ATapFocusesItAndATapElsewhereEndsTheEdit)
{
    Create("EventSystem").AddComponent<EventSystem>();
    // Gives the second tap something to land on, clear of the field, which ends at x = 400.
    MakeElement<Image>("Background", canvas.GetTransform(), {500, 0}, {400, 400});
    Tap({100, 40});
    ASSERT_TRUE(input.IsFocused());
    input.Type("42");
    Tap({600, 100});

    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
}

}  // namespace
}  // namespace eng::ui
