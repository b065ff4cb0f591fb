// DailyBonus: the once-a-day page of the game scene — today's reward and the next three days' as
// pictures, taken with one button, or doubled by a rewarded video first. The server picks and grants.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The behaviour sits on the page's own object, which is shown while the page is open (the lives timer
// reads that); its requests run on it.
class DailyBonus : public fe::Behaviour {
  public:
    // Reward ids as the server sends them: 0 coins, 1 to 5 the items, 6 a picture without a name.
    static constexpr int kCoins = 0;
    static constexpr int kLastItem = 5;
    static constexpr int kPictureOnly = 6;
    static constexpr int kRewardCount = 7;

    // ---- scene references ----------------------------------------------------------------------------
    fe::Ref<fe::Image>      this_image;
    fe::Ref<fe::Image>      next_image_1;
    fe::Ref<fe::Image>      next_image_2;
    fe::Ref<fe::Image>      next_image_3;
    std::vector<fe::Sprite> sprites;  // reward pictures by id, 0 to 6
    fe::Ref<fe::Text>       txt_today_item_title;
    fe::Ref<fe::Text>       txt_today_item_quantity;
    fe::Ref<fe::GameObject> btn_enable_GetItem;
    fe::Ref<fe::GameObject> btn_disable_GetItem;
    fe::Ref<fe::GameObject> btn_enable_video;
    fe::Ref<fe::GameObject> btn_disable_video;
    fe::Ref<fe::GameObject> login_bonus_total_page;  // the panel that slides in and out
    fe::Ref<fe::Image>      background;              // the page's dimming background
    fe::Ref<LinkManager>    _LinkManager;

    // ---- state -----------------------------------------------------------------------------------------
    DataStorageManager _DataStorageManager;
    std::string        URL_GET_DAILY_BONUS;  // the claim's script: plain, or doubled after a video
    std::string        today_item_id;
    int                today_item_quantity = 0;

    // Opens the page's content: buttons greyed, panel hidden, the plain claim, then the content request.
    // The caller has made the page's object active.
    void GetDailyContent();
    // The game scene's start: shows the page and opens it when the bonus is due, the player's name is
    // registered and the stage-4 tutorial has been read; hides it otherwise. True when it opened.
    bool OpenWhenDue();

    // Buttons (bound in the scene). A press made with two or more fingers on the screen is ignored.
    void Btn_GetDailyItem();
    void Btn_GetDailyItemWithAdvertisement();
    // What a watched video earns: the claim becomes the doubled one and the doubling show plays.
    void OnDoublingVideoRewarded();

    // The take and video buttons, or their greyed twins.
    void        EnableAllBtn();
    void        DisableAllBtn();
    void        AnimationAfterAds();
    fe::Routine DetermineATTBehaviour();

    // The rewarded video that doubles the bonus, through the scene's AdManager: onReward runs only after a
    // video that earned its reward (or when no video can be had, which the service counts as earned).
    static void PlayRewardedVideo(fe::Owner owner, std::function<void()> onReward);

  private:
    fe::Routine HTTP_GetDailyContent();
    fe::Routine HTTP_GetDailyBonusItem(int id, std::string uuid);

    // Name and amount labels for today's reward; id 6 and unreadable ids leave them as they were.
    void SetTodayLabels(int quantity);
    bool ApplyContent(const std::vector<std::string>& fields);
    void ApplyClaim(const std::string& reply, int rewardId, int total);
    void ClosePage();
    void ShowButtons(bool take, bool video);
    void ShowTakeButton(bool shown);
    void ShowVideoButton(bool shown);
    void ShowErrorWithoutAction();
    // While two or more fingers touch the screen, presses are ignored.
    static bool ManyTouches();
};

}  // namespace game
