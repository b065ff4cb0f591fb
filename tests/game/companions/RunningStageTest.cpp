// The running stage above the board: the ground of a number (out-of-range numbers clamped with a log
// line, the extras of grounds 4 and 6, the figure's speed and shadow), the figure of the chosen companion
// (replacing the last one, handed to the skill counter, an out-of-range companion clamped), and the
// scenery that comes round the drum by mileage.
#include <gtest/gtest.h>

#include <string>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendDataManager.h"
#include "companions/FriendSeeds.h"
#include "companions/FriendSkillCounter.h"
#include "companions/FriendsAnimationRootManager.h"
#include "companions/GroundManager.h"
#include "companions/RotGroundObjBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "foundation/storage/DataStorageManager.h"
#include "scenes/RunningStage.h"

namespace game {
namespace {

// Drives the companions' running stage through two fixtures and checks what ends up active,
// parented or logged. Stage builds the full stage of eight grounds with its store, level and
// counter, for the tests of ground choice, figure choice and rebuilding. SceneryGround assembles
// one ground by hand with round numbers, so that each scenery position can be worked out from the
// mileage. Each test builds its own fixture, and changes that depend on an update need a harness
// step before they are checked.
fe::Scene& Active() {
    return fe::SceneManager::GetActiveScene();
}

// The game scene's running stage beside a stage controller and its skill counter, the companions
// seeded as a first run leaves them.
struct Stage {
    Stage() {
        // The store is filled before the stage is built, and companion 3 is left at level 2 so
        // that a test can tell its level from companion 1's.
        InitAllFriendsInfo(store);
        store.SetFriendLevel(1, 1);
        store.SetFriendLevel(3, 2);
        LevelManager::THIS() = level;
        level._FriendSkillCounter = counter;
        stage = &RunningStage::Build(Active(), level);
        choice = Active().FindObjectOfType<FriendDataManager>();
        h.Step();
        // Lines logged during the set-up are dropped, so a test sees only what its own calls log.
        fe::Log::ClearCapture();
    }

    // The index is not checked, so g must be 0 to 7 here.
    GroundManager& Ground(int g) const {
        return *stage->ground_obs[static_cast<std::size_t>(g)]->GetComponent<GroundManager>();
    }
    // Gives -1 when no ground is active. With grounds 2 and 5 both active it goes from 2 to -2,
    // and neither negative value can equal an expected ground, so both mistakes fail the
    // comparison.
    int Shown() const {
        int shown = -1;
        for (std::size_t g = 0; g < stage->ground_obs.size(); ++g)
            if (stage->ground_obs[g]->activeSelf()) shown = shown == -1 ? static_cast<int>(g) : -2;
        return shown;  // -2: more than one
    }
    // Takes the first object of that name and skips empty references. A missing name records a
    // failure and still returns the first object, because a reference has to be returned; the
    // ground's list must therefore not be empty.
    RotGroundObjBehaviour& Scenery(int g, const std::string& name) const {
        for (const fe::Ref<fe::GameObject>& obj : Ground(g).moving_objs)
            if (obj && obj->name == name) return *obj->GetComponent<RotGroundObjBehaviour>();
        ADD_FAILURE() << "no scenery " << name;
        return *Ground(g).moving_objs.front()->GetComponent<RotGroundObjBehaviour>();
    }

