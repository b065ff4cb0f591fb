// Text: rich-text tags read into styled runs and stripped for measuring; plain mode leaves them alone.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace fe::uitest {
namespace {

// Checks how rich-text markup is read, first through Text's static functions, which need no app,
// then on a label in a canvas. StripRichText gives only the visible characters, while
// ParseRichText cuts the source into runs that start from a base style. The label picks between
// the marked-up and the plain reading by its supportRichText flag.
struct StripCase {
    const char* source;
    const char* shown;
};

TEST(RichText, StripsTheTagsItKnowsAndKeepsEverythingElse) {
    // A tag counts only if its name and value are both valid; otherwise it stays as text, and so
    // does its closing tag. An unclosed tag is still stripped, and a closing tag that matches
    // nothing open is kept.
    const StripCase cases[] = {
        {"<b>Stage 12</b>", "Stage 12"},
        {"<color=#ff8800>120</color> coins", "120 coins"},
        {"<color=#FF880080>x</color><size=40>big</size>", "xbig"},
        {"<b><color=red>nested</color></b>", "nested"},
        {"<b>unclosed", "unclosed"},
        {"a < b > c", "a < b > c"},
        {"<color=nope>x</color>", "<color=nope>x</color>"},
        {"<size=-3>x</size>", "<size=-3>x</size>"},
        {"<b>x</i></b>", "x</i>"},
        {"日本<b>語</b>", "日本語"},
        {"<", "<"},
        {"", ""},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Text::StripRichText(c.source), c.shown);
    }
}

TEST(RichText, RunsCarryTheStyleOfTheirTags) {
    const TextRun base{"", Color::white(), 30, false, false};
    const auto    runs =
        Text::ParseRichText("Get <color=#ff0000>5 <b>lives</b></color> <size=50>now</size>", base);
    // A new run starts wherever the style changes, so the space between the two tags is a run of
    // its own in the base style. The assert stops the test before the lines below could index past
    // a shorter list.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_EQ(runs[1].text, "5 ");
    EXPECT_EQ(runs[1].color, Color::Hex(0xff0000));
    EXPECT_EQ(runs[2].text, "lives");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::Hex(0xff0000));
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[3].color, Color::white());
    EXPECT_EQ(runs[4].size, 50);
    EXPECT_FALSE(runs[4].bold);
}

TEST_F(UiTest, ALabelReadsTagsOnlyInRichModeAndScalesWithTheCanvas) {
    Text& label = ui::MakeRect(root(), "Label").gameObject().AddComponent<Text>();
    label.text = "<b>3</b> stars";
    label.fontSize = 40;
    EXPECT_EQ(label.displayText(), "3 stars");
    label.supportRichText = false;
    EXPECT_EQ(label.displayText(), "<b>3</b> stars");
    ASSERT_EQ(label.Runs().size(), 1u);

    EXPECT_EQ(label.outline(), nullptr);
    Outline& outline = label.gameObject().AddComponent<Outline>();
    outline.effectColor = Color::Hex(0x943d5f);
    // The outline is a separate component on the same object, and it is found even when added
    // after the label.
    EXPECT_EQ(label.outline(), &outline);

    Screen::SetSize(540, 960);
    h.Step();
    EXPECT_NEAR(label.screenFontSize(), 20, 1e-4);
}

}  // namespace
}  // namespace fe::uitest
