/*
 * Checks how markup becomes runs of text with one style each, first through ParseRichText and then
 * through a Label that shows it. The parser tests are tables of input and expected runs, all
 * starting from kBase: the first holds tags that take effect, the second tags that must survive as
 * literal text. The label test changes public fields between reads and expects the runs and plain
 * text to follow.
 */
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::ui {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const TextStyle kBase{20.0f, kWhite, false};

// Names just what differs from kBase in an expected run; the defaults equal the base colour and
// weight.
TextStyle With(float size, glm::vec4 color = kWhite, bool bold = false)
{
    return TextStyle{size, color, bold};
}

TEST(RichTextTest, SplitsTextIntoStyledRunsAndNestsTags)
{
    struct Row {
        const char* text;
        std::vector<TextRun> expected;
    };
    // Colours are compared exactly, so alpha is written as the parser must compute it: hex 80 is
    // 128, giving 128/255.
    const Row rows[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"a<b>b</b>c", {{"a", kBase}, {"b", With(20, kWhite, true)}, {"c", kBase}}},
        {"<size=40>big <color=red>red</color></size> small",
         {{"big ", With(40)}, {"red", With(40, kRed)}, {" small", kBase}}},
        {"<color=#00FF0080>half green</color>", {{"half green", With(20, {0, 1, 0, 128.0f / 255.0f})}}},
        {"<color=#0000ff>blue</color>", {{"blue", With(20, {0, 0, 1, 1})}}},
        {"<color=RED>shout</color>", {{"shout", With(20, kRed)}}},
        {"<size=12.5>x", {{"x", With(12.5f)}}},  // left open: lasts to the end
        {"<b></b>", {}},
        {"<b>a</b><b>b</b>", {{"ab", With(20, kWhite, true)}}},  // one style, one run
        {"<color=red><b>x</b></color>", {{"x", With(20, kRed, true)}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ParseRichText(row.text, kBase), row.expected) << row.text;
    }
}

TEST(RichTextTest, ShowsMalformedTagsAsTextAndKeepsGoing)
{
    struct Row {
        const char* text;
        std::vector<TextRun> expected;
    };
    // A rejected tag opens no style, so it merges with the text after it into one run.
    const Row rows[] = {
        {"<size=abc>x", {{"<size=abc>x", kBase}}},
        {"<size=-3>x", {{"<size=-3>x", kBase}}},
        {"<size=inf>x", {{"<size=inf>x", kBase}}},
        {"<color=#12>x", {{"<color=#12>x", kBase}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},
        {"<color=rouge>x", {{"<color=rouge>x", kBase}}},
        {"<i>x</i>", {{"<i>x</i>", kBase}}},
        {"</b>x", {{"</b>x", kBase}}},
        {"a < b", {{"a < b", kBase}}},
        {"<b", {{"<b", kBase}}},
        {"x<", {{"x<", kBase}}},
        {"<<b>y</b>", {{"<", kBase}, {"y", With(20, kWhite, true)}}},
        // A closing tag that is not the innermost open one stays text; the right one still closes.
        {"<b><size=30>x</b></size>y", {{"x</b>", With(30, kWhite, true)}, {"y", With(20, kWhite, true)}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ParseRichText(row.text, kBase), row.expected) << row.text;
    }
}

class LabelTest : public test::UiFixture {};

TEST_F(LabelTest, ReadsAsPlainTextAndFollowsChangesToItsTextAndFlag)
{
    GameObject& canvas = MakeCanvas("Canvas");
    auto& label = MakeElement<Label>("Price", canvas.GetTransform(), {0, 0}, {200, 50});
    label.fontSize = 30.0f;
    label.text = "<size=20>$</size>1.99";
    EXPECT_EQ(label.PlainText(), "$1.99");
    // The dollar sign has its own size of 20; the rest falls back to fontSize, 30, as the second
    // run.
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[1].style.size, 30.0f);

    label.text = "<b>Claim</b>";
    EXPECT_EQ(label.PlainText(), "Claim");
    // With the flag off the same string is read literally, so the tags become part of the plain
    // text.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), "<b>Claim</b>");
}

}  // namespace
}  // namespace eng::ui