    // Members are initialised in the order they are declared, so the harness exists before level
    // and counter create their objects in the active scene, and it is destroyed last.
    fe::Harness         h;
    DataStorageManager  store;
    LevelManager&       level = Active().CreateObject("Level").AddComponent<LevelManager>();
    FriendSkillCounter& counter = Active().CreateObject("Counter").AddComponent<FriendSkillCounter>();
    FriendsAnimationRootManager* stage = nullptr;
    FriendDataManager*           choice = nullptr;
};

TEST(RunningStage, AGroundNumberShowsThatGroundAloneWithItsExtrasAndOutOfRangeNumbersAreClamped) {
    struct Case {
        int         asked, shown;
        bool        obs5, obs7;
        const char* line;  // the log line of a clamped number
    };
    // Ground numbers count from 0, so obs_5 goes with ground 4 and obs_7 with ground 6. With eight
    // grounds, 9 is clamped to 7 and -1 to 0.
    const Case cases[] = {
        {2, 2, false, false, nullptr},
        {4, 4, true, false, nullptr},
        {6, 6, false, true, nullptr},
        {9, 7, false, false, "(ERROR) ground_id(9) index out of range. ground_obs.Count = 8"},
        {-1, 0, false, false, "(ERROR) ground_id(-1) index out of range. ground_obs.Count = 8"},
    };
    // One stage serves all the cases, so their order matters: ground 6 after 4 shows that the
    // first extra goes off again, and 9 after 6 shows the same for the second.
    Stage s;
    ASSERT_EQ(s.stage->ground_obs.size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        fe::Log::ClearCapture();
        s.stage->SetGroundObj(c.asked);
        EXPECT_EQ(s.Shown(), c.shown);
        EXPECT_EQ(s.stage->choosing_ground_obj.get(),
                  s.stage->ground_obs[static_cast<std::size_t>(c.shown)].get());
        EXPECT_EQ(s.stage->ground_dependent_obs_5->activeSelf(), c.obs5);
        EXPECT_EQ(s.stage->ground_dependent_obs_7->activeSelf(), c.obs7);
        if (c.line)
            EXPECT_TRUE(fe::Log::Contains(c.line));
        else
            EXPECT_FALSE(fe::Log::Contains("index out of range"));
    }
}

TEST(RunningStage, TheChosenCompanionsFigureTakesItsLevelSpeedAndTheShadowOfTheGround) {
    Stage s;
    // The choice alone reaches the level, the skill counter and the stage's turning speed; no
    // figure has been made at this point.
    s.choice->Btn_SelectFriend(3);  // owned at level 2
    EXPECT_EQ(s.level.choosing_friend_id, 3);
    EXPECT_EQ(s.counter.choosing_friendInfo->ID, 3);
    EXPECT_FLOAT_EQ(s.stage->ground_rot_speed, s.store.GetFriendMoveSpeed(3));

    // The stage's start: the figure first, then the stage's ground again with the figure present.
    s.stage->SetFriendObj();
    // The ground is set after the figure because the shadow checked below belongs to the figure:
    // gray on ground 4, white on ground 0 further down.
    s.stage->SetGroundObj(4);
    FriendBehaviour* figure = s.stage->choosing_FriendBehaviour.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->fd, FD::SAMURAI);
    EXPECT_EQ(figure->fd_level, FD_Level::LV2);
    EXPECT_EQ(s.counter.choosing_FriendBehaviour.get(), figure);
    EXPECT_FLOAT_EQ(figure->move_speed, s.store.GetFriendMoveSpeed(3));
    EXPECT_FLOAT_EQ(s.Ground(4).speed, s.store.GetFriendMoveSpeed(3));
    EXPECT_TRUE(figure->spr_shadow_gray->activeSelf());
    EXPECT_FALSE(figure->spr_shadow_white->activeSelf());

    // The next start replaces the figure; the walk turns the stage's ground.
    s.choice->SetFriendInfo(1);
    s.stage->SetFriendObj();
    s.stage->SetGroundObj(0);
    // No frame has run since the new figure was made, so the old one must have left the parent at
    // once for the count to be 1.
    EXPECT_EQ(s.stage->fd_transform->childCount(), 1);
    FriendBehaviour* next = s.stage->choosing_FriendBehaviour.get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->fd, FD::MINIBUTA);
    EXPECT_TRUE(next->spr_shadow_white->activeSelf());
    // Nothing here sets the ground turning directly; the walk has to start it, and one second is
    // enough for the mileage to leave 0.
    next->SetAniWalk();
    s.h.RunFor(1);
    EXPECT_GT(s.Ground(0).Mileage(), 0);
}

