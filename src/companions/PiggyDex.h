// The companion book: the list of the eight companions with level and progress, and the detail page of
// one companion; and the popup that shows a companion who has just joined.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// On the book's own object, which its caller enables; every opening rebuilds it from the store.
class PiggyDex : public fe::Behaviour {
  public:
    bool                                 piggydex_lite = false;  // closing leaves the map alone
    fe::Ref<fe::Image>                   friend_icon;
    fe::Ref<fe::Text>                    friend_name;
    fe::Ref<fe::Text>                    friend_Level;
    fe::Ref<fe::Text>                    friend_Stage_Range;
    fe::Ref<fe::Text>                    txt_friend_Progress;
    fe::Ref<fe::Image>                   img_friend_progress;
    fe::Ref<fe::Image>                   friend_skill_icon;
    fe::Ref<fe::Text>                    friend_skill_require_qunatity, friend_skill_target_qunatity;
    fe::Ref<fe::Text>                    friend_skill_description;
    fe::Ref<fe::Text>                    friend_skill_description_long;
    std::vector<fe::Ref<fe::GameObject>> friend_obj_list;  // entry i is companion i + 1; each with a button
    std::vector<fe::Ref<fe::Image>>      friend_outside_frame_list;
    std::vector<fe::Ref<fe::Image>>      friend_image_list;
    std::vector<fe::Ref<fe::GameObject>> friend_bg_mask_list;  // shown while the companion is not owned
    std::vector<fe::Ref<fe::Text>>       friend_level_list;
    std::vector<fe::Ref<fe::GameObject>> friend_progress_max_list;  // the highest-level mark
    std::vector<fe::Ref<fe::Image>>      friend_progress_bar;
    fe::Ref<LinkManager>                 _LinkManager;
    static DataStorageManager            _DataStorageManager;
    fe::Sprite                           progress_bar_yellow, progress_bar_green;
    fe::Sprite                           sprite_ui_friend, sprite_ui_friend_choosing;
    bool                                 on_enable_select_friend = false;  // silences the select sound

    void Btn_ShowHero(int friend_id);
    void Btn_Close();

  protected:
    void OnEnable() override;
};

// On the popup's own object; the story player enables it and calls SetFriendUIInfo.
class GetNewFriend : public fe::Behaviour {
  public:
    static constexpr float kParticleSeconds = 2.5f;
    static constexpr float kGrowSeconds = 0.8f;

    fe::Ref<fe::GameObject>   paper;  // the panel, grown from scale 0
    fe::Ref<fe::Image>        friend_icon;
    fe::Ref<fe::Text>         txt_friend_name;
    fe::Ref<fe::Image>        friend_skill_icon;
    fe::Ref<fe::Text>         friend_skill_intro;
    fe::Ref<fe::Text>         txt_required_quantity, txt_target_quantity;
    fe::Ref<fe::GameObject>   openUI_particle_01, openUI_particle_02, openUI_particle_03;
    fe::Ref<LinkManager>      _LinkManager;
    static DataStorageManager _DataStorageManager;
    std::function<void()>     ok_action;  // cleared on opening; set by the story player

    void SetFriendUIInfo(int friend_id);
    // Runs the stored action, when there is one, then hides the popup.
    void Btn_OK();
    void SetOKAction(std::function<void()> action_val) { ok_action = std::move(action_val); }
};

}  // namespace game
