// The scene's language choice.
#include "foundation/ChangeLanguage.h"

#include <string>

#include "engine/core/App.h"
#include "foundation/LocalizationManager.h"

namespace game {
namespace {

// Kept as a service of the App, so the instance belongs to the running App and not to a global
// variable.
struct ChangeLanguageSlot {
    fe::Ref<ChangeLanguage> instance;
};
ChangeLanguageSlot& Slot() {
    return fe::App::Current().Service<ChangeLanguageSlot>();
}

}  // namespace

ChangeLanguage* ChangeLanguage::Instance() {
    // The App is checked first because Slot() needs a current one.
    return fe::App::HasCurrent() ? Slot().instance.get() : nullptr;
}

std::string_view ChangeLanguage::CodeOf(LanguageType type) {
    switch (type) {
        case LanguageType::zhTW:
            return "zh-TW";
        case LanguageType::en:
            return "en";
        case LanguageType::zh:
            return "zh";
        case LanguageType::kr:
            return "kr";
        default:
            return LocalizationManager::kDefaultLanguage;
    }
}

void ChangeLanguage::ChangeLanguageFn(std::string_view code) {
    LocalizationManager::Instance()._localization = std::string(code);
}

void ChangeLanguage::Awake() {
    // The latest component to wake takes the slot and sets the language.
    Slot().instance = *this;
    ChangeLanguageFn(CodeOf(langType));
}

void ChangeLanguage::OnDestroy() {
    // Clears the slot only while it still points here, so destroying an older component does not
    // drop a newer one that has replaced it.
    if (fe::App::HasCurrent() && Slot().instance.get() == this) Slot().instance.reset();
}

}  // namespace game
