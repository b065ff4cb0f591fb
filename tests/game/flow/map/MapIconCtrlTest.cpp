// The map avatar: it stands on the stage to play, a tap on its own icon chooses the stage at once, a tap on
// another open icon makes it vanish and reappear there and chooses the stage after it landed; after a
// won stage it walks along the icons; a target past the last icon leaves it on the last one.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game::testing {
namespace {

fe::Vector3 StandingPoint(const MapScene& map, int stage) {
    return map.Icon(stage).map_icon_pos->position();
}

bool Chosen(const MapScene& map) {
    return std::find(map.states.begin(), map.states.end(), GameState::Story) != map.states.end();
}

int OpenLevel() {
    return fe::Prefs::GetInt(plain_keys::OpenLevel);
}

// The look-at stage 2 of four cleared stages: the avatar's first place.
void OnStageTwoOfFive(DataStorageManager& store) {
    GiveStars(store, 1, 4);
    store.SetLookAtStageNo(2);
}

TEST(MapAvatar, ItFirstStandsOnTheStageTheMapLookedAtAndLaterOnTheNextToPlay) {
    MapScene looked(OnStageTwoOfFive);
    looked.RunFor(1.2);
    EXPECT_EQ(looked.avatar->stage_pos_now, 2);
    EXPECT_EQ(looked.avatar->transform().position(), StandingPoint(looked, 2));
    EXPECT_NEAR(looked.avatar->transform().localScale.x, MapIconCtrl::kStandingScale, 1e-3f);

    MapScene fresh;
    fresh.RunFor(1.2);
    EXPECT_EQ(fresh.avatar->stage_pos_now, 1);
}

TEST(MapAvatar, TappingTheIconItStandsOnChoosesTheStageAtOnce) {
    MapScene map(OnStageTwoOfFive);
    map.RunFor(1.2);
    map.TapIcon(2);
    EXPECT_TRUE(Chosen(map));
    EXPECT_EQ(OpenLevel(), 2);
    EXPECT_EQ(map.level->currentLevel, 2);  // the stage is read
}

TEST(MapAvatar, TappingAnotherOpenIconTeleportsAndChoosesTheStageAfterTheLanding) {
    MapScene map(OnStageTwoOfFive);
    map.RunFor(1.2);
    map.TapIcon(4);
    EXPECT_EQ(map.avatar->stage_pos_target, 4);
    map.RunFor(0.1);
    EXPECT_LT(map.avatar->transform().localScale.x, MapIconCtrl::kStandingScale);  // vanishing
    EXPECT_EQ(map.avatar->stage_pos_now, 2);
    map.RunFor(0.1);
    EXPECT_EQ(map.avatar->stage_pos_now, 4);
    EXPECT_EQ(map.avatar->transform().position(), StandingPoint(map, 4));
    // The choice waits 0.6 s of game time after the jump, and a paused game holds it.
    map.RunFor(0.4);
    EXPECT_FALSE(Chosen(map));
    fe::Time::SetTimeScale(0);
    map.harness.Step(60);
    EXPECT_FALSE(Chosen(map));
    fe::Time::SetTimeScale(1);
    map.RunFor(0.3);
    EXPECT_TRUE(Chosen(map));
    EXPECT_EQ(OpenLevel(), 4);
    map.RunFor(1);
    EXPECT_NEAR(map.avatar->transform().localScale.x, MapIconCtrl::kStandingScale, 1e-2f);
}

TEST(MapAvatar, ALockedIconMovesTheAvatarButChoosesNothing) {
    MapScene map(
        [](DataStorageManager& store) { store.SetStageStarsCount(2, 1); });  // stage 3 shown, 2 locked
    map.RunFor(1.2);
    map.avatar->stage_pos_target = 2;
    map.avatar->TeleportTo(true);
    map.RunFor(1);
    EXPECT_EQ(map.avatar->stage_pos_now, 2);
    EXPECT_FALSE(Chosen(map));
}

// Shown again with teleport on (as the board view leaves it; the scene's start on the map turns it
// off), the avatar goes to the stage before the current one and teleports on, unless a level-up show
// is pending, whose OK walks it; on stage 1 it stays.
TEST(MapAvatar, ShowingTheMapAgainPlacesTheAvatarBeforeTheCurrentStage) {
    for (const bool levelUpPending : {false, true}) {
        SCOPED_TRACE(levelUpPending);
        MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 8); });
        map.RunFor(1.2);
        map.store.ClearLevelUpInfo();  // the stars given to set up the store leave one
        if (levelUpPending) map.store.SetLevelUpInfo(8, 1);
        map.avatar->stage_pos_now = 5;
        map.level->currentLevel = 9;
        map.avatar->enable_teleport = true;
        map.avatar->gameObject().SetActive(false);
        map.avatar->gameObject().SetActive(true);
        EXPECT_EQ(map.avatar->stage_pos_now, 8);
        EXPECT_EQ(map.avatar->stage_pos_target, 9);
        map.RunFor(0.3);
        EXPECT_EQ(map.avatar->stage_pos_now, levelUpPending ? 8 : 9);
    }

    MapScene first;
    first.RunFor(1.2);
    first.avatar->enable_teleport = true;
    first.avatar->gameObject().SetActive(false);
    first.avatar->gameObject().SetActive(true);
    first.RunFor(0.3);
    EXPECT_EQ(first.avatar->stage_pos_now, 1);
    EXPECT_EQ(first.avatar->transform().position(), StandingPoint(first, 1));
}

