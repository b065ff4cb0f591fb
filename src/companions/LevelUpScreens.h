// The two-page screen after a won stage: the star page counts the stars just gained into the range
// owner's progress bar and, when the bar fills, turns into the level-up page, whose button plays the
// step to the next level (picture, level, carried progress, the new skill and its quantities).
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LevelUpEventAnimation;
class LinkManager;

// On the screen's root, which the story player enables after the after-stage story; the star page and
// the level-up page are objects under it.
class LevelUpUIManager : public fe::Behaviour {
  public:
    static constexpr float kStarInterval = 0.4f;
    static constexpr float kStarLanding = 0.75f;
    static constexpr float kStarBump = 0.13f;
    static constexpr float kStarFlash = 1.3f;
    static constexpr float kBarBumpScale = 1.04f;
    static constexpr float kSwapDelay = 0.3f;
    static constexpr float kPageSwapSeconds = 0.6f;
    static constexpr float kParticleDelay = 0.1f;
    static constexpr float kParticleSeconds = 2.1f;

    int                                    current_stage_no = 0;  // the stage just won
    float                                  animation_cost_time = 3;
    fe::Ref<fe::Image>                     img_friend_icon;
    fe::Ref<fe::Text>                      txt_friend_level, txt_friend_progress, txt_friend_name;
    fe::Ref<fe::Text>                      txt_friend_stage_no_start, txt_friend_stage_no_end;
    fe::Ref<fe::Image>                     img_friend_progressBar_content;
    std::array<fe::Ref<fe::GameObject>, 3> ani_stars, ani_stars_effect;
    fe::Ref<fe::GameObject>                getStarPage, levelUpPage;
    fe::Ref<fe::GameObject>                openUI_particle_01, openUI_particle_02, openUI_particle_03;
    fe::Ref<fe::GameObject>                star_ani_mask;
    fe::Ref<fe::GameObject>                progress_bar_obj;
    fe::Ref<fe::Button>                    btn_ok;
    fe::Sprite                             progress_bar_yellow, progress_bar_green;
    fe::Ref<LinkManager>                   _LinkManager;
    static DataStorageManager              _DataStorageManager;

    bool        progress_bar_showing = false;
    bool        getStarPage_UI_showing = false, levelUpPage_UI_showing = false;
    bool        level_up_event = false;  // this result fills the bar
    int         friend_id = 0;
    int         friend_stage_no_start = 0, friend_stage_no_end = 0;
    int         calc_level = 1;   // the level before the result
    int         total_stars = 1;  // R
    int         progressAfterLevelUp = 0;
    float       animationing_progress_value = 0;  // in stars
    float       animationing_UI_appear_value = 1;
    std::string friend_name;

    void        Btn_OK();
    void        LevelUpCor();  // the star page shrinks away, the level-up page bounces in
    fe::Routine StarsAnimation(int stars, float interval);
    fe::Routine ani_star_cor(int index);
    void        StarAnimationFinished(int index);
    void        FinishAni(int final_progress, int total_stars_val);
    void        PlayOpenUIParticle();
    void        StopOpenUIParticle();
    void        Delay_method(std::function<void()> action, float delay_at_start);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    LevelUpEventAnimation* LevelUpPage() const;
};

// On the level-up page.
class LevelUpEventAnimation : public fe::Behaviour {
  public:
    static constexpr float kPictureSeconds = 0.5f;
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kPanelSeconds = 1;
    static constexpr float kChangeSkillSoundAt = 0.5f;
    static constexpr float kOldPanelOutY = -500;
    static constexpr float kNewPanelStartY = 400;
    static constexpr float kSwapSeconds = 0.5f;
    static constexpr float kBubbleSoundAt = 0.25f;
    static constexpr int   kFirstLevelUpDialog = 7;

    int                       current_stage_no = 0;
    fe::Ref<fe::Image>        img_friend_icon;
    fe::Ref<fe::Text>         txt_friend_name, txt_friend_stage_no_start, txt_friend_stage_no_end;
    fe::Ref<fe::Text>         txt_friend_level, txt_friend_progress;
    fe::Ref<fe::Image>        img_friend_progressBar_content;
    fe::Ref<fe::Image>        img_friend_skill_id_content, img_friend_skill_id_content_after;
    fe::Ref<fe::GameObject>   level_up_btn_obj, ok_btn_obj;
    fe::Ref<fe::GameObject>   level_up_total_ui_page;  // the whole screen; OK hides it
    fe::Ref<fe::GameObject>   level_up_particle;
    fe::Ref<fe::GameObject>   before_skill_condition_ui, after_skill_condition_ui;
    fe::Sprite                progress_bar_yellow, progress_bar_green;
    fe::Ref<fe::Text>         txt_required_quantity, txt_target_quantity, txt_skill_intro;
    fe::Ref<fe::Text>         txt_required_quantity_after, txt_target_quantity_after;  // each in a panel
    fe::Ref<fe::Text>         txt_skill_intro_after;
    fe::Ref<LinkManager>      _LinkManager;
    static DataStorageManager _DataStorageManager;

    int  friend_id = 0;
    int  target_level = 2;
    int  target_progress = 0;
    int  total_stars = 1;
    bool first_time_level_up = false;

    void SetLevelUpInfo(int friend_id_val, const std::string& friend_name, int friend_level_before,
                        int progress_after_level_up, int total_stars_val);
    // "Lv.1" to "Lv.3", "Lv.Max" for 4; any other level is logged and shown as the nearest end.
    static std::string GetStrByLevel(int level);
    void               Btn_Level_Up();
    void               Btn_OK();
    void               DelayMethod(float delay_time, std::function<void()> action);

  private:
    fe::Routine LevelUpStep();
    fe::Routine SwapQuantity(fe::Ref<fe::Text> label, std::string value);
};

// Where OK of either page leads: the won stage's area-clear show when it has one, else the map with the
// avatar walking on to the next stage. False when it led to the map.
bool LevelUpLeadOn(const LinkManager* hub, int current_stage_no);

}  // namespace game
