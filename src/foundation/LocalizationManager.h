// Texts that follow the language setting: tables of csv/ by file name and key, one text column per
// language, held by the scene's one LocalizationManager.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LocalizationManager;

// One loaded table: the texts of one file in the language it was last loaded in.
//
// A table file has a header row, then one row per key: the key, then the texts in the order of
// kLanguageColumns. A key's text is the first non-empty cell from its language's column rightwards,
// so a missing translation falls back to the next language; an earlier row of the same key wins.
class LocalizationService {
  public:
    // Made by the manager, which owns it.
    explicit LocalizationService(LocalizationManager& manager);

    int         Key_No = 0;    // the text column of the language loaded; 0 (the key itself) for no language
    int         InListNo = 0;  // the position in the manager's list; each table keeps its own column
    std::string DefaultLocalizationName;  // the manager's language when this table was made
    std::string LocalizationPath = "csv/";
    std::string FileName = "intro";
    std::unordered_map<std::string, std::string> localizationLibrary;

    // Sets the file and loads it in the manager's language.
    void SetFile(std::string_view fileName);
    // Sets the manager's language and loads this table again in it.
    void        Localization(std::string_view code);
    std::string Localization() const;

    // In the manager's language: "[EMPTY]" for an empty key, "[ERROR KEY <key>]" for one the table lacks.
    std::string GetTextByKey(std::string_view key) const;
    // The language only takes part in the empty test: the texts were chosen when the table loaded.
    std::string GetTextByKeyWithLocalize(std::string_view key, std::string_view code) const;

    // Saves the manager's current language as the plain preference "localization" (the argument is
    // not what is saved, as the game has always done).
    void SetLocalization(std::string_view code);
    // The saved language, else the device's language name ("Japanese", "English", ...).
    static std::string GetLocalization();
    void               LoadDefault();

    // The keys of the loaded table, in file order; the keys of the file read anew.
    std::vector<std::string> GetLocalizations() const;
    std::vector<std::string> GetLocalizationKeys() const;
    std::string              LocalizationFilePath() const;

  private:
    fe::Ref<LocalizationManager> manager_;
    std::vector<std::string>     keys_;  // the library's keys in file order

    void Load();
    // The texts of a file's rows for one text column; false, with the error line, when the file is malformed.
    bool Parse(std::string_view text, std::string_view fileName, int column,
               std::unordered_map<std::string, std::string>& library, std::vector<std::string>& keys) const;
    int  TextColumn();
};

// The scene's localisation: the language code and the loaded tables. "Common" is loaded when the manager
// is made, and again (alone) after each scene load the manager lives through while enabled.
class LocalizationManager final : public fe::Behaviour {
  public:
    // The codes of the table's text columns 1 to 5, in order.
    static constexpr std::string_view kLanguageColumns[] = {"jp", "en", "zh-TW", "zh", "kr"};
    static constexpr std::string_view kDefaultLanguage = "jp";
    static constexpr std::string_view kCommonFile = "Common";

    // The manager of the running game; made on first use on an object "LocalizationManager" (with a
    // ChangeLanguage, Japanese) in the active scene, which does not outlive that scene.
    static LocalizationManager& Instance();
    // The current manager, or none.
    static LocalizationManager* _instance();

    std::vector<std::unique_ptr<LocalizationService>> LocalizationList;  // in load order
    std::string                                       _localization{kDefaultLanguage};

    // Loads the table of that file, unless one of that exact name is loaded.
    void SetFileName(std::string_view fileName);
    // The key's text in the table of that exact file name, with "\n" and each "/" outside a closing tag
    // "</" turned into line breaks. Empty when no table of that name is loaded or it holds no texts.
    std::string GetLocalizationText(std::string_view fileName, std::string_view key) const;
    // Runs the action after that many frames (at once for 0 or less), unless the manager is gone by then.
    void DelayMethod(int frames, std::function<void()> action);

    void Awake() override;
    void OnDestroy() override;
    // After a scene load, while enabled: the list holds "Common" alone again, loaded in the language of
    // that moment.
    void ReloadAfterSceneLoad();
};

}  // namespace game
