// The built-in stage catalogue and stage loading: the texts compiled in from assets/stages/, every one
// of them loading into a board, stage 1 as the game defines it, the first-run copy into the store, the
// stored text before the built-in one, and the stage numbers that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "board/EmbeddedStages.h"
#include "board/LevelManager.h"
#include "board/LocalMapCommon.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/storage/Prefs.h"
#include "foundation/Common.h"
#include "foundation/storage/DataStorageManager.h"
#include "scenes/GameScene.h"

namespace game {
namespace {

// The folder is read when the tests run, not when they are built, so the source tree named by
// FERRUMO_SOURCE_DIR has to be there at that moment.
const std::filesystem::path kAssetStages = std::filesystem::path(FERRUMO_SOURCE_DIR) / "assets" / "stages";

// Binary mode keeps each "\r\n" as it stands, which matters because the texts are compared byte
// for byte. A file that can't be opened fails the running test but still returns an empty string,
// so the caller goes on.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stage number to text of every stageN.txt in assets/stages/.
std::map<int, std::string> AssetTexts() {
    std::map<int, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(kAssetStages)) {
        const std::string name = entry.path().filename().string();
        // Dropping the five letters of "stage" leaves "12.txt" for stage12.txt, and std::stoi
        // stops at the dot, giving 12. placeholder.txt fails the prefix test and stays out of the
        // map. A name with no digits after "stage" would make std::stoi throw.
        if (name.starts_with("stage")) texts[std::stoi(name.substr(5))] = ReadFile(entry.path());
    }
    return texts;
}

// The text of the stages past the map that have no file of their own.
std::string PlaceholderText() {
    return ReadFile(kAssetStages / "placeholder.txt");
}

// What catalogue entry n holds: its own file's text, the placeholder's from 162 to 200, else nothing.
std::string ExpectedEntry(const std::map<int, std::string>& files, const int n) {
    // A stage's own file wins even inside the placeholder range, so adding such a file changes the
    // expectation without an edit here.
    if (files.contains(n)) return files.at(n);
    if (n >= LocalMapCommon::kFirstPlaceholderStage && n <= LocalMapCommon::kBuiltInStages)
        return PlaceholderText();
    return {};
}

// The game scene's board with its controller, and no stage opened yet.
struct CatalogueScene {
    // Members are initialised in the order they are declared, so the harness exists before
    // BuildBoard is given the active scene. Swapping the two would ask for a scene with no harness
    // behind it.
    fe::Harness   harness;
    LevelManager& level = GameScene::BuildBoard(fe::SceneManager::GetActiveScene());

