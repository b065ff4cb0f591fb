// Localisation: which text a key gets in each language, the shipped "Common" table, malformed and
// missing files, the tables across a scene load, and the scene texts that show a key.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAssets.h"
#include "engine/headless/Harness.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/ChangeLanguage.h"
#include "foundation/LocalizationKeys.h"
#include "foundation/LocalizationManager.h"
#include "foundation/UILocalization.h"

namespace game {
namespace {

// Compares whole captured lines, not parts of them, so a wrong line number or a cut message fails
// the test.
bool Logged(std::string_view line) {
    for (const std::string& captured : fe::Log::Captured())
        if (captured == line) return true;
    return false;
}

// The shipped tables, or the fixtures of tests/fixtures/csv/.
class Localization : public ::testing::Test {
  protected:
    fe::Harness h;

    // Call this before the first use of Manager() when Common should not come from the shipped
    // files, because a table is read from the root that stands when it loads.
    void UseFixtures() { fe::TextAssets::Current().root = FERRUMO_FIXTURES; }

    // The first call has side effects: it creates the manager object, loads Common and stores the
    // language in the preferences. Several tests depend on when that happens.
    static LocalizationManager& Manager() { return LocalizationManager::Instance(); }

    // A fixture table loaded in one language.
    static const LocalizationService& Load(std::string_view file, std::string_view code) {
        LocalizationManager& manager = Manager();
        // Tables are found by name because the list also holds Common, which is loaded first. The
        // returned reference belongs to the manager's list, which is cut back to Common on a scene
        // load, so do not keep it across one.
        manager.SetFileName(file);
        for (const auto& table : manager.LocalizationList)
            if (table->FileName == file) {
                // This sets the language of the whole manager too: after loading a table in "en",
                // _localization is "en".
                table->Localization(code);
                return *table;
            }
        // A reference must be returned in any case, so the failure is recorded and the first table
        // stands in for the one not found.
        ADD_FAILURE() << "no table " << file;
        return *manager.LocalizationList.front();
    }
};

TEST_F(Localization, JapaneseIsTheDefaultAndCommonIsLoadedFirst) {
    LocalizationManager& manager = Manager();
    EXPECT_EQ(manager._localization, "jp");
    ASSERT_EQ(manager.LocalizationList.size(), 1u);
    EXPECT_EQ(manager.LocalizationList[0]->FileName, "Common");
    EXPECT_EQ(manager.GetLocalizationText("Common", "19"), "メールはありません");
    // The language is written to the preferences as well as held in the manager, even when nobody
    // has chosen one.
    EXPECT_EQ(fe::Prefs::GetString("localization"), "jp");
    EXPECT_EQ(fe::GameObject::Find("LocalizationManager"), &manager.gameObject());
}

// The store purchase's messages are asked of the table by its exact name; "common" finds nothing.
TEST_F(Localization, EveryKeyTheGameAsksForHasATextInEveryLanguage) {
    for (const std::string_view code : LocalizationManager::kLanguageColumns) {
        SCOPED_TRACE(code);
        const LocalizationService& common = Load(localization::kCommonTable, code);
        for (const std::string_view key : localization::kCommonKeys) {
            SCOPED_TRACE(key);
            const std::string text = Manager().GetLocalizationText(localization::kCommonTable, key);
            EXPECT_FALSE(text.empty());
            // A missing key gives a marker that is not empty, so the check for emptiness alone
            // would let it pass.
            EXPECT_EQ(text.find("[ERROR KEY"), std::string::npos);
            EXPECT_EQ(text.find('\n'), std::string::npos);
            // The manager turns slashes and written line breaks into real ones and the table does
            // not, so equal results show that these texts contain neither.
            EXPECT_EQ(common.GetTextByKey(key), text);
            EXPECT_EQ(Manager().GetLocalizationText("common", key), "");
        }
    }
    Load(localization::kCommonTable, "en");
    // The code is appended straight to the text, so the table's entry must keep the space after
    // its colon when it is loaded.
    EXPECT_EQ(Manager().GetLocalizationText(localization::kCommonTable, localization::kErrorCode) + "(101)",
              "Error code: (101)");
}

// The search starts at the chosen language's column and moves right, never left. Key 12 has no
// Japanese text, so "jp" gets the English one, while "kr" starts past English and gets the error
// marker. Key 13 has only Japanese, so "en" finds nothing.
TEST_F(Localization, AKeyTakesTheFirstTextFromItsLanguageRightwards) {
    UseFixtures();
    struct Case {
        const char* code;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"jp", "12", "Hello"},           // Japanese empty: the English text
        {"en", "13", "[ERROR KEY 13]"},  // nothing from English rightwards
        {"jp", "13", "十三"},
        {"jp", "14", "first"},  // the first row of a key wins
        {"en", "14", "first en"},
        {"kr", "12", "[ERROR KEY 12]"},
        {"jp", "short", "短い"},  // a row shorter than the header
        {"en", "short", "[ERROR KEY short]"},
        {"jp", "", "[EMPTY]"},
        {"jp", "quoted", "カンマ, \"引用\"\n改行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        const LocalizationService& table = Load("localization_fallbacks", c.code);
        EXPECT_EQ(table.GetTextByKey(c.key), c.text);
        // Without a language the answer is "[EMPTY]" even for keys that do have a text.
        EXPECT_EQ(table.GetTextByKeyWithLocalize(c.key, ""), "[EMPTY]");
    }
}

// These conversions belong to the manager's lookup. The slash between A and B becomes a line
// break, but the one in </b> is part of a tag and must stay, or the markup would break.
TEST_F(Localization, LookupTurnsSlashesAndWrittenLineBreaksIntoLineBreaksButKeepsClosingTags) {
    UseFixtures();
    Load("localization_fallbacks", "jp");
    EXPECT_EQ(Manager().GetLocalizationText("localization_fallbacks", "slash"), "A\nB");
    EXPECT_EQ(Manager().GetLocalizationText("localization_fallbacks", "bold"), "<b>A</b>");
    EXPECT_EQ(Manager().GetLocalizationText("localization_fallbacks", "escaped"), "一行目\n二行目");
    // Two kinds of miss differ: an unknown key in a known table gives the marker, while an unknown
    // table, here one with a capital L, gives an empty string.
    EXPECT_EQ(Manager().GetLocalizationText("localization_fallbacks", "missing"), "[ERROR KEY missing]");
    EXPECT_EQ(Manager().GetLocalizationText("Localization_fallbacks", "slash"), "");
}

TEST_F(Localization, KeysComeInFileOrder) {
    UseFixtures();
    const LocalizationService&     table = Load("localization_fallbacks", "jp");
    // Key 14 has more than one row but is listed once, at the place of its first row.
    const std::vector<std::string> loaded = {"12", "13", "14", "slash", "bold", "escaped", "quoted", "short"};
    EXPECT_EQ(table.GetLocalizations(), loaded);
    EXPECT_EQ(table.GetLocalizationKeys(), loaded);  // the file's keys, whatever the language holds
    // The comparison is exact, so a carriage return left at the end of the text would fail it.
    EXPECT_EQ(Load("localization_crlf", "en").GetTextByKey("21"), "twenty-one");
}

// A new table loaded in a language the tables lack reads column 0: each key's text is the key itself.
TEST_F(Localization, ALanguageTheTablesLackGivesEachKeyItself) {
    UseFixtures();
    // The language has to be set before the table is added, since SetFileName loads the new table
    // in the language current at that moment. "fr" has no column, which leaves Key_No at 0.
    ChangeLanguage::ChangeLanguageFn("fr");
    Manager().SetFileName("localization_crlf");
    EXPECT_EQ(Manager().LocalizationList.back()->GetTextByKey("21"), "21");
    EXPECT_EQ(Manager().LocalizationList.back()->Key_No, 0);
}

// A malformed table is refused whole, with the file and line in the log: no text of it is used, none
// lands in another language's column, and nothing else changes.
TEST_F(Localization, MalformedTablesAreRefusedWithTheirFileAndLine) {
    UseFixtures();
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"localization_unclosed_quote",
         "(ERROR) Localization file csv/localization_unclosed_quote.csv line 3: a quoted field is never "
         "closed"},
        {"localization_shifted_row",
         "(ERROR) Localization file csv/localization_shifted_row.csv line 3: 7 fields where the header has "
         "6"},
        {"localization_stray_quote",
         "(ERROR) Localization file csv/localization_stray_quote.csv line 3: a quote "
         "inside a field that does not start with one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the lines of the previous case, so that each expected message must come from the
        // load just below.
        fe::Log::ClearCapture();
        const LocalizationService& table = Load(c.file, "en");
        EXPECT_TRUE(Logged(c.line));
        // A refused table stays in the list, which is why Load finds it, but its library is empty.
        // Asking the manager for one of its keys then gives an empty string, not the error marker.
        EXPECT_TRUE(table.localizationLibrary.empty());
        EXPECT_TRUE(table.GetLocalizations().empty());
        EXPECT_EQ(Manager().GetLocalizationText(c.file, "1"), "");
        // The requested language is kept after a malformed file, unlike after a missing one, where
        // the manager goes back to the table's own language.
        EXPECT_EQ(Manager()._localization, "en");
    }
}

TEST_F(Localization, AMissingFileIsTriedOnceMoreInTheTablesOwnLanguageAndStaysEmpty) {
    UseFixtures();
    Manager().SetFileName("no_such_table");  // made while the code is "jp"
    LocalizationService& table = *Manager().LocalizationList.back();
    EXPECT_EQ(table.DefaultLocalizationName, "jp");
    // No file can be read for "kr", so the table tries again with its DefaultLocalizationName.
    // That second attempt also fails, but it has set the manager's language and the saved
    // preference back to "jp".
    table.Localization("kr");
    EXPECT_EQ(Manager()._localization, "jp");
    EXPECT_EQ(fe::Prefs::GetString("localization"), "jp");
    EXPECT_TRUE(table.localizationLibrary.empty());
    EXPECT_EQ(Manager().GetLocalizationText("no_such_table", "1"), "");
    EXPECT_TRUE(fe::TextAssets::Current().Load("../csv/Common") == std::nullopt);
}

TEST_F(Localization, ASurvivingManagerReloadsOnlyCommonInTheLanguageOfTheSceneLoad) {
    UseFixtures();
    fe::SceneManager::Register("next", [](fe::Scene&) {});
    LocalizationManager& manager = Manager();
    // Without this the manager would be destroyed with its scene, and the ASSERT on its address
    // further down could not hold.
    fe::SceneManager::DontDestroyOnLoad(manager.gameObject());
    manager.SetFileName("localization_fallbacks");
    ChangeLanguage::ChangeLanguageFn("en");
    EXPECT_EQ(manager.LocalizationList.size(), 2u);
    // The root changes before the scene load, so the reload of Common reads the shipped file and
    // key 19 gets its real English text.
    fe::TextAssets::Current().root = FERRUMO_ASSET_DIR;
    fe::SceneManager::LoadScene("next");
    // LoadScene does not switch scenes at once; the frames stepped here let the change happen.
    h.Step(2);
    ASSERT_EQ(&Manager(), &manager);
    ASSERT_EQ(manager.LocalizationList.size(), 1u);
    EXPECT_EQ(manager.GetLocalizationText("Common", "19"), "No mail yet");
    // The second table was dropped by the load, so the lookup ends at the table name and gives an
    // empty string.
    EXPECT_EQ(manager.GetLocalizationText("localization_fallbacks", "13"), "");
}

TEST_F(Localization, AManagerMadeOnFirstUseGoesWithItsScene) {
    fe::SceneManager::Register("next", [](fe::Scene&) {});
    // The Ref does not keep the manager alive: it turns false once the object is destroyed, which
    // is how the test sees it go.
    const fe::Ref<LocalizationManager> first(Manager());
    fe::SceneManager::LoadScene("next");
    h.Step(2);
    EXPECT_FALSE(first);
    // _instance() only looks, whereas Manager() would create a new one, so this check has to come
    // before the next Manager() call.
    EXPECT_EQ(LocalizationManager::_instance(), nullptr);
    EXPECT_EQ(Manager().GetLocalizationText("Common", "17"), "受取済み");
}

// The scene's language choice is read as the scene is built; Common follows it once the scene is loaded.
TEST_F(Localization, SceneLanguageChoiceDecidesTheLanguageOfCommon) {
    fe::SceneManager::Register("korean", [](fe::Scene& scene) {
        fe::GameObject& holder = scene.CreateObject("LocalizationManager");
        holder.AddComponent<LocalizationManager>();
        // langType is set after AddComponent has returned, so a choice read during that call would
        // miss it. The language has to be taken later, when the scene has been built.
        holder.AddComponent<ChangeLanguage>().langType = LanguageType::kr;
    });
    fe::SceneManager::LoadSceneNow("korean");
    EXPECT_EQ(ChangeLanguage::Instance()->langType, LanguageType::kr);
    EXPECT_EQ(Manager()._localization, "kr");
    EXPECT_EQ(Manager().GetLocalizationText("Common", "19"), "메일이 없습니다");
    EXPECT_EQ(fe::Prefs::GetString("localization"), "kr");
}

// The value 9 matches none of the listed languages and falls back to "jp".
TEST_F(Localization, ChangeLanguageCodes) {
    const std::pair<LanguageType, std::string_view> codes[] = {
        {LanguageType::jp, "jp"}, {LanguageType::zhTW, "zh-TW"}, {LanguageType::en, "en"},
        {LanguageType::zh, "zh"}, {LanguageType::kr, "kr"},      {static_cast<LanguageType>(9), "jp"}};
    for (const auto& [type, code] : codes) EXPECT_EQ(ChangeLanguage::CodeOf(type), code);
}

TEST_F(Localization, SceneTextsShowTheirKeyAndMarkAMissingOneRed) {
    // Creates the manager up front, so Common is loaded before the scene texts ask for their keys.
    Manager();
    fe::Scene&      scene = fe::SceneManager::GetActiveScene();
    fe::GameObject& label = scene.CreateObject("Label");
    auto&           uiText = label.AddComponent<fe::Text>();
    uiText.color = fe::Color::white();
    auto& shown = label.AddComponent<UILocalization>();
    shown._key = "17";
    fe::GameObject& world = scene.CreateObject("World");
    auto&           mesh = world.AddComponent<fe::TextMesh>();
    auto&           worldShown = world.AddComponent<UILocalization>();
    worldShown._key = "nope";
    // The keys were assigned after the components were added, and the texts are checked only once
    // this frame has run.
    h.Step();
    EXPECT_EQ(uiText.text, "受取済み");
    EXPECT_EQ(mesh.text, "[ERROR KEY nope]");
    // Only the world text turns red on a missing key; the UI text is checked for its colour below.
    EXPECT_EQ(mesh.color, fe::Color(1, 0, 0, 1));

    // A key set through Key() shows at once, with no frame in between.
    shown.Key("");
    EXPECT_EQ(uiText.text, "[EMPTY]");
    EXPECT_EQ(uiText.color, fe::Color::white());  // a UI text keeps its colour
    EXPECT_TRUE(shown.IsHasOutputHelper());

    Load("Common", "zh-TW");
    shown.Key("19");
    EXPECT_EQ(uiText.text, "目前沒有郵件");
}

// A delay of 0 runs inside the call itself. The two callbacks add 1 and 10, so the total tells
// which have run: it is still 1 after two frames and 11 after the third.
TEST_F(Localization, DelayMethodRunsAfterThatManyFrames) {
    int ran = 0;
    Manager().DelayMethod(0, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    Manager().DelayMethod(3, [&ran] { ran += 10; });
    h.Step(2);
    EXPECT_EQ(ran, 1);
    h.Step(1);
    EXPECT_EQ(ran, 11);
}

}  // namespace
}  // namespace game
