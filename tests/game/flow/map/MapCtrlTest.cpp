// The world map's view: where it starts, which icons it shows, the glide onto the nearest open stage and
// the look-at it stores, the area panel, the drag and the pinch.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/debug/DebugSettings.h"

namespace game::testing {
namespace {

fe::Vector2 ViewOf(const MapCtrl& view) {
    return view.transform().position().xy();
}

fe::Vector2 IconAt(const MapScene& map, int stage) {
    return map.Icon(stage).transform().position().xy();
}

// Where a press without movement on the screen's centre releases: at the view itself.
void TapTheCentre(MapScene& map) {
    map.harness.Tap({540, 960});
}

TEST(MapView, WithNoStarsItLooksAtStageOneAndShowsOnlyThatIcon) {
    MapScene map;
    ASSERT_NE(map.view, nullptr);
    EXPECT_EQ(map.view->progress_level, 0);
    EXPECT_EQ(map.view->choosing_level, 1);
    EXPECT_EQ(map.view->area_max_level, 160);
    EXPECT_EQ(ViewOf(*map.view), IconAt(map, 1));
    EXPECT_TRUE(map.Icon(1).gameObject().activeSelf());
    for (const int hidden : {2, 3, 90, 160})
        EXPECT_FALSE(map.Icon(hidden).gameObject().activeSelf()) << hidden;
    EXPECT_FALSE(map.view->country_mover->activeSelf());
    // A release can only snap to stage 1, even from right beside stage 2's place.
    map.view->transform().SetPosition({IconAt(map, 2).x, IconAt(map, 2).y, 0});
    TapTheCentre(map);
    EXPECT_EQ(map.view->min_stage_no, 1);
}

TEST(MapView, WithEveryStageClearedItLooksAtTheLastStageAndHidesNoIcon) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 160); });
    EXPECT_EQ(map.view->progress_level, 160);
    EXPECT_EQ(map.view->choosing_level, 161);
    EXPECT_EQ(map.view->looking_level, 160);
    EXPECT_EQ(ViewOf(*map.view), IconAt(map, 160));
    for (const int stage : {2, 91, 159, 160}) EXPECT_TRUE(map.Icon(stage).gameObject().activeSelf()) << stage;
    // The last area: its name, the way back, no way on.
    EXPECT_TRUE(map.view->country_mover->activeSelf());
    EXPECT_EQ(map.view->txt_country_name->text, "台湾");
    EXPECT_TRUE(map.view->country_mover_btn_left->activeSelf());
    EXPECT_FALSE(map.view->country_mover_btn_right->activeSelf());
    EXPECT_EQ(map.view->country_mover_left_stage_no, 140);
}

TEST(MapView, LookingPastTheLastStageLooksAtItAndStoresIt) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 100); });
    map.view->LookAtLevel(200, true);
    EXPECT_EQ(map.view->looking_level, 160);
    EXPECT_EQ(ViewOf(*map.view), IconAt(map, 160));
    EXPECT_EQ(map.store.GetLookAtStageNo(), 160);
    EXPECT_EQ(map.store.GetLookAtStagePos(), IconAt(map, 160));
    // Below the first stage there is no icon either: stage 1.
    map.view->LookAtLevel(0, false);
    EXPECT_EQ(map.view->looking_level, 1);
}

TEST(MapView, TheAreaPanelNamesTheAreaAndOpensTheWayOnByProgress) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 120); });
    EXPECT_EQ(map.view->txt_country_name->text, "韓国");  // looking at stage 121
    EXPECT_TRUE(map.view->country_mover_btn_left->activeSelf());
    EXPECT_FALSE(map.view->country_mover_btn_right->activeSelf());  // Taiwan not open yet

    map.view->Btn_CountryMoverLeft();
    EXPECT_EQ(map.view->looking_level, 90);
    EXPECT_EQ(map.view->txt_country_name->text, "日本");
    EXPECT_FALSE(map.view->country_mover_btn_left->activeSelf());
    EXPECT_TRUE(map.view->country_mover_btn_right->activeSelf());
    EXPECT_EQ(map.store.GetLookAtStageNo(), 90);
    map.view->Btn_CountryMoverRight();
    EXPECT_EQ(map.view->looking_level, 91);
}

// The snap: candidates lie strictly within the catch distance on both axes; the nearest wins, the
// lower stage at equal distance; the target is stored and the view glides onto it.
TEST(MapView, AReleaseSnapsToTheNearestOpenStageAndStoresIt) {
    MapScene          map([](DataStorageManager& store) { GiveStars(store, 1, 9); });
    MapCtrl&          view = *map.view;
    const float       d = view.limit_dis;
    const fe::Vector2 at{40, 40};  // somewhere off the path, with stages put round it
    for (int n = 1; n <= 10; ++n) view.levels_pos[static_cast<std::size_t>(n - 1)] = {-100, -100};
    view.levels_pos[3] = {at.x + d, at.y};         // stage 4: exactly the catch distance away
    view.levels_pos[5] = {at.x - 0.5f * d, at.y};  // stage 6 and 8: as near as each other
    view.levels_pos[7] = {at.x + 0.5f * d, at.y};
    view.levels_pos[8] = {at.x, at.y + 0.9f * d};  // stage 9: farther
    view.transform().SetPosition({at.x, at.y, 0});

    TapTheCentre(map);
    EXPECT_EQ(view.min_stage_no, 6);
    EXPECT_EQ(view.min_v2, view.levels_pos[5]);
    EXPECT_EQ(map.store.GetLookAtStageNo(), 6);
    EXPECT_EQ(map.store.GetLookAtStagePos(), view.levels_pos[5]);
    map.RunFor(0.5);
    EXPECT_EQ(ViewOf(view), view.levels_pos[5]);
}

