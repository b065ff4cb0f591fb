// InputField: a single-line text entry that takes typed text while it has the focus.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace fe {

class Text;

// Tapping the field gives it the focus; a tap elsewhere, Return or Escape takes it away. While focused it
// takes the frame's typed text and Backspace; the caret is always at the end, and what an input method is
// composing shows after the text (it is not part of it until typed).
class InputField : public Selectable, public IUpdateSelectedHandler {
  public:
    enum class ContentType {
        Standard = 0,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Password = 7,
        Pin = 8,
    };

    UiEvent<const std::string&> onValueChanged;
    // Heard when the focus ends by Return, Escape or a tap elsewhere, with the text then; Escape first puts
    // back the text the field had when it took the focus. A field hidden while focused just stops.
    UiEvent<const std::string&> onEndEdit;

    // Shows the text (masked for passwords); the placeholder shows instead while the text is empty.
    Ref<Text>    textComponent;
    Ref<Graphic> placeholder;
    // Most characters (code points) the text may hold; 0 for no limit.
    int         characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    char        asteriskChar = '*';

    const std::string& text() const { return text_; }
    // The text is cut to the limit and to the characters the content type accepts.
    void SetText(std::string_view value) { Set(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, false); }
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string text_;
    std::string originalText_;
    std::string composition_;  // shown while focused
    bool        focused_ = false;

    void Set(std::string_view value, bool notify);
    bool Accepts(std::string_view codePoint, const std::string& before) const;
    void Append(std::string_view typed);
    void Backspace();
    void End(bool canceled);
    void UpdateLabel();
};

}  // namespace fe