    int BuiltSquares() const {
        int built = 0;
        // A null entry is a place on the board where no square was built, so only non-null
        // references count.
        for (const fe::Ref<Square>& square : level.squaresArray) built += square ? 1 : 0;
        return built;
    }
};

TEST(StageCatalogue, EveryTextOfTheAssetsIsCompiledInUnchanged) {
    const std::map<int, std::string> files = AssetTexts();
    // Without this check an empty folder and an empty embedded table would compare as equal.
    ASSERT_TRUE(files.contains(1));
    std::map<int, std::string> embedded;
    // Comparing whole maps catches a missing text, an extra one and a changed one in a single
    // check.
    for (const EmbeddedStage& stage : EmbeddedStageTexts()) embedded[stage.number] = std::string(stage.text);
    EXPECT_EQ(embedded, files);
    // ReadFile gives an empty string on failure, and an empty embedded placeholder would then
    // match it.
    EXPECT_FALSE(PlaceholderText().empty());
    EXPECT_EQ(EmbeddedPlaceholderText(), PlaceholderText());
}

TEST(StageCatalogue, StageOneIsTheGamesOwnText) {
    const std::vector<std::string> lines = {
        "MODE 0",
        "SIZE 5/6",
        "ADTYPE 0",
        "SUGGEST FRIEND 1",
        "LIMIT 0/4",
        "COLOR LIMIT 6",
        "STARS 50/100/120",
        "COLLECT ITEMS 0/0",
        "COLLECT COUNT 26/12",
        "1,0,0,1,1,0,0,0 1,0,0,1,4,0,0,0 1,0,0,1,0,0,0,0 1,0,0,1,4,0,0,0 1,0,0,1,3,0,0,0",
        "1,0,0,0,2,0,0,0 1,0,0,0,3,0,0,0 1,0,0,0,5,0,0,0 1,0,0,0,1,0,0,0 1,0,0,0,2,0,0,0",
        "1,0,0,0,4,0,0,0 1,0,0,0,2,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,5,0,0,0 1,0,0,0,4,0,0,0",
        "1,0,0,0,1,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,2,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,1,0,0,0",
        "1,0,0,0,2,0,0,0 1,0,0,0,3,0,0,0 1,0,0,0,5,0,0,0 1,0,0,0,4,0,0,0 1,0,0,0,0,0,0,0",
        "1,0,0,0,3,0,0,0 1,0,0,0,4,0,0,0 1,0,0,0,5,0,0,0 1,0,0,0,3,0,0,0 1,0,0,0,1,0,0,0",
    };
    std::string expected;
    // Every line ends in "\r\n", the last one included, because the catalogue's text is compared
    // as raw bytes.
    for (const std::string& line : lines) expected += line + "\r\n";
    LocalMapCommon& catalogue = LocalMapCommon::GetInstance();
    // The catalogue is one instance shared by all tests of the process, so it may be filled
    // already; each test still calls Initialize so that it can run alone.
    catalogue.Initialize();
    EXPECT_EQ(catalogue.StageContent(1), expected);
}

TEST(StageCatalogue, OneInstanceFilledOnceWithTheStagesThatHaveTextsAndThePlaceholder) {
    LocalMapCommon& catalogue = LocalMapCommon::GetInstance();
    EXPECT_EQ(&catalogue, &LocalMapCommon::GetInstance());
    catalogue.Initialize();
    std::vector<std::string> first;
    // The texts are copied into strings here, so that a change made by the second Initialize would
    // show up as a difference below.
    for (int n = 0; n < LocalMapCommon::kStageContentSize; ++n) first.emplace_back(catalogue.StageContent(n));
    catalogue.Initialize();
    const std::map<int, std::string> files = AssetTexts();
    // The range runs one number past each end of the table, where StageContent still has to
    // answer.
    for (int n = -1; n <= LocalMapCommon::kStageContentSize; ++n) {
        SCOPED_TRACE(n);
        const std::string_view text = catalogue.StageContent(n);
        EXPECT_EQ(text, ExpectedEntry(files, n));
        // The copies exist only for numbers inside the table; -1 cast to std::size_t would be a
        // huge index.
        if (n >= 0 && n < LocalMapCommon::kStageContentSize) {
            EXPECT_EQ(text, first[static_cast<std::size_t>(n)]);
        }
    }
}

TEST(StageLoading, EveryBuiltInStageLoadsIntoABoard) {
    for (const auto& [number, text] : AssetTexts()) {
        if (number > Common::APP_VERSION_MAX_STAGE_NO) continue;  // never played from the map
        SCOPED_TRACE(number);
        // Each stage gets a new harness and board, so nothing left by the stage before can make
        // this one pass.
        CatalogueScene s;
        ASSERT_TRUE(GameScene::OpenStageNumber(s.level, number, true)) << fe::Log::Captured().back();
        EXPECT_TRUE(s.level.levelLoaded);
        EXPECT_GT(s.BuiltSquares(), 0);
        // FinishMatch has to hold after 120 harness steps, not straight after loading.
        s.harness.Step(120);
        EXPECT_TRUE(s.level.FinishMatch());
    }
}

TEST(StageLoading, OpenLevelMissingOrZeroLoadsStageOne) {
    // The first pass leaves OpenLevel unset and the second stores 0; both have to end in stage 1.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        CatalogueScene s;
        if (stored) fe::Prefs::SetInt("OpenLevel", 0);
        ASSERT_TRUE(s.level.LoadLevel());
        EXPECT_EQ(s.level.currentLevel, 1);
        // Stage 1's record, as the controller holds it.
        EXPECT_EQ(s.level.target, Target::SCORE);
        EXPECT_EQ(s.level.maxCols, 5);
        EXPECT_EQ(s.level.maxRows, 6);
        EXPECT_EQ(s.level.advertisementTypes, AdvertisementTypes::Plus5);
        EXPECT_EQ(s.level.limitType, LIMIT::MOVES);
        EXPECT_EQ(s.level.Limit(), 4);
        EXPECT_EQ(s.level.colorLimit, 6);
        EXPECT_EQ(s.level.color_list.size(), 6u);
        EXPECT_EQ((std::vector<int>{s.level.star1, s.level.star2, s.level.star3}),
                  (std::vector<int>{50, 100, 120}));
        EXPECT_EQ(s.level.ingrCountTarget, (std::array<int, 2>{26, 12}));
        // All 30 cells (5 x 6) of stage 1 have a colour from 0 to 5 and so preset a piece. Only
        // the five cells of the top row have 1 as their fourth number, which puts them in the
        // generator list.
        EXPECT_EQ(s.level._preSetTypeList.size(), 30u);
        EXPECT_EQ(s.level._preSetCanGenItem.size(), 5u);
    }
}

