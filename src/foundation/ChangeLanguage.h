// The scene's language choice: sets the localisation manager's language code when it is made.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

enum class LanguageType { jp = 0, zhTW = 1, en = 2, zh = 3, kr = 4 };

class ChangeLanguage final : public fe::Behaviour {
  public:
    // The running game's language choice, or none.
    static ChangeLanguage* Instance();

    LanguageType langType = LanguageType::jp;  // set in the scene

    // The code of a language: "zh-TW", "en", "zh", "kr", and "jp" for any other value.
    static std::string_view CodeOf(LanguageType type);
    // Sets the manager's code; tables already loaded keep their texts until they are loaded again.
    static void ChangeLanguageFn(std::string_view code);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
