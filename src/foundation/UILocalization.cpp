// A scene text that shows the localised text of its key.
#include "foundation/UILocalization.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "foundation/LocalizationManager.h"

namespace game {

void UILocalization::Start() {
    // The texts must be found before Show, which writes only to the ones it holds.
    IsHasOutputHelper();
    Show();
}

void UILocalization::Key(std::string_view key) {
    _key = std::string(key);
    Show();
}

void UILocalization::OnChangeLocalization() {
    Show();
}

bool UILocalization::IsHasOutputHelper() {
    UiText = GetComponent<fe::Text>();
    MeshText = GetComponent<fe::TextMesh>();
    return UiText || MeshText;
}

void UILocalization::Show() {
    const LocalizationManager& manager = LocalizationManager::Instance();
    // A table number outside the list is logged, and the texts keep what they showed before.
    if (No < 0 || No >= static_cast<int>(manager.LocalizationList.size())) {
        fe::Log::Write(fmt::format("(ERROR) UILocalization({}) : No = {} 超出範圍", _key, No));
        return;
    }
    std::string text = manager.LocalizationList[static_cast<std::size_t>(No)]->GetTextByKey(_key);
    // A line break can be written in the table as two characters, a backslash and an n. Each such
    // pair becomes one newline, and the search resumes just after it.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    if (UiText) UiText->text = text;
    if (MeshText) {
        MeshText->text = text;
        if (text == "[EMPTY]" || text == fmt::format("[ERROR KEY {}]", _key))
            MeshText->color = fe::Color(1, 0, 0, 1);
    }
}

}  // namespace game
