// fuzz_localization: any bytes as a localisation table file, loaded by the game's localisation in every
// language. A key the loaded table lists must have a text, in every language it is loaded in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/headless/Harness.h"
#include "foundation/LocalizationManager.h"

namespace {

constexpr std::string_view kTable = "Fuzz";

// One App for the whole run: the manager lives in its scene and reloads the table for every input.
fe::Harness& Game() {
    static const std::unique_ptr<fe::Harness> harness = [] {
        auto h = std::make_unique<fe::Harness>();
        fe::TextAssets::Current().root = fuzz::ScratchDir();
        return h;
    }();
    return *harness;
}

game::LocalizationService& Table(game::LocalizationManager& manager) {
    for (const auto& table : manager.LocalizationList)
        if (table->FileName == kTable) {
            table->SetFile(kTable);
            return *table;
        }
    manager.SetFileName(kTable);
    for (const auto& table : manager.LocalizationList)
        if (table->FileName == kTable) return *table;
    fuzz::Finding("SetFileName made no table of that name");
}

void CheckLanguage(game::LocalizationManager& manager, game::LocalizationService& table,
                   const std::string_view code) {
    table.Localization(code);
    for (const std::string& key : table.GetLocalizations()) {
        fuzz::Expect(!key.empty(), "an empty key was loaded");
        const auto text = table.localizationLibrary.find(key);
        fuzz::Expect(text != table.localizationLibrary.end() && !text->second.empty(),
                     "a listed key has no text");
        fuzz::Expect(table.GetTextByKey(key) == text->second, "a listed key reads another text");
        fuzz::Expect(!manager.GetLocalizationText(kTable, key).empty(), "a listed key's text reads empty");
    }
    fuzz::Expect(table.GetTextByKey("").rfind("[EMPTY]", 0) == 0, "the empty key is not \"[EMPTY]\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    Game();
    std::filesystem::create_directories(fuzz::ScratchDir() / "csv");
    fuzz::WriteScratchFile("csv/Fuzz.csv", fuzz::AsText(data, size));
    game::LocalizationManager& manager = game::LocalizationManager::Instance();
    game::LocalizationService& table = Table(manager);
    for (const std::string_view code : game::LocalizationManager::kLanguageColumns)
        CheckLanguage(manager, table, code);
    CheckLanguage(manager, table, "xx");  // a language the tables lack keeps the column as it was
    table.GetLocalizationKeys();
    fe::Log::ClearCapture();
    return 0;
}
