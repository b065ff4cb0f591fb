// Localisation: loading the tables of csv/ and looking texts up in them.
#include "foundation/LocalizationManager.h"

#include <fmt/format.h>

#include <cstdlib>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Csv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAssets.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Prefs.h"
#include "foundation/ChangeLanguage.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game {
namespace {

// Texts come from CSV tables that are parsed whole into memory, so a lookup only searches a map
// and the language is chosen at load time. The manager owns the tables and the one language code
// they share; each table reads that code back through its reference to the manager whenever it
// loads. Loading also saves the code as a preference. The current manager sits in a slot of the
// App, which passes scene loads on to it so that its list is rebuilt. A table must therefore be
// loaded by file name before its texts can be asked for.
constexpr std::string_view kEmptyMarker = "[EMPTY]";

// The running game's manager, a slot of the App so that a new game starts without one. It hears the
// App's scene loads for the manager, which follows them while it is enabled.
struct ManagerSlot final : fe::FrameSystem {
    fe::Ref<LocalizationManager> instance;

    void OnSceneLoaded(fe::Scene& /*scene*/) override {
        // A disabled manager is skipped and keeps the tables it had before the scene load.
        if (instance && instance->isActiveAndEnabled()) instance->ReloadAfterSceneLoad();
    }
};
ManagerSlot& Slot() {
    return fe::App::Current().Service<ManagerSlot>();
}

// The text column of a language code; 0 for a code the tables do not have.
int ColumnOf(std::string_view code) {
    // Codes must match exactly. The added 1 skips the key column: "en" is at index 1, so its texts
    // are in column 2.
    for (std::size_t i = 0; i < std::size(LocalizationManager::kLanguageColumns); ++i)
        if (LocalizationManager::kLanguageColumns[i] == code) return static_cast<int>(i) + 1;
    return 0;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again. The
    // searched text must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A written "\n", and every "/" that does not close a rich-text tag, are line breaks.
std::string WithLineBreaks(std::string text) {
    ReplaceAll(text, "\\n", "\n");
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For example "a/b</color>" becomes "a", a line break, then "b</color>": the second slash
        // follows "<" and is kept.
        const bool closesTag = i > 0 && text[i - 1] == '<';
        out += text[i] == '/' && !closesTag ? '\n' : text[i];
    }
    return out;
}

// The device's language by name, from the locale the game was started in.
std::string SystemLanguageName() {
    struct Name {
        std::string_view prefix, name;
    };
    static constexpr Name kNames[] = {{"ja", "Japanese"}, {"en", "English"}, {"zh", "Chinese"},
                                      {"ko", "Korean"},   {"fr", "French"},  {"de", "German"}};
    // The first variable that is set and not empty decides alone. With LC_ALL at "C" the answer is
    // "Unknown" even if LANG is "ja_JP.UTF-8"; with LC_ALL unset or empty, the later ones are
    // tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        for (const Name& n : kNames)
            if (locale.starts_with(n.prefix)) return std::string(n.name);
        return "Unknown";
    }
    return "Unknown";
}

}  // namespace

// ---- LocalizationService ----------------------------------------------------------------------------

LocalizationService::LocalizationService(LocalizationManager& manager)
    : DefaultLocalizationName(manager._localization), manager_(manager) {}

void LocalizationService::SetFile(std::string_view fileName) {
    FileName = std::string(fileName);
    Load();
}

// The code is changed for the whole manager, but only this table is read again; other loaded
// tables keep their old texts until they are loaded anew.
void LocalizationService::Localization(std::string_view code) {
    if (manager_) manager_->_localization = std::string(code);
    Load();
}

std::string LocalizationService::Localization() const {
    return manager_ ? manager_->_localization : std::string(LocalizationManager::kDefaultLanguage);
}

std::string LocalizationService::LocalizationFilePath() const {
    return LocalizationPath + FileName;
}

// A code the tables lack leaves the column as it was: 0 on a new table, the key column.
int LocalizationService::TextColumn() {
    // After a load in "en" the column is 2, and a later load in an unlisted code stays at 2.
    if (const int column = ColumnOf(Localization()); column > 0) Key_No = column;
    return Key_No;
}

void LocalizationService::Load() {
    // Cleared before anything can fail, so a missing or malformed file leaves an empty table and
    // not the texts of the previous language.
    localizationLibrary.clear();
    keys_.clear();
    const std::optional<fe::TextAssets::Asset> asset = fe::TextAssets::Current().Load(LocalizationFilePath());
    if (!asset) {
        // Tried once more in the language the table was made in; the table stays without texts.
        if (manager_ && Localization() != DefaultLocalizationName) Localization(DefaultLocalizationName);
    } else {
        // Parsed into locals and moved in only on success, so a rejected file never leaves part of
        // its rows behind.
        std::unordered_map<std::string, std::string> library;
        std::vector<std::string>                     keys;
        if (Parse(asset->text, asset->name, TextColumn(), library, keys)) {
            localizationLibrary = std::move(library);
            keys_ = std::move(keys);
        }
    }
    // Reached on every path, so even a failed load saves the manager's current language.
    SetLocalization(Localization());
}

