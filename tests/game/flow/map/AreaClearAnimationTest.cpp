// The area-clear show, entered after the last stage of an area is won: its banners in order, the map's
// jump into the next area behind the fade, the map handed back with the avatar choosing the next stage; the
// closing banner after the last area; an unknown event type; and an event that plays only once.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/AreaClearAnimation.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/WorldMap.h"

namespace game::testing {
namespace {

// The map after the last stage of an area was won: stages 1 to last cleared, the area's event unread,
// the view turned to the last stage and the avatar on it, bound for the next one.
class AreaClearScene : public MapScene {
  public:
    AreaClearScene(int last, AreaClearEventType type)
        : MapScene([last, type](DataStorageManager& store) {
              GiveStars(store, 1, last);
              store.SetAreaClearInfo(last, type);
          }),
          show(*hub->AreaClearAnimation) {
        RunFor(1.2);  // the avatar's first landing
        view->LookAtLevel(last, true);
        avatar->stage_pos_now = last;
        avatar->stage_pos_target = last + 1;
        avatar->transform().SetPosition(Icon(last).map_icon_pos->position());
        states.clear();
    }

    // Runs until `at` seconds of scaled time after the show's start.
    void Until(double at) { RunFor(at - elapsed_), elapsed_ = at; }
    void Start(int stage) {
        ASSERT_TRUE(show.StartAreaClear(stage));
        elapsed_ = 0;
    }

    std::string Banner() const {
        if (!show.area_clear_ui->activeInHierarchy() || show.area_clear_ui->transform().localScale.x < 0.99f)
            return "";
        return show.txt_title->text + "/" + show.txt_content01->text + "/" + show.txt_content02->text;
    }
    bool IconsShown() const { return hub->LevelsMap->transform().GetChild(0)->gameObject().activeSelf(); }
    fe::Vector2 ViewAt() const { return view->transform().position().xy(); }
    bool        Chose(int stage) const {
               return std::find(states.begin(), states.end(), GameState::Story) != states.end() &&
                      fe::Prefs::GetInt(plain_keys::OpenLevel) == stage;
    }

    AreaClearAnimation& show;

  private:
    double elapsed_ = 0;
};

void ExpectNear(fe::Vector2 got, fe::Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(AreaClear, AfterJapanTheMapMovesToKoreaBehindTheFadeAndTheAvatarChoosesStage91) {
    AreaClearScene map(90, AreaClearEventType::JAPAN_CLEAR);
    map.Start(90);
    EXPECT_FALSE(map.view->enabled());  // no drag or tap reaches the map during the show
    EXPECT_FALSE(map.IconsShown());
    map.Until(1.0);
    EXPECT_EQ(map.Banner(), "COMPLETE/日本エリアを/クリアしました！");
    EXPECT_EQ(map.show.img_icon->sprite.name, map.show.spr_japan.name);
    map.Until(2.4);
    EXPECT_EQ(map.Banner(), "COMPLETE/日本エリアを/クリアしました！");
    map.Until(3.3);
    EXPECT_EQ(map.Banner(), "");  // shrunk from 2.6 to 3.2
    map.Until(6.9);
    ExpectNear(map.ViewAt(), WorldMap::StagePosition(90));  // still dark before the jump

    map.Until(7.4);
    ExpectNear(map.ViewAt(), WorldMap::StagePosition(91));
    EXPECT_EQ(map.store.GetLookAtStageNo(), 91);
    ExpectNear(map.view->min_v2, WorldMap::StagePosition(91));
    map.Until(12.0);
    EXPECT_EQ(map.Banner(), "WELCOME/韓国エリアが/解禁されました！");
    EXPECT_FALSE(map.Chose(91));

    map.Until(16.5);
    EXPECT_FALSE(map.show.gameObject().activeSelf());
    EXPECT_TRUE(map.view->enabled());
    ExpectNear(map.ViewAt(), WorldMap::StagePosition(91));
    EXPECT_EQ(map.avatar->stage_pos_now, 91);
    EXPECT_TRUE(map.Chose(91));
    // The chosen stage's story and menu now cover the map, which hides its icons again.
    EXPECT_FALSE(map.IconsShown());
    // The event was read when the show started: the stage has none left.
    EXPECT_FALSE(map.store.GetAreaClearAvailable(90));
    EXPECT_FALSE(map.show.StartAreaClear(90));
}

TEST(AreaClear, AfterKoreaTheWelcomeIsTaiwansAndTheMapLandsOnStage141) {
    AreaClearScene map(140, AreaClearEventType::KOREAN_CLEAR);
    map.Start(140);
    map.Until(1.0);
    EXPECT_EQ(map.Banner(), "COMPLETE/韓国エリアを/クリアしました！");
    map.Until(7.4);
    ExpectNear(map.ViewAt(), WorldMap::StagePosition(141));
    map.Until(12.0);
    EXPECT_EQ(map.Banner(), "WELCOME/台湾エリアが/解禁されました！");
    EXPECT_EQ(map.show.img_icon->sprite.name, map.show.spr_taiwan.name);
    map.Until(16.5);
    EXPECT_TRUE(map.Chose(141));
}

// After the last area nothing jumps: the closing banner, then the map back with the avatar on the last icon.
TEST(AreaClear, AfterTaiwanTheShowEndsOnToBeContinueWithoutAJump) {
    AreaClearScene map(160, AreaClearEventType::TAIWAN_CLEAR);
    map.Start(160);
    map.Until(1.0);
    EXPECT_EQ(map.Banner(), "COMPLETE/台湾エリアを/クリアしました！");
    map.Until(7.0);
    EXPECT_EQ(map.Banner(), "TO BE CONTINUE/新エリア準備中！/お楽しみに！");
    EXPECT_EQ(map.show.img_icon->sprite.name, map.show.spr_continue.name);
    ExpectNear(map.ViewAt(), WorldMap::StagePosition(160));
    map.Until(10.5);
    EXPECT_FALSE(map.show.gameObject().activeSelf());
    EXPECT_TRUE(map.view->enabled());
    EXPECT_EQ(map.avatar->stage_pos_now, 160);
    EXPECT_TRUE(map.states.empty());  // stage 161 is no stage to choose
}

TEST(AreaClear, AnUnknownTypeShowsTheClosingBannerAfterALogLineAndEnds) {
    AreaClearScene map(90, static_cast<AreaClearEventType>(42));
    map.Start(90);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) AreaClear設置錯誤!"));
    map.Until(1.0);
    EXPECT_EQ(map.Banner(), "TO BE CONTINUE/新エリア準備中！/お楽しみに！");
    map.Until(4.5);
    EXPECT_FALSE(map.show.gameObject().activeSelf());
    EXPECT_TRUE(map.Chose(91));
}

TEST(AreaClear, AStageWithoutAnUnreadEventStartsNothing) {
    MapScene            map([](DataStorageManager& store) { GiveStars(store, 1, 89); });
    AreaClearAnimation& show = *map.hub->AreaClearAnimation;
    EXPECT_FALSE(show.StartAreaClear(89));
    EXPECT_FALSE(show.gameObject().activeSelf());
    EXPECT_TRUE(map.view->enabled());
}

}  // namespace
}  // namespace game::testing