TEST(RunningStage, ACompanionOutsideOneToEightIsClampedWithALogLine) {
    const struct {
        int id;
        FD  made;
    } cases[] = {{0, FD::MINIBUTA}, {9, FD::MANGO}, {-3, FD::MINIBUTA}};
    Stage s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        fe::Log::ClearCapture();
        // The number goes straight to the stage, past the companion choice. The log is cleared
        // before both calls, so the line may come from either of them.
        s.stage->SetFriendBasicInfo(c.id, 1);
        s.stage->SetFriendObj();
        EXPECT_TRUE(fe::Log::Contains("(ERROR) friend_id(" + std::to_string(c.id) +
                                      ") index out of range. friend_obs.Count = 8"));
        ASSERT_NE(s.stage->choosing_FriendBehaviour.get(), nullptr);
        EXPECT_EQ(s.stage->choosing_FriendBehaviour->fd, c.made);
    }
}

// ---- scenery by mileage
// ------------------------------------------------------------------------------------

fe::Template Scenery() {
    return {"scenery", [](fe::GameObject& go) { go.AddComponent<RotGroundObjBehaviour>(); }};
}

// One ground with a record entering at 30, a preset at 0.2 and a background record, a window of 100;
// edit mode lets the test write the mileage while the scenery follows it.
struct SceneryGround {
    SceneryGround() {
        fe::GameObject& go = Active().CreateObject("ground");
        // The ground stays inactive while its fields are filled, since enabling it is what builds
        // the scenery from its records.
        go.SetActive(false);
        Active().CreateObject("drum", &go.transform());
        ground = &go.AddComponent<GroundManager>();
        ground->movable_distance = 100;
        ground->ground_objs_background_spawn_point = Active().CreateObject("background", &go.transform());
        ground->ground_objs_foreground_spawn_point = Active().CreateObject("foreground", &go.transform());
        // This record enters at mileage 30 and crosses a window of 100, so its progress is
        // (mileage - 30) / 100 and its threshold of 0.55 is reached at 85.
        SprOnRotGround tree{"tree", Scenery(), {}, DistanceMode::FOREGROUND, 30, 0.55f, 2};
        SprOnRotGround hill{"hill", Scenery(), {}, DistanceMode::BACKGROUND, 500, 0.55f, 0};
        ground->sprOnRotGroundObjs = {tree, hill};
        // A preset's numbers come in another order: the threshold 0.55 first, then the starting
        // progress 0.2.
        ground->pre_sprOnRotGroundObjs = {{"sign", Scenery(), {}, DistanceMode::FOREGROUND, 0.55f, 0.2f, 1}};
        go.SetActive(true);
        ground->edit_mode = true;
        h.Step();
    }
    // Returns null for an unknown name, while the tests dereference the result at once, so they
    // must ask for names set up above.
    RotGroundObjBehaviour* Find(const std::string& name) const {
        for (const fe::Ref<fe::GameObject>& obj : ground->moving_objs)
            if (obj && obj->name == name) return obj->GetComponent<RotGroundObjBehaviour>();
        return nullptr;
    }
    // The step after the write lets the scenery take up the new mileage before anything is
    // checked.
    void At(float mileage) {
        ground->Mileage(mileage);
        h.Step();
    }

    fe::Harness    h;
    GroundManager* ground = nullptr;
};

TEST(RunningStage, SceneryComesIntoViewPastItsEnterMileageRunsItsWindowAndComesBackOneTurnLater) {
    SceneryGround          g;
    RotGroundObjBehaviour& tree = *g.Find("tree");
    EXPECT_FALSE(tree.gameObject().activeSelf());
    EXPECT_EQ(tree.transform().parent()->gameObject().name, "foreground");
    g.At(29);
    EXPECT_FALSE(tree.gameObject().activeSelf());
    g.At(31);
    EXPECT_TRUE(tree.gameObject().activeSelf());
    g.At(80);
    EXPECT_FLOAT_EQ(tree.progress, 0.5f);
    // Past its threshold it goes behind the figure.
    EXPECT_EQ(tree.transform().parent()->gameObject().name, "foreground");
    // Progress is (90 - 30) / 100 = 0.6, past the threshold of 0.55; at 80 it was still 0.5.
    g.At(90);
    EXPECT_EQ(tree.transform().parent()->gameObject().name, "background");
    // Progress would be 1.01, just past the end of the window.
    g.At(131);
    EXPECT_FALSE(tree.gameObject().activeSelf());
    // A turn is 360, so the next entry is at 30 + 360 = 390; 389 and 391 lie on either side of it.
    g.At(389);
    EXPECT_FALSE(tree.gameObject().activeSelf());
    g.At(391);
    EXPECT_TRUE(tree.gameObject().activeSelf());
    // Counted from the second entry, (440 - 390) / 100 is again 0.5.
    g.At(440);
    EXPECT_NEAR(tree.progress, 0.5f, 1e-4f);
}