bool LocalizationService::Parse(std::string_view text, std::string_view fileName, int column,
                                std::unordered_map<std::string, std::string>& library,
                                std::vector<std::string>&                     keys) const {
    const fe::CsvResult table = fe::ReadCsv(text);
    if (!table.ok()) {
        fe::Log::Write(fmt::format("(ERROR) Localization file {} line {}: {}", fileName, table.error->line,
                                   table.error->message));
        return false;
    }
    // A file without rows is valid and gives an empty table.
    if (table.rows.empty()) return true;
    // A row wider than the header has a comma that was meant to be text: its texts would land in the
    // next language's column.
    const std::size_t width = table.rows.front().fields.size();
    // All rows are checked before any is taken. Shorter rows are accepted; their absent cells
    // count as missing translations.
    for (const fe::CsvRow& row : table.rows)
        if (row.fields.size() > width) {
            fe::Log::Write(
                fmt::format("(ERROR) Localization file {} line {}: {} fields where the header has {}",
                            fileName, row.line, row.fields.size(), width));
            return false;
        }
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const std::vector<std::string>& cells = table.rows[r].fields;
        // Only stored keys count as duplicates. If a key's first row had no text from this column
        // on, a later row with the same key can still supply it.
        if (cells.empty() || cells[0].empty() || library.contains(cells[0])) continue;
        // With column 2, a row "k,A,,C" stores "C": the empty cell 2 is passed over and "A", to
        // its left, is not considered. A key with nothing from its column rightwards is left out,
        // and looking it up gives the error text.
        for (std::size_t c = static_cast<std::size_t>(column); c < cells.size(); ++c)
            if (!cells[c].empty()) {
                library.emplace(cells[0], cells[c]);
                keys.push_back(cells[0]);
                break;
            }
    }
    return true;
}

std::string LocalizationService::GetTextByKey(std::string_view key) const {
    return GetTextByKeyWithLocalize(key, Localization());
}

std::string LocalizationService::GetTextByKeyWithLocalize(std::string_view key, std::string_view code) const {
    if (key.empty() || code.empty()) return std::string(kEmptyMarker);
    if (const auto it = localizationLibrary.find(std::string(key)); it != localizationLibrary.end())
        return it->second;
    return fmt::format("[ERROR KEY {}]", key);
}

void LocalizationService::SetLocalization(std::string_view /*code*/) {
    fe::Prefs::SetString(plain_keys::Localization, Localization());
}

std::string LocalizationService::GetLocalization() {
    return fe::Prefs::GetString(plain_keys::Localization, SystemLanguageName());
}

void LocalizationService::LoadDefault() {
    Localization(DefaultLocalizationName);
}

std::vector<std::string> LocalizationService::GetLocalizations() const {
    return keys_;
}

std::vector<std::string> LocalizationService::GetLocalizationKeys() const {
    std::unordered_map<std::string, std::string> library;
    std::vector<std::string>                     keys;
    const auto asset = fe::TextAssets::Current().Load(LocalizationFilePath());
    // Column 0 is the key itself and is never empty here, so this also lists keys that have no
    // text in the current language, unlike the list kept by the last load.
    if (asset) Parse(asset->text, asset->name, 0, library, keys);
    return keys;
}

// ---- LocalizationManager ----------------------------------------------------------------------------

LocalizationManager& LocalizationManager::Instance() {
    if (LocalizationManager* current = _instance()) return *current;
    fe::GameObject&      holder = fe::SceneManager::GetActiveScene().CreateObject("LocalizationManager");
    LocalizationManager& manager = holder.AddComponent<LocalizationManager>();
    holder.AddComponent<ChangeLanguage>();
    Slot().instance = manager;  // also when the scene is still being built and Awake comes later
    return manager;
}

LocalizationManager* LocalizationManager::_instance() {
    return fe::App::HasCurrent() ? Slot().instance.get() : nullptr;
}

void LocalizationManager::Awake() {
    // Emptied first because SetFileName skips a name already in the list, which would prevent a
    // fresh load.
    LocalizationList.clear();
    Slot().instance = *this;
    SetFileName(kCommonFile);
}

void LocalizationManager::OnDestroy() {
    // A newer manager may have taken the slot in the meantime, and its entry must survive the end
    // of this one.
    if (fe::App::HasCurrent() && Slot().instance.get() == this) Slot().instance.reset();
}

void LocalizationManager::ReloadAfterSceneLoad() {
    // This destroys the table objects, so no pointer to one may be kept across a scene load, and
    // tables other than the common one have to be requested again.
    LocalizationList.clear();
    SetFileName(kCommonFile);
}

void LocalizationManager::SetFileName(std::string_view fileName) {
    for (const auto& table : LocalizationList)
        if (table->FileName == fileName) return;
    // The table joins the list before it is loaded and stays there if loading fails, so asking for
    // the same name again does not retry.
    LocalizationList.push_back(std::make_unique<LocalizationService>(*this));
    LocalizationList.back()->SetFile(fileName);
}

std::string LocalizationManager::GetLocalizationText(std::string_view fileName, std::string_view key) const {
    for (const auto& table : LocalizationList) {
        if (table->FileName != fileName) continue;
        // An empty table gives an empty text, while a filled table that lacks the key gives the
        // visible error text.
        if (table->localizationLibrary.empty()) return {};
        return WithLineBreaks(table->GetTextByKey(key));
    }
    return {};
}

namespace {
// Both parameters are taken by value so that the coroutine owns the action while it waits; a
// reference would dangle once DelayMethod has returned.
fe::Routine AfterFrames(int frames, std::function<void()> action) {
    co_await fe::WaitFrames(frames);
    action();
}
}  // namespace

void LocalizationManager::DelayMethod(int frames, std::function<void()> action) {
    // Calling an empty std::function would throw, so it is dropped here, before any waiting.
    if (!action) return;
    if (frames <= 0) {
        action();
        return;
    }
    StartCoroutine(AfterFrames(frames, std::move(action)));
}

}  // namespace game