// With no stage near, the view goes to the next stage to play and stays there; (0, 0), which reads as
// "no stored place", is never the target nor what is stored.
TEST(MapView, AReleaseFarFromEveryStageGoesToTheNextStageNotToTheOrigin) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 4); });
    MapCtrl& view = *map.view;
    view.transform().SetPosition({60, 60, 0});
    TapTheCentre(map);
    EXPECT_EQ(view.min_stage_no, 5);
    EXPECT_EQ(view.min_v2, IconAt(map, 5));
    EXPECT_EQ(map.store.GetLookAtStageNo(), 5);
    EXPECT_EQ(map.store.GetLookAtStagePos(), IconAt(map, 5));
    map.RunFor(1);
    EXPECT_EQ(ViewOf(view), IconAt(map, 5));
}

TEST(MapView, TheNextStartReturnsToTheStoredPlaceAndAStoredOriginCountsAsNone) {
    const auto place = [](fe::Vector2 stored, int stage) {
        return [stored, stage](DataStorageManager& store) {
            GiveStars(store, 1, 130);
            store.SetLookAtStagePos(stored);
            store.SetLookAtStageNo(stage);
        };
    };
    MapScene back(place({1.5f, 30}, 20));
    EXPECT_EQ(ViewOf(*back.view), (fe::Vector2{1.5f, 30}));
    EXPECT_EQ(back.view->txt_country_name->text, "日本");

    MapScene none(place({0, 0}, 20));
    EXPECT_EQ(ViewOf(*none.view), IconAt(none, 131));
    EXPECT_EQ(none.view->txt_country_name->text, "韓国");
}

TEST(MapView, ADragMovesTheViewAgainstTheFingerOnlyInTheMapStates) {
    MapScene          map;
    MapCtrl&          view = *map.view;
    const fe::Vector2 before = ViewOf(view);
    map.harness.Press({540, 960});
    map.harness.Step();
    map.harness.MoveTo({540, 600});  // 360 pixels down: the view rises 360 x 1.2 / 180 = 2.4 units
    map.harness.Step();
    EXPECT_NEAR(ViewOf(view).y - before.y, 2.4f, 1e-3f);
    EXPECT_NEAR(ViewOf(view).x, before.x, 1e-4f);
    EXPECT_FALSE(view.fix_loc);
    map.harness.Release({540, 600});
    map.harness.Step();
    EXPECT_TRUE(view.fix_loc);

    map.level->GameStatus = GameState::Playing;
    const fe::Vector2 still = ViewOf(view);
    map.harness.Drag({540, 960}, {540, 400});
    EXPECT_EQ(ViewOf(view), still);
}

TEST(MapView, APinchZoomsWithinItsLimitsAndTheDragFollowsTheSize) {
    MapScene    map;
    MapCtrl&    view = *map.view;
    fe::Camera& camera = *view.camera;
    const auto  touch = [](float x, fe::TouchPhase phase) {
        fe::Touch t;
        t.position = {x, 900};
        t.phase = phase;
        return t;
    };
    camera.orthographicSize = 7;
    // The first frame of the second finger only takes the pair.
    view.Pinch(touch(400, fe::TouchPhase::Moved), touch(600, fe::TouchPhase::Began));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7);
    // Fingers 100 pixels closer: the size grows by 1.
    view.Pinch(touch(450, fe::TouchPhase::Moved), touch(550, fe::TouchPhase::Moved));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 8);
    EXPECT_FLOAT_EQ(view.touch2_offset, -100);
    EXPECT_NEAR(view.move_sensitive, 1.8f, 1e-5f);
    // Far apart: the size stops at its lower limit, and the drag factor follows the clamped size.
    view.Pinch(touch(0, fe::TouchPhase::Moved), touch(1080, fe::TouchPhase::Moved));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5);
    EXPECT_FLOAT_EQ(view.move_sensitive, 1.2f);
    view.Pinch(touch(540, fe::TouchPhase::Moved), touch(540, fe::TouchPhase::Moved));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 10);
    EXPECT_FLOAT_EQ(view.move_sensitive, 2.2f);
}

TEST(MapView, ItsLogSwitchWritesTheLookAtLines) {
    MapScene map;
    DebugSettings::Current().map_ctrl = true;
    map.view->LookAtLevel(3, false);
    EXPECT_TRUE(fe::Log::Contains("(MapCtrl) LookAtLevel() => 3"));
    EXPECT_TRUE(fe::Log::Contains("(MapCtrl) LookAtLevel() => levels_pos[2] : "));
}

}  // namespace
}  // namespace game::testing
