// A headless run draws the map: the game scene opened on its map and drawn in software shows the ground,
// the open stage icons over it and each icon's number over the icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/SpriteDataManager.h"
#include "scenes/PlaceholderArt.h"

namespace game::testing {
namespace {

constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

struct Pixel {
    int x, y;
};

Pixel PixelOf(const MapScene& map, fe::Vector3 world) {
    const fe::Vector2 screen = map.ScreenOf(world);
    return {static_cast<int>(screen.x * kShotWidth / fe::Screen::width()),
            kShotHeight - 1 - static_cast<int>(screen.y * kShotHeight / fe::Screen::height())};
}

// Pixels that differ between two shots in a square of the given half side round a point.
int Differing(const fe::Bitmap& a, const fe::Bitmap& b, Pixel at, int half) {
    int count = 0;
    for (int y = at.y - half; y <= at.y + half; ++y)
        for (int x = at.x - half; x <= at.x + half; ++x)
            if (a.Contains(x, y) && a.At(x, y) != b.At(x, y)) ++count;
    return count;
}

TEST(MapDraw, TheOpenStageIconsAreDrawnWithTheirNumbers) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 5); });
    map.RunFor(1.5);  // the avatar has landed
    fe::Scene&       scene = fe::SceneManager::GetActiveScene();
    const fe::Bitmap shot = fe::RenderToPixels(scene, kShotWidth, kShotHeight);
    if (const char* keep = std::getenv("FERRUMO_KEEP_SHOTS"))
        fe::SaveScreenshot(scene, std::string(keep) + "/map.png", kShotWidth, kShotHeight);
    for (int stage = 1; stage <= 6; ++stage) map.Icon(stage).numbers->SetActive(false);
    const fe::Bitmap noNumbers = fe::RenderToPixels(scene, kShotWidth, kShotHeight);
    map.hub->LevelsMap->transform().GetChild(0)->gameObject().SetActive(false);
    const fe::Bitmap ground = fe::RenderToPixels(scene, kShotWidth, kShotHeight);

    const fe::Rgba backdrop = fe::ToRgba(fe::Camera::main()->backgroundColor);
    int            drawn = 0;
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        const Pixel at = PixelOf(map, map.Icon(stage).transform().position());
        if (!shot.Contains(at.x, at.y)) continue;
        ++drawn;
        EXPECT_NE(ground.At(at.x, at.y), backdrop);        // the ground lies under the map
        EXPECT_GT(Differing(shot, ground, at, 8), 200);    // the icon over it
        EXPECT_GT(Differing(shot, noNumbers, at, 8), 20);  // its number over the icon
    }
    EXPECT_GE(drawn, 5);
}

// Every picture the map and the story panel name has a look of its own, not the plain fallback tile.
TEST(MapDraw, ThePainterKnowsEverySpriteOfTheMapAndTheStories) {
    MapScene              map;
    std::set<std::string> names;
    const auto            add = [&](const fe::Sprite& sprite) {
        if (!sprite.name.empty()) names.insert(sprite.name);
    };
    map.hub->LevelsMap->transform().Walk([&](fe::Transform& t) {
        if (const auto* spr = t.gameObject().GetComponent<fe::SpriteRenderer>()) add(spr->sprite);
        if (const auto* image = t.gameObject().GetComponent<fe::Image>()) add(image->sprite);
        if (const auto* icon = t.gameObject().GetComponent<MapLevel>())
            for (const fe::Sprite& digit : icon->number_spr) add(digit);
    });
    map.story->story_mode_UI->transform().Walk([&](fe::Transform& t) {
        if (const auto* image = t.gameObject().GetComponent<fe::Image>()) add(image->sprite);
    });
    for (const StoryBackgroundInfo& background : map.story->bg_spritesInfo) add(background.bg_sprite);
    for (const Story& story : map.story->_StoryManager->stories)
        for (const Dialog& line : story.story_contents) add(line.speeker_spr);
    for (const fe::Sprite& sprite : map.hub->SpriteDataManager->friend_icons) add(sprite);
    for (const fe::Sprite& sprite : map.hub->SpriteDataManager->map_icon_friends) add(sprite);
    for (const char* expected : {"map_ground_2", "map_num_9", "map_icon_appear", "map_lock", "story_bg_3",
                                 "story_speaker_owner", "friend_08_03", "map_icon_friend_08_04"})
        EXPECT_TRUE(names.contains(expected)) << expected;
    for (const std::string& name : names) EXPECT_TRUE(PlaceholderArt().Knows(name)) << name;
}

}  // namespace
}  // namespace game::testing