TEST(StageLoading, TheStoredTextComesBeforeTheBuiltInOne) {
    CatalogueScene     s;
    DataStorageManager store;
    store.SetStageContent(
        1, ReadFile(std::filesystem::path(FERRUMO_FIXTURES) / "stages" / "stage_fill_presets.txt"));
    ASSERT_TRUE(GameScene::OpenStageNumber(s.level, 1));
    // Columns and rows are packed into one number, 5 * 100 + 6 = 506, so the check fails only when
    // both match stage 1.
    EXPECT_NE(s.level.maxCols * 100 + s.level.maxRows, 506) << "stage 1's own board was built";

    // A stored text that is refused is not replaced by the built-in one: the stage is refused.
    store.SetStageContent(1, "MODE 0\r\nSIZE 99/99\r\n");
    // The capture is emptied first, so the line looked for must come from this call.
    fe::Log::ClearCapture();
    EXPECT_FALSE(s.level.LoadDataFromLocal(1));
    EXPECT_TRUE(fe::Log::Contains("(ERROR) LoadDataFromLocal(1) : the stage text was refused"));
}

// Nothing of a refused stage is used: the controller keeps the previous stage, and no board is built.
TEST(StageLoading, StageNumbersWithoutATextAreRefused) {
    CatalogueScene s;
    // A loaded stage is needed first, or there would be no earlier state for the refusals to leave
    // alone.
    ASSERT_TRUE(GameScene::OpenStageNumber(s.level, 1));
    // This is a copy of the list, so the later comparison is with the board as it was and not with
    // the controller's current list.
    const std::vector<fe::Ref<Square>> board = s.level.squaresArray;

    std::vector<std::pair<int, std::string>> refused = {
        {161, "(ERROR) LoadDataFromLocal(161) : no such stage, stages run from 1 to 160"},
        {0, "(ERROR) LoadDataFromLocal(0) : no such stage, stages run from 1 to 160"},
        {-1, "(ERROR) LoadDataFromLocal(-1) : no such stage, stages run from 1 to 160"},
    };
    // A stage of the map that has no text yet, while some have none.
    for (int n = 2; n <= Common::APP_VERSION_MAX_STAGE_NO; ++n) {
        // The first stage without a text is enough. If every stage has one, the loop adds nothing
        // and the three numbers above are the whole test.
        if (!LocalMapCommon::GetInstance().StageContent(n).empty()) continue;
        refused.emplace_back(
            n, "(ERROR) LoadDataFromLocal(" + std::to_string(n) + ") : the stage has no stage text");
        break;
    }
    for (const auto& [stage, line] : refused) {
        SCOPED_TRACE(stage);
        fe::Log::ClearCapture();
        EXPECT_FALSE(GameScene::OpenStageNumber(s.level, stage));
        // The flag drops to false although the sizes and squares of stage 1 stay.
        EXPECT_FALSE(s.level.levelLoaded);
        EXPECT_TRUE(fe::Log::Contains(line));
        EXPECT_EQ(s.level.maxCols, 5);
        EXPECT_EQ(s.level.maxRows, 6);
        EXPECT_EQ(s.level.squaresArray, board) << "a board was built";
    }

    // LoadLevel takes its number from this preference, and currentLevel keeps 161 even though the
    // load is refused.
    fe::Prefs::SetInt("OpenLevel", 161);
    EXPECT_FALSE(s.level.LoadLevel());
    EXPECT_EQ(s.level.currentLevel, 161);
}

TEST(StageCatalogueCopy, FirstRunStoresTheBuiltInTextsOnce) {
    fe::Harness        h;
    DataStorageManager store;
    LocalMapCommon&    catalogue = LocalMapCommon::GetInstance();
    catalogue.Initialize();
    int expected = 0;
    for (int n = 1; n <= Common::APP_VERSION_MAX_STAGE_NO; ++n) {
        const bool own = !catalogue.StageContent(n).empty();
        // The || binds tighter than the ?:, so a stage adds 1 when it has its own text or the
        // fallback stage has one. With a fallback text every stage of the map counts.
        expected += own || !catalogue.StageContent(LocalMapCommon::kFallbackStage).empty() ? 1 : 0;
    }
    EXPECT_EQ(catalogue.CopyStageTextsIntoStore(store), expected);
    EXPECT_TRUE(store.GetHasSetStageContentByAntiCheat());
    EXPECT_EQ(store.GetStageContent(1), catalogue.StageContent(1));
    for (int n = 1; n <= Common::APP_VERSION_MAX_STAGE_NO; ++n) {
        SCOPED_TRACE(n);
        // Asking for the key tells a stage that was never stored from one stored with an empty
        // text.
        const bool stored = fe::ObscuredPrefs::HasKey(DataStorageManager::GetStageKeyContent(n));
        EXPECT_EQ(stored, !catalogue.StageContent(n).empty() ||
                              !catalogue.StageContent(LocalMapCommon::kFallbackStage).empty());
    }
    EXPECT_FALSE(fe::ObscuredPrefs::HasKey(DataStorageManager::GetStageKeyContent(161)));

    // Made once: a data-version update's text is not overwritten by a later start.
    store.SetStageContent(1, "updated");
    // The return value counts the texts written, so 0 means the second call left the store alone.
    EXPECT_EQ(catalogue.CopyStageTextsIntoStore(store), 0);
    EXPECT_EQ(store.GetStageContent(1), "updated");
}

}  // namespace
}  // namespace game
