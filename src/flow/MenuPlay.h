// MenuPlay: the stage menu between the map and a stage — the goal, the first star's score, the owned
// companions to choose from, the ranking, and Play, which spends a life or first opens the support offer
// or the life shop.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The behaviour sits on the panel's own object (hub MenuPlay), which carries the dimming backdrop and is
// hidden while the menu is closed; the story player enables it. The scene sets every reference.
class MenuPlay : public fe::Behaviour {
  public:
    static constexpr float kBodyStartY = 2200;
    static constexpr float kBodyRestY = 5;
    static constexpr float kBodyOutY = 2100;
    static constexpr float kOpenSeconds = 0.55f;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kBackdropAlpha = 0.8f;
    static constexpr float kToOfferSeconds = 0.3f;  // the slide out to the support offer
    static constexpr float kToStageSeconds = 0.65f;
    static constexpr float kLongPressSeconds = 1;
    static constexpr float kContentY = -175;
    static constexpr float kButtonWidth = 250;
    static constexpr float kContentHeight = 243.2f;
    static constexpr int   kSupportStreak = 3;  // stages lost in a row that bring the support offer

    // ---- state -----------------------------------------------------------------------------------------
    std::vector<int> has_get_friend_ids;  // owned companions, ascending; rebuilt at every opening
    float            press_time = 0;
    bool             pressing = false;
    int              choosing_friend_id = 0;  // the companion last pressed, 0 for none
    bool             btn_play_animationing = false;

    // ---- scene references --------------------------------------------------------------------------------
    std::vector<fe::Ref<fe::GameObject>> target_list;  // one goal picture per Target member, by its number
    // The eight companion buttons, index = identifier - 1, children of scroll_view_content; each with an
    // image and three child images, the third the selection frame.
    std::vector<fe::Ref<fe::GameObject>> friends;
    fe::Ref<fe::GameObject>              menuplay_ui;  // the body that slides
    fe::Ref<fe::GameObject>              piggyDexObj;  // the companion book
    // The single button shown when only companion 1 is owned; its first child's third child is its frame.
    fe::Ref<fe::GameObject> view_only_minibuta;
    fe::Ref<fe::GameObject> view_friends;
    fe::Ref<fe::GameObject> scroll_view_content;
    fe::Sprite              ui_friend_white;
    fe::Sprite              ui_friend_choosing;
    fe::Ref<fe::GameObject> enable_play;
    fe::Ref<fe::GameObject> disable_play;
    fe::Ref<fe::Button>     close_btn;
    fe::Ref<LinkManager>    _LinkManager;
    fe::Ref<fe::Text>       txt_score;
    fe::Ref<fe::Image>      backdrop;  // the image on the panel's own object

    void OnEnable() override;
    void Update() override;

    // ---- companion buttons -------------------------------------------------------------------------------
    void Btn_Down(int friend_id);
    void Btn_Up();
    void Btn_Press();
    void Btn_Click();
    void EnablePlayBtn();

    // ---- the panel's buttons
    // ------------------------------------------------------------------------------- Also run by the life
    // shop once a video gave a life; the shop hides the panel right after.
    void Btn_Play();
    void Btn_CloseMenu();
    void Btn_Ranking();

  private:
    DataStorageManager _DataStorageManager;

    bool Owned(int friend_id) const;
    void SlideIn();
    void ShowMapIcons(bool shown) const;
    void FillFriends();
    void OrderFriends();
    void SetFrame(const fe::Ref<fe::GameObject>& button, const fe::Sprite& frame) const;
    void SlideOut(float seconds, bool toSupportOffer);
};

// The start of the chosen stage, shared by the stage menu and the support offer: one life spent, the
// chosen companion's figure set up, and the stage prepared.
void StartStageSpendingLife(LinkManager& hub);

}  // namespace game
