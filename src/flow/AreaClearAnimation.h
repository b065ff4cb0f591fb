// AreaClearAnimation: the show after the last stage of an area is won — the COMPLETE banner, the
// helicopter, the fade to black while the map jumps to the next area's first stage, the WELCOME banner
// (or, after the last area, the TO BE CONTINUE banner), and the map handed back with the avatar teleporting
// to the next stage.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "flow/AreaClearEventType.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Image;
class Text;
}  // namespace fe

namespace game {

class LinkManager;
class MapIconCtrl;

// Sits on the show's own object, hidden between shows, whose full-screen image makes the fades.
class AreaClearAnimation final : public fe::Behaviour {
  public:
    static constexpr float kBannerSeconds = 0.6f;  // a banner grows, and later shrinks, in this time
    static constexpr float kBannerOpenSeconds = 2;
    static constexpr float kFadeSeconds = 1;
    // From the start of a transition: the fade to black, the fade back, the helicopter again, the banner.
    static constexpr float kIntoBlackAt = 3;
    static constexpr float kIntoWhiteAt = 4;
    static constexpr float kHelicopterAgainAt = 5;
    static constexpr float kWelcomeAt = 8;
    static constexpr float kContinueAt = 3;

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::Text>       txt_title;
    fe::Ref<fe::Text>       txt_content01, txt_content02;
    fe::Ref<fe::Image>      img_icon;
    fe::Sprite              spr_japan, spr_korean, spr_taiwan, spr_continue;
    fe::Ref<fe::GameObject> open_ui_particle;
    fe::Ref<fe::GameObject> area_clear_ui;  // the banner
    fe::Ref<fe::GameObject> helicoper_obj;  // with one clip in its legacy animation
    fe::Ref<LinkManager>    _LinkManager;
    fe::Ref<MapIconCtrl>    _MapIconCtrl;

    bool               area_clear_ui_showing = false;  // every frame the banner takes the scale value
    float              area_clear_ui_scale_value = 0;
    AreaClearEventType event_type = AreaClearEventType::NONE;  // kept as the scene has it; unused
    AreaClearEventType next_event_type = AreaClearEventType::NONE;
    DataStorageManager _DataStorageManager;

    // The way in after a won stage (the game flow calls it where the star-progress screen would lead on):
    // when the stage has an unread area event, the event is read (so it plays once), the map's input is
    // switched off and its icons hidden, this object shown and the show started. False, changing
    // nothing, when the stage has none.
    bool StartAreaClear(int stage_no);

    // The banner of the type, then the show from there; an unknown type shows the closing banner after a
    // log line and ends the show after it. Show this object first.
    void        ShowAreaClearUI(AreaClearEventType areaClearEventType);
    void        CloseAreaClearUI();
    void        DetermineNextAnimation();
    void        StartHelicopterAnimation(float ani_time);
    void        IntoBlack(float ani_time, int stage_no);
    void        IntoWhite(float ani_time);
    fe::Routine Delay_Method(std::function<void()> action, float delay_time);

    void Update() override;

  private:
    void After(float delay_time, std::function<void(AreaClearAnimation&)> step);
    void SetBannerScale(float value);
    void EndShow();
};

}  // namespace game