TEST(RunningStage, APresetObjectStartsOnItsWayAndIsGoneForGoodAfterItsExit) {
    SceneryGround          g;
    RotGroundObjBehaviour& sign = *g.Find("sign");
    EXPECT_TRUE(sign.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(sign.progress, 0.2f);
    // A preset adds the mileage to its start: 0.2 + 50 / 100 = 0.7.
    g.At(50);
    EXPECT_FLOAT_EQ(sign.progress, 0.7f);
    g.At(100);
    EXPECT_FLOAT_EQ(sign.progress, 1.2f);
    g.At(101);
    EXPECT_FALSE(sign.gameObject().activeSelf());
    // A start of 0.2 matches an entry at -20, so a returning object would be in view from 340 to
    // 440 and again from 700. Both mileages checked here would catch it.
    g.At(370);
    EXPECT_FALSE(sign.gameObject().activeSelf());
    g.At(700);
    EXPECT_FALSE(sign.gameObject().activeSelf());
}

TEST(RunningStage, TheGroundTurnsAtTwelveAtMostAndAStillGroundFreezesItsScenery) {
    SceneryGround g;
    // Edit mode is turned off so that the mileage comes from speed and time instead of from the
    // test.
    g.ground->edit_mode = false;
    g.ground->rotating = true;
    g.ground->speed = 20;
    g.h.Step();
    EXPECT_FLOAT_EQ(g.ground->speed, 12);
    const float before = g.ground->Mileage();
    g.h.RunFor(3);
    // Three seconds at the capped speed of 12 make 36; at the requested 20 they would make 60.
    EXPECT_NEAR(g.ground->Mileage() - before, 36, 0.3);
    RotGroundObjBehaviour& tree = *g.Find("tree");
    // The tree entered at 30, so by now it is a little way into its window and has a progress that
    // could move.
    ASSERT_TRUE(tree.gameObject().activeSelf());
    const float progress = tree.progress;

    // Too slow, or not turning: the mileage stands and the scenery stays where it is.
    for (const auto& [speed, rotating] : {std::pair{0.05f, true}, std::pair{8.0f, false}}) {
        g.ground->speed = speed;
        g.ground->rotating = rotating;
        const float still = g.ground->Mileage();
        g.h.RunFor(0.5);
        EXPECT_FLOAT_EQ(g.ground->Mileage(), still);
        EXPECT_FALSE(tree.movable);
        EXPECT_FLOAT_EQ(tree.progress, progress);
    }
}

TEST(RunningStage, EnablingTheGroundAgainRebuildsItsSceneryAndStartsTheMileageOver) {
    Stage s;
    s.stage->SetGroundObj(3);
    GroundManager& ground = s.Ground(3);
    ground.Mileage(200);
    const std::size_t count = ground.moving_objs.size();
    // Without this, two empty lists would pass the comparison of counts below.
    ASSERT_GT(count, 0u);
    // Asking for the ground already shown must still enable it afresh. The unchanged count then
    // proves that the old scenery was replaced and not added to.
    s.stage->SetGroundObj(3);
    s.h.Step();
    EXPECT_FLOAT_EQ(ground.Mileage(), 0);
    EXPECT_EQ(ground.moving_objs.size(), count);
    EXPECT_EQ(ground.ground_objs_foreground_spawn_point->transform().childCount() +
                  ground.ground_objs_background_spawn_point->transform().childCount(),
              static_cast<int>(count));
    EXPECT_TRUE(s.Scenery(3, "signpost").gameObject().activeSelf());
    EXPECT_FALSE(s.Scenery(3, "tree").gameObject().activeSelf());
}

}  // namespace
}  // namespace game
