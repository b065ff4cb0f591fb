// The heads-up display: the limit label's colours and sounds, the clock's text, the number labels by
// kind (the best score from the store among them), the refresh interval, the limit icon, the pre-stage
// popup's goal picture, the older goal icon's marks, and stage 1 drawn headless with its limit, its
// goal and its score.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlowStages.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/sdl/SdlText.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/Counter_.h"
#include "flow/MovesLabel.h"
#include "flow/PrePlay.h"
#include "flow/Targets.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/GameHud.h"

namespace game {
namespace {

using testing::Board;
using testing::PlayingStage;

constexpr fe::Color kWhite = fe::Color::white();
// The channels are written as n / 255, so 216 becomes about 0.847. Colours set this way can differ
// in the last float digits, which is why the tests compare through Same() and not with ==.
constexpr fe::Color kRed{216.0f / 255, 0, 0, 1};

// A label of the kind on its own object, refreshed at once; or the display's own label at a path.
struct Label {
    // The order of these two members matters: they are initialised as declared, and both
    // constructors build counter from text.gameObject(). With counter first, text would be an
    // unbound reference at that point.
    fe::Text& text;
    Counter_& counter;
    // The outline is added here because outline() dereferences it unchecked. Kind and text
    // reference are set before the refresh, so the very first content is already that of the
    // requested kind. That refresh reads the stage and the store at once, so a test must set the
    // values it expects before making the label, or call Show() afterwards.
    Label(fe::Scene& scene, const TXT_Content_type kind)
        : text(scene.CreateObject("Label").AddComponent<fe::Text>()),
          counter(text.gameObject().AddComponent<Counter_>()) {
        text.gameObject().AddComponent<fe::Outline>();
        counter.content_type = kind;
        counter.txt = fe::Ref<fe::Text>(text);
        counter.UpdateContentByType();
    }
    // The path must name an object that holds both a Text and a Counter_, since neither lookup is
    // checked. Unlike the other constructor this one does not refresh, so the text is whatever the
    // display last wrote until Show() is called.
    explicit Label(const std::string& path)
        : text(*fe::GameObject::Find(path)->GetComponent<fe::Text>()),
          counter(*text.gameObject().GetComponent<Counter_>()) {}
    // Refreshes directly instead of stepping a frame, so a test can change the limit and read the
    // result without game time moving on.
    std::string Show() {
        counter.UpdateContentByType();
        return text.text;
    }
    fe::Color outline() const { return text.gameObject().GetComponent<fe::Outline>()->effectColor; }
};

// Alpha is left out of the comparison. The tolerance of 0.001 is below one 8-bit colour step (1 /
// 255 is about 0.0039), so two neighbouring 8-bit shades still count as different.
bool Same(const fe::Color a, const fe::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST(Hud, TheMovesLabelTurnsRedBelowSixAndAlertsOncePerDrop) {
    Board board(PlayingStage(testing::Text({.limit = "0/7", .rows = testing::StandardRows()})));
    Label label(board.Scene(), TXT_Content_type::Limit);
    // One label lives through all the steps, so alerts is a running total. The drop from 6 to 5
    // plays the first alert, 4 stays silent because the label is already red, going back to 6 arms
    // it again, and the second 5 brings the total to 2.
    const struct {
        int  limit;
        bool red;
        int  alerts;  // so far
    } steps[] = {{7, false, 0}, {6, false, 0}, {5, true, 1}, {4, true, 1}, {6, false, 1}, {5, true, 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.limit);
        board.level.Limit(s.limit);
        EXPECT_EQ(label.Show(), std::to_string(s.limit));
        EXPECT_TRUE(Same(label.text.color, s.red ? kRed : kWhite));
        // The outline swaps with the fill: white around red digits, a dark tone around white ones.
        EXPECT_TRUE(
            Same(label.outline(), s.red ? kWhite : fe::Color(148.0f / 255, 61.0f / 255, 95.0f / 255)));
        EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("alert"), s.alerts);
    }
}

// This uses the display's own clock label, not a fresh one. The stage gives 125 seconds, which is
// 2 * 60 + 5 and so reads 02:05.
TEST(Hud, TheClockShowsMinutesAndSecondsAndTurnsRedInItsLastThirtySecondsOfPlay) {
    Board board(PlayingStage(testing::Text({.limit = "1/125", .rows = testing::StandardRows()})));
    Label label(std::string(GameScene::kHudCanvasPath) + "/Top/Limit/Count");
    EXPECT_EQ(label.Show(), "02:05");
    EXPECT_FLOAT_EQ(label.text.transform().localScale.x, 0.68f);
    // 31 and 30 stand on either side of the red threshold. The last case is well below it but
    // paused, so it has to turn white again after the red one before it.
    const struct {
        int       limit;
        GameState state;
        bool      red;
    } cases[] = {
        {31, GameState::Playing, false}, {30, GameState::Playing, true}, {5, GameState::Pause, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        board.level.Limit(c.limit);
        board.level.GameStatus = c.state;
        label.Show();
        EXPECT_TRUE(Same(label.text.color, c.red ? kRed : kWhite));
    }
    // The time-out sound plays once 30 s of game time are past its last (the label's start counts).
    EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("timeOut"), 0);
    board.level.GameStatus = GameState::Playing;
    board.level.Limit(30);
    // Half a second more than the 30 s gap, so the next refresh is clearly past it. The two
    // refreshes that follow must still leave the count at 1, because a play starts the gap anew.
    board.harness.RunFor(30.5);
    label.Show();
    label.Show();
    EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("timeOut"), 1);
}

TEST(Hud, NumberLabelsShowTheirKindsFromTheStageAndTheStore) {
    Board              board(PlayingStage(testing::Text({.mode = 3, .rows = {"Ba b c", "b Bc a", "c a b"}})));
    LevelManager&      level = board.level;
    DataStorageManager store;
    // The store and the stage are filled before the loop makes its labels. The best score belongs
    // to stage 1, the stage in play here, and differs from the current score of 20 so that the two
    // kinds cannot be mistaken for each other.
    store.SetStageScore(1, 1234);
    store.SetItemQuantity(2, 65);
    fe::Prefs::SetInt(plain_keys::Gem, 77);
    // The rows hold two cells marked B, which gives the block goal its maximum of 2. Lowering only
    // what is left to 1 makes the combined label read 1/2.
    level.TargetBlocks(1);
    LevelManager::Score(20);
    using T = TXT_Content_type;
    const struct {
        T           kind;
        const char* shown;
    } cases[] = {
        {T::Current_Score, "20"},
        {T::Highest_Score, "1234"},  // the stored best score
        {T::Current_Score_TargetScore, "20/30"},
        {T::Target_Score, "30"},
        {T::TargetBlocks_TargetBlocks_Max, "1/2"},
        {T::TargetBlocks_Max, "2"},
        {T::Dougu_02, "65"},
        {T::Dougu_02_Fragment, "5"},
        {T::Point, "77"},
        {T::Current_Level, "1"},
        {T::User_ID, "5f5e100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Label label(board.Scene(), c.kind);
        EXPECT_EQ(label.Show(), c.shown);
        // The same stored 65 feeds two kinds. The plain kind shows it whole, while the fragment
        // kind splits it into 2 full items and 5 left over (65 = 2 * 30 + 5) and shows only the
        // rest.
        if (c.kind == T::Dougu_02_Fragment) {
            EXPECT_EQ(label.counter.temp_total, 65);
            EXPECT_EQ(label.counter.temp_quantity, 2);
            EXPECT_EQ(label.counter.temp_fragment, 5);
        }
    }
}

TEST(Hud, ALabelRefreshesAtItsIntervalOrEveryFrame) {
    for (const float interval : {0.0f, 0.5f}) {
        SCOPED_TRACE(interval);
        Board board(PlayingStage(testing::Text({.rows = testing::StandardRows()})));
        Label label(board.Scene(), TXT_Content_type::Current_Score);
        // Set after the constructor's own refresh and before the first frame, so both rounds start
        // from a label that already reads 0.
        label.counter.update_interval = interval;
        board.harness.Step();
        LevelManager::Score(40);
        board.harness.Step();
        // The text is read straight from the component, since Show() would refresh it and hide the
        // interval. One frame after the score changes, interval 0 already shows 40 and interval
        // 0.5 still shows 0; another 0.6 s is longer than the interval, so both then agree.
        EXPECT_EQ(label.text.text, interval == 0 ? "40" : "0");
        board.harness.RunFor(0.6);
        EXPECT_EQ(label.text.text, "40");
    }
}

TEST(Hud, TheLimitIconAndThePrePlayPictureFollowTheStage) {
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        Board                 board(PlayingStage(testing::Text(
                            {.mode = 3, .limit = std::to_string(kind) + "/20", .rows = {"Ba b c", "b c a", "c a b"}})));
        const fe::GameObject* icon = fe::GameObject::Find("Level/Canvas/Top/Limit/Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<fe::Image>()->sprite.name, kind == 0 ? "hud_moves" : "hud_clock");

        fe::GameObject&              popup = board.Scene().CreateObject("PrePlay");
        std::vector<fe::GameObject*> pictures;
        PrePlay&                     prePlay = popup.AddComponent<PrePlay>();
        // The popup is hidden while its list is filled, because it picks its picture when it is
        // shown. Filling the list on an active popup would leave nothing to trigger the choice.
        popup.SetActive(false);
        for (int goal = 0; goal < kTargetCount; ++goal) {
            pictures.push_back(&board.Scene().CreateObject("goal", &popup.transform()));
            prePlay.target_list.emplace_back(*pictures.back());
        }
        popup.SetActive(true);
        // The list is indexed by goal number, so with mode 3 only the picture at index 3 may be
        // active.
        for (int goal = 0; goal < kTargetCount; ++goal) EXPECT_EQ(pictures[goal]->activeSelf(), goal == 3);
    }
}

TEST(Hud, TheOlderGoalIconMarksItsGoalDoneOrFailed) {
    Board         board(PlayingStage(testing::Text({.rows = testing::StandardRows()})));
    LevelManager& level = board.level;
    TargetObject  goal;
    goal.type = Target::COLLECT;
    goal.icon = fe::Sprite::Named("item_1");
    goal.targetCount = 3;
    level.targetObject = {goal};
    fe::GameObject& go = board.Scene().CreateObject("TargetIcon");
    TargetIcon&     icon = go.AddComponent<TargetIcon>();
    icon.imageRenderer = board.Scene().CreateObject("Image", &go.transform()).AddComponent<fe::Image>();
    icon.imageRenderer->sprite = fe::Sprite::Named("item_1");
    icon.textObj = board.Scene().CreateObject("Text", &go.transform()).AddComponent<fe::Text>();
    icon.checkObject = board.Scene().CreateObject("Check", &go.transform()).AddComponent<fe::Image>();
    icon.checkObject->gameObject().SetActive(false);
    // The order counts: the first sprite marks a goal done, the second a failed one.
    icon.checkUncheck = {fe::Sprite::Named("done"), fe::Sprite::Named("failed")};
    board.harness.Step();
    EXPECT_EQ(icon.textObj->text, "3");
    EXPECT_FALSE(icon.checkObject->gameObject().activeSelf());
    level.GameStatus = GameState::PreFailed;
    board.harness.Step();
    EXPECT_EQ(icon.checkObject->sprite.name, "failed");
    EXPECT_TRUE(icon.checkObject->gameObject().activeSelf());
    // The status is still PreFailed here, so this also shows that a goal with 3 of 3 collected is
    // marked done even when the stage has failed.
    level.targetObject[0].countCollected = 3;
    board.harness.Step();
    EXPECT_EQ(icon.checkObject->sprite.name, "done");
    EXPECT_FALSE(icon.textObj->gameObject().activeSelf());
}

// The share of the shot's pixels inside a UI object's rectangle that are near the colour.
double ShareOf(const fe::Bitmap& shot, const std::string& path, const fe::Color colour) {
    const fe::GameObject* object = fe::GameObject::Find(path);
    // A missing object gives -1, below every share the test asks for, so the check fails instead
    // of crashing on a null pointer.
    if (!object) return -1;
    const fe::Rect r = object->GetComponent<fe::RectTransform>()->screenRect();
    const float    sx = static_cast<float>(shot.width) / static_cast<float>(fe::Screen::width());
    const float    sy = static_cast<float>(shot.height) / static_cast<float>(fe::Screen::height());
    int            near = 0, all = 0;
    // The rectangle's y runs up from the bottom of the screen while bitmap rows run down from the
    // top, so the range is flipped. On a screen 960 high at scale 1, a rectangle with y 900 and
    // height 40 covers rows 20 to 59.
    for (int y = static_cast<int>((fe::Screen::height() - r.y - r.height) * sy);
         y < static_cast<int>((fe::Screen::height() - r.y) * sy); ++y)
        for (int x = static_cast<int>(r.x * sx); x < static_cast<int>((r.x + r.width) * sx); ++x) {
            // Pixels beyond the shot's edge count neither as near nor in the total, so a partly
            // hidden object is judged by its visible part.
            if (!shot.Contains(x, y)) continue;
            ++all;
            const fe::Rgba p = shot.At(x, y), c = fe::ToRgba(colour);
            // All three channels must be less than 40 away from the colour, which lets in some of
            // the blended pixels at glyph edges.
            near += std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
        }
    return all ? static_cast<double>(near) / all : 0;
}

TEST(Hud, StageOneIsDrawnHeadlessWithItsLimitGoalAndScore) {
    // The goal title is Japanese, so without such glyphs its pixels could not be checked; the test
    // is skipped then, not failed.
    if (!fe::Fonts::Shared().HasGlyph(U'日')) GTEST_SKIP() << "no font with Japanese glyphs was found";
    Board      board(PlayingStage(testing::ReadFixture("stage1.txt")));
    const auto text = [](const std::string& path) {
        const fe::GameObject* object = fe::GameObject::Find(path);
        const fe::Text*       label = object ? object->GetComponent<fe::Text>() : nullptr;
        return label ? label->text : std::string("(missing)");
    };
    const std::string top = std::string(GameScene::kHudCanvasPath) + "/Top/";
    EXPECT_EQ(text(top + "Limit/Count"), "4");
    EXPECT_EQ(text(top + "Goal/ScoreTarget/Count"), "50");
    EXPECT_EQ(text(top + "Score/Count"), "0");
    EXPECT_EQ(text(top + "Stage/Number"), "1");
    EXPECT_EQ(text(top + "Goal/Title"), "もくひょう");

    const std::filesystem::path file = board.harness.dataDir() / "stage1_hud.png";
    ASSERT_TRUE(fe::SaveScreenshot(board.Scene(), file, 540, 960));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    // Drawn again at the size of the saved picture, so colours are sampled from memory without
    // decoding the PNG.
    const fe::Bitmap shot = fe::RenderToPixels(board.Scene(), 540, 960);
    // Four moves left: the count is red. The goal's 50 and the score's 0 are white on the panel, the
    // titles in the panel's brown ink, the trophy golden.
    EXPECT_GT(ShareOf(shot, top + "Limit/Count", kRed), 0.02);
    // Glyphs fill only a small part of their label's rectangle, so the shares asked for are low;
    // the panel's flat background below can be held to 0.3.
    EXPECT_GT(ShareOf(shot, top + "Goal/ScoreTarget/Count", kWhite), 0.02);
    EXPECT_GT(ShareOf(shot, top + "Score/Count", kWhite), 0.01);
    EXPECT_GT(ShareOf(shot, top + "Goal/Title", fe::Color::Hex(0x6D4C41)), 0.02);
    EXPECT_GT(ShareOf(shot, top + "Goal/ScoreTarget", fe::Color::Hex(0xFFC107)), 0.005);
    EXPECT_GT(ShareOf(shot, top + "Panel", fe::Color::Hex(0xF8EACC)), 0.3);
}

}  // namespace
}  // namespace game
