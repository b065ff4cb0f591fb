// Input field: focus by tap, typing within the limit and the content type, Backspace, Return and Escape,
// and an input method's composition.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace fe::uitest {
namespace {

// Drives an input field through a real tap, injected text and key presses, and checks what it
// stores, what its label shows and what its listeners hear. SetUp builds a box with the field, a
// label and a placeholder, plus a button to tap elsewhere. Each test focuses the field by tapping
// the box, sends text through Type, then compares the text with the two logs that the listeners
// fill. The parameterised suite at the end reuses the same setup with a different content type for
// each case.
class InputFieldTest : public UiTest {
  protected:
    InputField*              field = nullptr;
    Text*                    label = nullptr;
    Text*                    hint = nullptr;
    std::vector<std::string> changes, ends;

    void SetUp() override {
        UiTest::SetUp();
        Image& box = MakeImage(root(), "Name", {0, 300}, {600, 100});
        field = &box.gameObject().AddComponent<InputField>();
        label = &ui::MakeRect(box.transform(), "Text").gameObject().AddComponent<Text>();
        hint = &ui::MakeRect(box.transform(), "Placeholder").gameObject().AddComponent<Text>();
        // Neither child takes raycasts, so a tap on the box meets the box's own image, where the
        // field sits, and not the text over it.
        label->raycastTarget = hint->raycastTarget = false;
        field->textComponent = Ref<Text>(label);
        field->placeholder = Ref<Graphic>(hint);
        field->onValueChanged.AddListener(Owner::None(),
                                          [this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener(Owner::None(), [this](const std::string& t) { ends.push_back(t); });
        MakeButton(root(), "Elsewhere", {0, -500});
    }

    // Injected text waits in Input until the step runs a frame. The whole string arrives in one
    // frame, so it is reported as one change, however many characters it holds.
    void Type(const std::string& utf8) {
        Input::InjectText(utf8);
        h.Step();
    }
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocusedAndStopsAtTheLimit) {
    field->characterLimit = 5;
    // Text typed without focus is dropped, not saved up: after the tap below, the field holds
    // "héllo" with nothing of "ignored" before it.
    Type("ignored");
    EXPECT_EQ(field->text(), "");

    ui::TapObject(h, "Canvas/Name");
    EXPECT_TRUE(field->isFocused());
    Type("héllo wörld");  // the limit counts characters, not bytes
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(label->text, "héllo");
    EXPECT_FALSE(hint->enabled());
    Type("!");
    EXPECT_EQ(field->text(), "héllo");

    h.Key("Backspace");
    EXPECT_EQ(field->text(), "héll");
    h.Key("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"héll"});
    Type("x");
    EXPECT_EQ(field->text(), "héll");
    // Only real changes are reported. The refused "!" adds no second "héllo", and the texts typed
    // before the tap and after Return add nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héll"}));
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEditAndEscapePutsTheTextBack) {
    field->SetText("Momo");
    changes.clear();
    ui::TapObject(h, "Canvas/Name");
    // Typing goes on at the end of the text already there, so "Momo" becomes "Momoko".
    Type("ko");
    ui::TapObject(h, "Canvas/Elsewhere");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Momoko"});
    // The tap that ends the edit is not used up by doing so; the button under it still gets its
    // click.
    EXPECT_EQ(clicks, std::vector<std::string>{"Elsewhere"});

    ui::TapObject(h, "Canvas/Name");
    Type("!!");
    h.Key("Escape");
    // Escape goes back to the text at the start of this edit, so "Momoko!!" becomes "Momoko" and
    // not the "Momo" of the edit before. It also ends the edit, which is why the restored text is
    // reported a second time.
    EXPECT_EQ(field->text(), "Momoko");
    EXPECT_EQ(ends, (std::vector<std::string>{"Momoko", "Momoko"}));
}

TEST_F(InputFieldTest, AFieldHiddenWhileFocusedStopsEditingQuietly) {
    ui::TapObject(h, "Canvas/Name");
    Type("Mo");
    // Hiding the field takes its focus and showing it again does not give it back, so the next
    // "mo" is lost. What was typed before stays, and onEndEdit is not called.
    field->gameObject().SetActive(false);
    field->gameObject().SetActive(true);
    Type("mo");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Mo");
    EXPECT_TRUE(ends.empty());
    ui::TapObject(h, "Canvas/Name");
    Type("mo");
    EXPECT_EQ(field->text(), "Momo");
}

TEST_F(InputFieldTest, BrokenBytesAndControlCharactersNeverReachTheText) {
    ui::TapObject(h, "Canvas/Name");
    // 0xff can't occur in UTF-8, 0xc3 lacks its second byte, and 0xe2 0x82 is a three-byte
    // character cut short; 0x01 and the tab are control characters. Each is dropped alone, and the
    // good characters after it survive. The literal is split before "b" because b is a hex digit
    // and would be read as part of the escape.
    Type(std::string("a\xff\xc3") + "b\x01\tc" + "\xe2\x82" + "日本");
    EXPECT_EQ(field->text(), "abc日本");
    h.Key("Backspace");  // removes a whole character, not one byte of it
    EXPECT_EQ(field->text(), "abc日");
    // SetText filters just as typing does, so text set by code can't bring in broken bytes either.
    field->SetText("x\xed\xa0\x80y");  // a UTF-16 surrogate written as UTF-8
    EXPECT_EQ(field->text(), "xy");
}

// Japanese through an input method: the kana being composed show after the text without being part of it,
// the keys the method uses meanwhile leave the field alone, and the kanji chosen are typed.
TEST_F(InputFieldTest, AnInputMethodsCompositionShowsUntilItsTextIsTyped) {
    ui::TapObject(h, "Canvas/Name");
    Type("場主");
    Input::InjectComposition("さくら");
    h.Step();
    EXPECT_EQ(field->text(), "場主");
    EXPECT_EQ(label->text, "場主さくら");
    // While a composition is open these keys belong to the input method. Otherwise Backspace would
    // remove 主 and Return would end the edit.
    h.Key("Backspace");
    h.Key("Return");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "場主");

    Type("桜");  // the method types its choice and ends the composition
    EXPECT_EQ(field->text(), "場主桜");
    EXPECT_EQ(label->text, "場主桜");
    EXPECT_TRUE(Input::compositionString().empty());
    Input::InjectComposition("も");
    h.Step();
    ui::TapObject(h, "Canvas/Elsewhere");  // leaving the field drops a composition nobody typed
    EXPECT_EQ(label->text, "場主桜");
    EXPECT_EQ(ends, std::vector<std::string>{"場主桜"});
}

// For one content type, the text typed, the text the field keeps and the text its label shows; the
// last two differ only where the label masks the text.
struct ContentCase {
    const char*             name;
    InputField::ContentType type;
    const char*             typed;
    const char*             kept;
    const char*             shown;
};

class InputContent : public InputFieldTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(InputContent, KeepsOnlyWhatTheTypeAccepts) {
    const ContentCase& c = GetParam();
    field->contentType = c.type;
    ui::TapObject(h, "Canvas/Name");
    Type(c.typed);
    EXPECT_EQ(field->text(), c.kept);
    EXPECT_EQ(label->text, c.shown);
}

using CT = InputField::ContentType;
// Integer keeps a minus only at the front, so "-12-3a.4" becomes "-1234"; Decimal keeps the first
// point only, so "3.1.4x" becomes "3.14". The mask has one star per character, not per byte:
// "sécret" gives six. The names become test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Types, InputContent,
    ::testing::Values(ContentCase{"Standard", CT::Standard, "a1 -.ü", "a1 -.ü", "a1 -.ü"},
                      ContentCase{"Integer", CT::IntegerNumber, "-12-3a.4", "-1234", "-1234"},
                      ContentCase{"Decimal", CT::DecimalNumber, "3.1.4x", "3.14", "3.14"},
                      ContentCase{"Alphanumeric", CT::Alphanumeric, "ab_1 é", "ab1", "ab1"},
                      ContentCase{"Password", CT::Password, "sécret", "sécret", "******"},
                      ContentCase{"Pin", CT::Pin, "12a34", "1234", "****"}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fe::uitest
