// The sprite catalogue: every piece and companion the game asks for resolves, by its fallbacks, to a
// sprite the game scene set; a sprite left unset is drawn by its name with a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BoardTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "foundation/SpriteDataManager.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

// Checks the sprite catalogue twice. The first test fills a bare catalogue with sprites named
// after their slots, so the name a lookup returns tells which slot it chose. The second loads the
// real game scene through this helper and asks for every combination of piece and companion,
// including values outside the valid range. The helper steps one frame before it searches, and the
// test stops at once if no catalogue is found.
const SpriteDataManager* SceneCatalogue(fe::Harness& h) {
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("game");
    h.Step();
    return fe::SceneManager::GetActiveScene().FindObjectOfType<SpriteDataManager>();
}

TEST(SpriteDataManager, LookupsFallBackByColourLevelAndCompanion) {
    fe::Harness        h;
    fe::GameObject&    go = fe::SceneManager::GetActiveScene().CreateObject("Catalogue");
    SpriteDataManager& c = go.AddComponent<SpriteDataManager>();
    for (std::size_t i = 0; i < c.puzzle_package.size(); ++i)
        c.puzzle_package[i] = fe::Sprite::Named("package#" + std::to_string(i));
    for (std::size_t i = 0; i < c.puzzle_normal.size(); ++i)
        c.puzzle_normal[i] = fe::Sprite::Named("normal#" + std::to_string(i));
    for (std::size_t i = 0; i < c.friend_icons.size(); ++i)
        c.friend_icons[i] = fe::Sprite::Named("friend#" + std::to_string(i));
    for (std::size_t i = 0; i < c.map_icon_friends.size(); ++i)
        c.map_icon_friends[i] = fe::Sprite::Named("map#" + std::to_string(i));
    for (std::size_t i = 0; i < c.friend_skill_small_icons.size(); ++i)
        c.friend_skill_small_icons[i] = fe::Sprite::Named("small#" + std::to_string(i));
    // Package slots hold six open-eyed colours, then six closed: colour 2 closed is 6 + 2 = 8, and
    // an unknown colour uses the first of its half. Friend icons come three to a companion, with
    // levels 3 and 4 as second and third and level 5 falling back to the first: (5, 3) is 4 * 3 +
    // 1 = 13. Map icons come four to a companion: (3, 0) is 2 * 4 + 0 = 8. Companions outside 1 to
    // 8 count as companion 1.
    const struct {
        fe::Sprite  got;
        std::string expected;
    } cases[] = {
        {c.GetPuzzleSprite(2, ItemsTypes::PACKAGE, false), "package#8"},  // 03, closed eyes
        {c.GetPuzzleSprite(7, ItemsTypes::PACKAGE, false), "package#6"},  // 01, closed eyes
        {c.GetPuzzleSprite(-1, ItemsTypes::PACKAGE, true), "package#0"},
        {c.GetPuzzleSprite(4, ItemsTypes::COLOR_BOMB, true), "normal#4"},
        {c.GetFriendIcon(5, 3), "friend#13"},  // friend_05_02
        {c.GetFriendIcon(5, 4), "friend#14"},  // friend_05_03
        {c.GetFriendIcon(9, 4), "friend#2"},   // friend_01_03
        {c.GetFriendIcon(2, 5), "friend#3"},   // friend_02_01
        {c.GetMapIconFriend(3, 0), "map#8"},   // map_icon_friend_03_01
        {c.GetMapIconFriend(0, 4), "map#3"},
        {c.GetFriendSkillSmallIcon(8), "small#7"},
        {c.GetFriendSkillSmallIcon(1), "small#0"},
        {c.GetFriendSkillSmallIcon(12), "small#0"},
    };
    for (const auto& k : cases) EXPECT_EQ(k.got.name, k.expected);

    // The bomb was left unset: drawn by its name, and the gap logged.
    EXPECT_EQ(c.GetPuzzleSprite(3, ItemsTypes::BOMB, false).name, "puzzle_bomb_closeEye");
    // The skill icons were not filled either, so this name shows the fallback directly: companion
    // 9 becomes 01 and level 2 stays 02.
    EXPECT_EQ(c.GetFriendSkillIcon(9, 2).name, "friend_skill_icon_01_02");
    const auto& lines = fe::Harness::LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "(ERROR) SpriteDataManager : puzzle_bomb_closeEye is not set in the scene"),
              lines.end());
}

TEST(SpriteDataManager, TheGameSceneSetsEverySpriteTheLookupsGive) {
    fe::Harness              h;
    const SpriteDataManager* c = SceneCatalogue(h);
    ASSERT_NE(c, nullptr);
    // Cleared after loading, so that the final check concerns the lookups alone.
    fe::Log::ClearCapture();
    for (int kind = 0; kind <= static_cast<int>(ItemsTypes::OLD); ++kind)
        for (int colour = -1; colour <= 6; ++colour)
            for (const bool open : {true, false})
                EXPECT_TRUE(c->GetPuzzleSprite(colour, static_cast<ItemsTypes>(kind), open));
    // Companions 0 and 9 and levels 0 and 5 take the loop past the ordinary values on purpose.
    for (int f = 0; f <= 9; ++f) {
        for (int level = 0; level <= 5; ++level) {
            EXPECT_TRUE(c->GetFriendIcon(f, level));
            EXPECT_TRUE(c->GetFriendSkillIcon(f, level));
            EXPECT_TRUE(c->GetMapIconFriend(f, level));
        }
        EXPECT_TRUE(c->GetFriendSkillSmallIcon(f));
    }
    // An unset sprite still comes back with a name, so the checks above may not notice it; the log
    // line gives it away.
    for (const std::string& line : fe::Harness::LogLines())
        EXPECT_EQ(line.find("SpriteDataManager"), std::string::npos) << line;
}

}  // namespace
}  // namespace game
