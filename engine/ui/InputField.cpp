// InputField: focus, typing with the limit and the content type, and the label it writes.
#include "engine/ui/InputField.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace fe {
namespace {
// The length of the UTF-8 sequence that starts at s[i]; nullopt when the bytes there are not valid UTF-8.
std::optional<std::size_t> CodePointLength(std::string_view s, std::size_t i) {
    // The lead byte's high bits give the length; a continuation byte or a lead of 0xf8 and up
    // gives 0 and is refused.
    const auto        lead = static_cast<unsigned char>(s[i]);
    const std::size_t len = lead < 0x80           ? 1
                            : (lead >> 5) == 0x6  ? 2
                            : (lead >> 4) == 0xe  ? 3
                            : (lead >> 3) == 0x1e ? 4
                                                  : 0;
    // The length is checked against the end of the string first, so the loop below never reads
    // past it.
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return std::nullopt;
    // Overlong two-byte forms and surrogates are not text.
    if (len == 2 && lead < 0xc2) return std::nullopt;
    // After 0xe0, a second byte below 0xa0 is an overlong form; after 0xed, one from 0xa0 up
    // starts a surrogate.
    if (len == 3) {
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0)) return std::nullopt;
    }
    // The same for four bytes: 0xf0 with a second byte below 0x90 is overlong, and anything past
    // 0xf4 0x8f lies above U+10FFFF.
    if (len == 4) {
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if ((lead == 0xf0 && second < 0x90) || lead > 0xf4 || (lead == 0xf4 && second >= 0x90))
            return std::nullopt;
    }
    return len;
}

// Counts the bytes that are not continuation bytes, so "é", two bytes long, counts as one.
std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

// ---- text ----

bool InputField::Accepts(std::string_view cp, const std::string& before) const {
    // Control characters never enter the text.
    if (cp.size() == 1 && (static_cast<unsigned char>(cp[0]) < 0x20 || cp[0] == 0x7f)) return false;
    // Compares what is already accepted, so with a limit of 3 the fourth code point is the first
    // refused.
    if (characterLimit > 0 && CountCodePoints(before) >= static_cast<std::size_t>(characterLimit))
        return false;
    // A multi-byte code point becomes '\0' here and fails every digit and letter test; only
    // Standard and Password let it in.
    const char c = cp.size() == 1 ? cp[0] : '\0';
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && before.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && before.empty()) ||
                   (c == '.' && before.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Pin:
            return IsDigit(c);
    }
    return false;
}

// Rebuilds the text one code point at a time, judging each against what was kept so far: for
// DecimalNumber "1.2.3" becomes "1.23". Typing, deleting and restoring end here too, so the label
// and onValueChanged follow one path.
void InputField::Set(std::string_view value, bool notify) {
    std::string next;
    for (std::size_t i = 0; i < value.size();) {
        const auto len = CodePointLength(value, i);
        if (!len) {
            ++i;  // a broken byte is dropped, the rest kept
            continue;
        }
        const std::string_view cp = value.substr(i, *len);
        if (Accepts(cp, next)) next += cp;
        i += *len;
    }
    // Unchanged text neither rewrites the label nor notifies, so callers that changed only
    // composition_ must call UpdateLabel themselves.
    if (next == text_) return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

// Edits a copy and hands it to Set once, so a frame's typing raises at most one onValueChanged.
void InputField::Append(std::string_view typed) {
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size();) {
        const auto len = CodePointLength(typed, i);
        if (!len) {
            ++i;
            continue;
        }
        const std::string_view cp = typed.substr(i, *len);
        i += *len;
        // Continuation bytes go first, then the lead byte, so one backspace removes a whole code
        // point.
        if (cp == "\b") {
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xc0) == 0x80) next.pop_back();
            if (!next.empty()) next.pop_back();
        } else if (cp == "\n" || cp == "\r") {
            // The text is stored before the focus ends, so onEndEdit hears it. Whatever follows
            // the line break is dropped: "12\n3" adds only "12".
            Set(next, true);
            End(false);
            return;
        } else if (Accepts(cp, next)) {
            next += cp;
        }
    }
    Set(next, true);
}

void InputField::Backspace() {
    std::string next = text_;
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xc0) == 0x80) next.pop_back();
    if (!next.empty()) next.pop_back();
    Set(next, true);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        // A masked field shows one asterisk per code point, not per byte, and leaves out the
        // composition.
        label->text = masked ? std::string(CountCodePoints(text_), asteriskChar) : text_ + composition_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && composition_.empty());
}

// ---- focus ----

void InputField::ActivateInputField() {
    // A press and a selection can both arrive here; the second must not overwrite originalText_,
    // which Escape restores.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
}

void InputField::DeactivateInputField() {
    End(false);
}

void InputField::End(bool canceled) {
    if (!focused_) return;
    // Cleared before any listener runs or the selection changes, so a nested call to End returns
    // at once and onEndEdit is heard once.
    focused_ = false;
    composition_.clear();
    // Needed even on cancel: Set skips the label when the text is unchanged, and the old
    // composition would stay visible.
    UpdateLabel();
    // Restored before onEndEdit, so its listeners receive the original text.
    if (canceled) Set(originalText_, true);
    onEndEdit.Invoke(text_);
    if (App::HasCurrent()) {
        EventSystem& events = EventSystem::current();
        if (events.currentSelectedGameObject() == &gameObject()) events.SetSelectedGameObject(nullptr);
    }
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    End(false);
    Selectable::OnDeselect();
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    // While an input method composes, Escape, Backspace and Return are its own.
    const bool composing = !Input::compositionString().empty() || !composition_.empty();
    if (!composing && Input::GetKeyDown("Escape")) {
        End(true);
        return;
    }
    // Keys are handled before the typed text, so a Backspace in the same frame deletes from the
    // old text.
    if (!composing && Input::GetKeyDown("Backspace")) Backspace();
    Append(Input::inputString());
    // Append may have ended the focus through a line break or a listener, so focused_ is tested
    // again here and below.
    if (focused_ && composition_ != Input::compositionString()) {
        composition_ = Input::compositionString();
        UpdateLabel();
    }
    // composing was taken before composition_ was updated, so a Return in the frame where the
    // composition finishes does not also end the edit.
    if (focused_ && !composing && (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")))
        End(false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // OnDisable clears the composition without touching the label, so the label is brought up to
    // date here.
    UpdateLabel();
}

// Hidden or destroyed (a scene unload among them), the field stops editing quietly: its listeners may be
// going away too. The text stays.
void InputField::OnDisable() {
    // With the focus already cleared, an End reached through the deselection below does nothing,
    // and onEndEdit stays silent.
    focused_ = false;
    composition_.clear();
    if (App::HasCurrent()) {
        EventSystem& events = EventSystem::current();
        if (events.currentSelectedGameObject() == &gameObject()) events.SetSelectedGameObject(nullptr);
    }
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    ActivateInputField();
}

}  // namespace fe
