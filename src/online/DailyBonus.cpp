// The daily bonus page: the content request, the slide-in, the take and video buttons and the claim.
#include "online/DailyBonus.h"

#include <fmt/format.h>

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/ErrorMsg.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"
#include "online/WorldMapView.h"
#include "online/shop/AdManager.h"

namespace game {
namespace {

// Two fields for each of the kDays days, so it has to change together with kDays: the loops read
// fields[day * 2] and fields[day * 2 + 1] with no further bounds check.
constexpr std::size_t kContentFields = 8;  // id and amount of today and of the next three days
constexpr std::size_t kClaimFields = 3;    // not read, the reward id, its total after the grant
constexpr int         kDays = 4;

// The panel slides in from above to kPanelRestY and leaves from kPanelLeaveFromY back up.
constexpr float kPanelAboveY = 2200;
constexpr float kPanelRestY = -57;
constexpr float kPanelLeaveFromY = 57;
constexpr float kPanelSlideSeconds = 0.55f;
// Equal to kPanelSlideSeconds, so the buttons come alive as the panel reaches its rest position
// and not while it still moves.
constexpr float kButtonsDelaySeconds = 0.55f;
constexpr float kDimAlpha = 0.8f;
constexpr float kDimInSeconds = 0.8f;
// Longer than the panel's slide, because the end of this fade switches the page object off and the
// slide should be over by then.
constexpr float kDimOutSeconds = 0.7f;
constexpr float kAmountPopSeconds = 0.4f;
constexpr int   kManyTouches = 2;

// Used in the log lines of the content reply, not on the page.
constexpr std::array<std::string_view, kDays> kDayNames = {"Today", "Tomorrow", "The day after tomorrow",
                                                           "Two days after tomorrow"};

// The name and unit shown for rewards 0 to 5.
struct RewardText {
    std::string_view name;
    std::string_view unit;
};
// Indexed directly by reward id, so the order of the rows is the order of the ids and a new reward
// needs its row at its own id.
constexpr std::array<RewardText, DailyBonus::kLastItem + 1> kRewardTexts = {{
    {Common::POINT, "枚"},
    {Common::TRUCK, "個"},
    {Common::WILD_BOAR, "個"},
    {Common::LARGE_BLACK, "個"},
    {Common::KING_BUTA, "個"},
    {Common::CLOVER, "個"},
}};

void PlayClick() {
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlaySound(sound->click_effect_01);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetPicture(const fe::Ref<fe::Image>& image, const fe::Sprite& sprite) {
    if (image) image->sprite = sprite;
}

// Gives a value that can index kRewardTexts. Text that is not a number and ids outside kCoins to
// kLastItem give nullopt, which includes ids that have a picture but no name or unit.
std::optional<int> RewardId(std::string_view text) {
    const std::optional<std::int32_t> id = ParseReplyInt(text);
    if (!id || *id < DailyBonus::kCoins || *id > DailyBonus::kLastItem) return std::nullopt;
    return *id;
}

}  // namespace

// ---- opening ---------------------------------------------------------------------------------------------

bool DailyBonus::OpenWhenDue() {
    // All three must hold: the store reports the bonus as available, the registration story has
    // been read, and so has the tutorial of stage 4.
    const bool due = _DataStorageManager.GetDailyBonusAvailable() &&
                     _DataStorageManager.GetRegisterStoryHasRead() &&
                     _DataStorageManager.GetTutorialHasReadByStageNo(4);
    // Also hides the page when nothing is due, so the caller need not do it. The content is
    // requested only for a page that was switched on.
    gameObject().SetActive(due);
    if (due) GetDailyContent();
    return due;
}

void DailyBonus::GetDailyContent() {
    // The buttons stay off until DetermineATTBehaviour turns them on, so nothing can be claimed
    // before the content has arrived.
    DisableAllBtn();
    // A close still under way must not hide the page opened again.
    if (background) fe::Tweens::Kill(*background);
    if (login_bonus_total_page) {
        fe::Tweens::Kill(login_bonus_total_page->transform());
        login_bonus_total_page->SetActive(false);
    }
    // Back to the plain claim address: a video watched on an earlier opening may have left the
    // doubling one here.
    URL_GET_DAILY_BONUS = std::string(Common::URL_GET_DAILY_BONUS);
    RestartCoroutine("HTTP_GetDailyContent", HTTP_GetDailyContent());
}

fe::Routine DailyBonus::HTTP_GetDailyContent() {
    RequestGuard guard;
    if (_LinkManager)
        guard = RequestGuard::Retry(_LinkManager->ErrorMsg, *this, [self = fe::Ref<DailyBonus>(*this)] {
            // A failed request hides the page, so the retry has to show it again before asking
            // anew.
            self->gameObject().SetActive(true);
            self->GetDailyContent();
        });
    const std::shared_ptr<ServerRequest> request =
        ServerRequest::Guarded(Common::URL_GET_DAILY_CONTENT, fe::WebForm{}, std::move(guard));
    co_await fe::WaitDone(request);
    if (!request->Passed()) {
        gameObject().SetActive(false);
        co_return;
    }
    const std::vector<std::string> fields = SplitReply(request->text(), ",");
    // The count is checked before any field is read by index. A reply of "0,100,1,2,3,1,2,1" has
    // eight fields: today is id 0 with amount 100, tomorrow id 1 with amount 2.
    if (fields.size() != kContentFields) {
        fe::Log::Write("(ERROR) server result = " + request->text());
        request->Fail();
        gameObject().SetActive(false);
        co_return;
    }
    fe::Log::Write("daily_content_result = " + request->text());
    for (int day = 0; day < kDays; ++day)
        fe::Log::Write(fmt::format("{} : Item{},{}個", kDayNames[static_cast<std::size_t>(day)],
                                   fields[static_cast<std::size_t>(day * 2)],
                                   fields[static_cast<std::size_t>(day * 2 + 1)]));
    // The request itself passed here and only its values are unusable, so the error is shown
    // directly, without request->Fail().
    if (!ApplyContent(fields)) {
        ShowErrorWithoutAction();
        gameObject().SetActive(false);
    }
}

// Pictures, today's reward and its labels, then the slide-in. False, with the exception line, for a
// field that is not a number or an id without a picture; nothing is shown then.
bool DailyBonus::ApplyContent(const std::vector<std::string>& fields) {
    // Filled for all four days before the first picture is set, so a bad field on the last day
    // leaves the page as it was.
    std::array<int, kDays> ids{};
    int                    todayQuantity = 0;
    for (int day = 0; day < kDays; ++day) {
        const std::string&                idText = fields[static_cast<std::size_t>(day * 2)];
        const std::string&                amountText = fields[static_cast<std::size_t>(day * 2 + 1)];
        const std::optional<std::int32_t> id = ParseReplyInt(idText);
        const std::optional<std::int32_t> amount = ParseReplyInt(amountText);
        if (!id || !amount) {
            LogReplyNumberError("daily content", !id ? idText : amountText);
            return false;
        }
        int shown = *id;
        // An id above kPictureOnly does not stop the page: that day shows the coin picture, with
        // the amount kept as sent. Negative ids pass this test and are refused by the next one.
        if (shown > kPictureOnly) {
            fe::Log::Write("(ERROR) DailyContent got the wrong index of item : " + idText);
            shown = kCoins;
        }
        // The sign is tested before the cast, since a negative int cast to size_t becomes a huge
        // number. The sprite list must hold a picture for each id the server may send.
        if (shown < 0 || static_cast<std::size_t>(shown) >= sprites.size()) {
            fe::Log::Write(fmt::format("(ERROR) System.Exception e = no picture for reward id {}", shown));
            return false;
        }
        ids[static_cast<std::size_t>(day)] = shown;
        if (day == 0) todayQuantity = *amount;
    }
    SetPicture(this_image, sprites[static_cast<std::size_t>(ids[0])]);
    SetPicture(next_image_1, sprites[static_cast<std::size_t>(ids[1])]);
    SetPicture(next_image_2, sprites[static_cast<std::size_t>(ids[2])]);
    SetPicture(next_image_3, sprites[static_cast<std::size_t>(ids[3])]);
    // Kept as text and parsed again by RewardId wherever it is used. It holds the corrected id, so
    // a replaced one is labelled as coins.
    today_item_id = std::to_string(ids[0]);
    today_item_quantity = todayQuantity;
    SetTodayLabels(today_item_quantity);

    if (login_bonus_total_page) {
        fe::Transform& panel = login_bonus_total_page->transform();
        login_bonus_total_page->SetActive(true);
        panel.localPosition = {0, kPanelAboveY, 0};
        // The world map is hidden only once the panel has landed, because it is still in view
        // behind the panel during the slide.
        fe::DOLocalMoveY(panel, kPanelRestY, kPanelSlideSeconds)
            .SetEase(fe::Ease::InOutBack)
            .OnComplete(*this, [hub = _LinkManager] {
                if (hub) SetWorldMapShown(*hub, false);
            });
    }
    RestartCoroutine("DetermineATTBehaviour", DetermineATTBehaviour());
    if (background) {
        background->color = fe::Color(0, 0, 0, 0);
        fe::DOFade(*background, kDimAlpha, kDimInSeconds);
    }
    return true;
}

fe::Routine DailyBonus::DetermineATTBehaviour() {
    co_await fe::WaitForSeconds(kButtonsDelaySeconds);
    EnableAllBtn();
}

// Leaves both labels untouched when today's id has no name and unit. Otherwise id 0 with quantity
// 100 gives "100枚".
void DailyBonus::SetTodayLabels(int quantity) {
    const std::optional<int> id = RewardId(today_item_id);
    if (!id) return;
    const RewardText& reward = kRewardTexts[static_cast<std::size_t>(*id)];
    if (txt_today_item_title) txt_today_item_title->text = std::string(reward.name);
    if (txt_today_item_quantity) txt_today_item_quantity->text = fmt::format("{}{}", quantity, reward.unit);
}

// ---- buttons ---------------------------------------------------------------------------------------------

bool DailyBonus::ManyTouches() {
    // Both button handlers ask this before doing anything else, so a press with two or more
    // fingers down has no effect, not even a sound.
    return fe::Input::touchCount() >= kManyTouches;
}

void DailyBonus::EnableAllBtn() {
    ShowButtons(true, true);
}

void DailyBonus::DisableAllBtn() {
    ShowButtons(false, false);
}

void DailyBonus::ShowButtons(bool take, bool video) {
    ShowTakeButton(take);
    ShowVideoButton(video);
}

// The enabled and disabled looks are separate objects and are switched as a pair, so one of them
// shows at a time.
void DailyBonus::ShowTakeButton(bool shown) {
    SetShown(btn_enable_GetItem, shown);
    SetShown(btn_disable_GetItem, !shown);
}

void DailyBonus::ShowVideoButton(bool shown) {
    SetShown(btn_enable_video, shown);
    SetShown(btn_disable_video, !shown);
}

void DailyBonus::Btn_GetDailyItem() {
    if (ManyTouches()) return;
    PlayClick();
    // Done before the request starts, so a second press cannot send a second claim while the first
    // is under way.
    DisableAllBtn();
    StartCoroutine(HTTP_GetDailyBonusItem(_DataStorageManager.GetUserID(), _DataStorageManager.GetUserUUID()),
                   "HTTP_GetDailyBonusItem");
}

void DailyBonus::Btn_GetDailyItemWithAdvertisement() {
    if (ManyTouches()) return;
    PlayClick();
    // The take button is left alone: the video only changes what the claim will ask for, and the
    // player still has to take the reward.
    ShowVideoButton(false);
    PlayRewardedVideo(*this, [self = fe::Ref<DailyBonus>(*this)] {
        if (self) self->OnDoublingVideoRewarded();
    });
}

void DailyBonus::PlayRewardedVideo(fe::Owner owner, std::function<void()> onReward) {
    AdMovieHandlers handlers;
    // The reward callback is set for success and for failure, so a video that fails doubles the
    // reward too. The first Set copies both arguments because the second one moves them.
    handlers.success.Set(owner, onReward);
    handlers.failed.Set(std::move(owner), std::move(onReward));
    if (AdManager* const ads = AdManager::mInstance().get()) {
        ads->StartAdMovie(std::move(handlers));
        return;
    }
    // A scene without the video service (a test page on its own) has no video to show: as with the
    // service's "no video", the reward comes at once.
    handlers.success();
}

void DailyBonus::OnDoublingVideoRewarded() {
    // Takes effect at the next claim, which reads this address when it starts. The doubled number
    // on the page is display only; the stored total comes from the claim's reply.
    URL_GET_DAILY_BONUS = std::string(Common::URL_GET_DAILY_BONUS_AD);
    AnimationAfterAds();
}

void DailyBonus::AnimationAfterAds() {
    if (!RewardId(today_item_id) || !txt_today_item_quantity) return;
    SetTodayLabels(today_item_quantity);
    fe::Text& amount = *txt_today_item_quantity;
    // The label shrinks to nothing, changes while it cannot be seen, then springs back. With a
    // quantity of 100 coins it returns in yellow as "200枚".
    fe::DOScale(amount.transform(), 0.0f, kAmountPopSeconds)
        .OnComplete(amount, [label = fe::Ref<fe::Text>(amount), self = fe::Ref<DailyBonus>(*this)] {
            if (!self) return;
            label->color = fe::Color(1, 1, 0, 1);
            const std::optional<int> id = RewardId(self->today_item_id);
            if (id)
                label->text = fmt::format("{}{}", self->today_item_quantity * 2,
                                          kRewardTexts[static_cast<std::size_t>(*id)].unit);
            fe::DOScale(label->transform(), 1.0f, kAmountPopSeconds).SetEase(fe::Ease::OutElastic);
        });
}

// ---- the claim
// ---------------------------------------------------------------------------------------------

fe::Routine DailyBonus::HTTP_GetDailyBonusItem(int id, std::string uuid) {
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid);
    // Unlike the content request, this one only shows its error and has no retry action: the
    // player tries again with the take button.
    const std::shared_ptr<ServerRequest> request = ServerRequest::Guarded(
        URL_GET_DAILY_BONUS, form, RequestGuard::Show(_LinkManager ? _LinkManager->ErrorMsg : nullptr));
    co_await fe::WaitDone(request);
    if (!request->Passed()) {
        // Nothing was granted as far as the game knows: the page stays for another try.
        ShowTakeButton(true);
        co_return;
    }
    const std::vector<std::string> fields = SplitReply(request->text(), ",");
    // For a reply of "1,0,1500" the first field is ignored, the id is 0 for coins, and 1500
    // becomes the stored coin count.
    if (fields.size() != kClaimFields) {
        fe::Log::Write("(ERROR) data lenth result = " + request->text());
        request->Fail();
        ClosePage();
        co_return;
    }
    const std::optional<std::int32_t> rewardId = ParseReplyInt(fields[1]);
    const std::optional<std::int32_t> total = ParseReplyInt(fields[2]);
    if (!rewardId || !total) {
        LogReplyNumberError("daily bonus", !rewardId ? fields[1] : fields[2]);
        // The page closes without storing a reward or writing the daily flag, so the store is as
        // it was before the claim.
        request->Fail();
        ClosePage();
        co_return;
    }
    ApplyClaim(request->text(), fields[1] == "0" ? kCoins : *rewardId, *total);
}

void DailyBonus::ApplyClaim(const std::string& reply, int rewardId, int total) {
    // The total is the count after the grant, so it replaces the stored value; adding it would
    // count the player's earlier stock twice.
    if (rewardId == kCoins)
        _DataStorageManager.SetPoint(total);
    else if (rewardId >= 1 && rewardId <= kLastItem)
        _DataStorageManager.SetItemQuantity(rewardId, total);
    else
        fe::Log::Write("(ERROR) get daily bonus data[1] error : " + reply);
    // Reached from all three branches, so an unknown reward id stores no reward but still writes
    // the daily flag.
    _DataStorageManager.SetDailyBonusAvailable("has");
    ClosePage();
}

void DailyBonus::ClosePage() {
    if (login_bonus_total_page) {
        fe::Transform& panel = login_bonus_total_page->transform();
        panel.localPosition = {0, kPanelLeaveFromY, 0};
        fe::DOLocalMoveY(panel, kPanelAboveY, kPanelSlideSeconds)
            .SetEase(fe::Ease::InOutBack)
            .OnComplete(*this, [hub = _LinkManager] {
                if (hub) SetWorldMapShown(*hub, true);
            });
    }
    // The end of the fade is what switches the page off, so without a background it has to happen
    // here at once.
    if (!background) {
        gameObject().SetActive(false);
        return;
    }
    // Set to the full dim first, so the fade out starts from the same value even if the fade in
    // had not finished.
    background->color = fe::Color(0, 0, 0, kDimAlpha);
    fe::DOFade(*background, 0, kDimOutSeconds).OnComplete(*this, [self = fe::Ref<DailyBonus>(*this)] {
        if (self) self->gameObject().SetActive(false);
    });
}

void DailyBonus::ShowErrorWithoutAction() {
    if (_LinkManager && _LinkManager->ErrorMsg) _LinkManager->ErrorMsg->SetError(100);
}

}  // namespace game