TEST(MapAvatar, WithTeleportOffShowingTheMapLeavesItWhereItStands) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 8); });
    map.RunFor(1.2);
    map.avatar->enable_teleport = false;
    map.avatar->stage_pos_now = 5;
    map.level->currentLevel = 9;
    map.avatar->gameObject().SetActive(false);
    map.avatar->gameObject().SetActive(true);
    map.RunFor(0.3);
    EXPECT_EQ(map.avatar->stage_pos_now, 5);
}

TEST(MapAvatar, AWalkFollowsTheIconsInOrderAndTakesAPointsTime) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 8); });
    map.RunFor(1.2);
    map.avatar->stage_pos_now = 3;
    map.avatar->stage_pos_target = 6;
    map.avatar->MoveTo();
    EXPECT_EQ(map.avatar->stage_pos_now, 6);
    EXPECT_EQ(map.avatar->transform().position(), StandingPoint(map, 3));
    map.RunFor(1.0);  // four points: 4 x 0.05 + 1 = 1.2 s in all
    const fe::Vector3 on = map.avatar->transform().position();
    EXPECT_NE(on, StandingPoint(map, 6));
    EXPECT_GT(on.y, StandingPoint(map, 5).y - 0.5f);
    map.RunFor(0.3);
    EXPECT_EQ(map.avatar->transform().position(), StandingPoint(map, 6));

    // Backwards too.
    map.avatar->stage_pos_target = 2;
    map.avatar->MoveTo();
    map.RunFor(1.5);
    EXPECT_EQ(map.avatar->transform().position(), StandingPoint(map, 2));
}

// Once stage 160 is won the current stage is 161: the avatar stands on the last icon and chooses
// nothing, whether it teleports or walks there.
TEST(MapAvatar, ATargetPastTheLastIconStandsOnTheLastOneAndChoosesNothing) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 160); });
    map.RunFor(1.2);
    EXPECT_EQ(map.avatar->stage_pos_target, 161);
    EXPECT_EQ(map.avatar->stage_pos_now, 160);
    EXPECT_EQ(map.avatar->transform().position(), StandingPoint(map, 160));

    map.avatar->stage_pos_now = 150;
    map.avatar->stage_pos_target = 161;
    map.avatar->TeleportTo(true);
    map.RunFor(1.5);
    EXPECT_EQ(map.avatar->stage_pos_now, 160);
    EXPECT_FALSE(Chosen(map));

    map.level->currentLevel = 161;
    map.avatar->gameObject().SetActive(false);
    map.avatar->gameObject().SetActive(true);
    map.RunFor(1.5);
    EXPECT_EQ(map.avatar->stage_pos_now, 160);
    EXPECT_FALSE(Chosen(map));

    map.avatar->stage_pos_now = 158;
    map.avatar->stage_pos_target = 161;
    map.avatar->MoveTo();
    map.RunFor(1.5);
    EXPECT_EQ(map.avatar->stage_pos_now, 160);
    EXPECT_EQ(map.avatar->transform().position(), StandingPoint(map, 160));
}

TEST(MapAvatar, ItShowsTheChosenIconsCompanionAtItsLevel) {
    MapScene map([](DataStorageManager& store) {
        store.SetFriendLevel(3, 1);
        store.SetFriendLevel(3, 2);
        store.SetChoosingMapIcon(3, 2);
    });
    EXPECT_EQ(map.avatar->spr->sprite.name, "map_icon_friend_03_02");
    map.avatar->SetChoosingMapIcon(1);
    EXPECT_EQ(map.avatar->spr->sprite.name, "map_icon_friend_01_01");
    EXPECT_EQ(map.store.GetChoosingMapIcon().ID, 1);
}

}  // namespace
}  // namespace game::testing
