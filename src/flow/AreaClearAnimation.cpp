// The area-clear show: its entry after a won stage, the banners by type, the transitions between them,
// the fades that carry the map into the next area, and the map handed back at the end.
#include "flow/AreaClearAnimation.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapIconCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

using Type = AreaClearEventType;

// The values index the pictures array in ShowAreaClearUI, so both must keep the same order.
enum class Picture { Japan = 0, Korea = 1, Taiwan = 2, Continue = 3 };

// One row of the show's script: what the banner displays and which type follows it. NONE as the
// next type ends the show.
struct Banner {
    Type             type;
    Picture          picture;
    std::string_view title, line1, line2;
    Type             next;
};

// Each COMPLETE row leads to a WELCOME or CONTINUE row, and those end the show. Winning Japan thus
// gives JAPAN_CLEAR, then KOREAN_WELCOME, then the end. The CONTINUE row must stay last, because
// BannerOf falls back to the last row for a type it can't find.
constexpr std::array<Banner, 6> kBanners = {{
    {Type::JAPAN_CLEAR, Picture::Japan, "COMPLETE", "日本エリアを", "クリアしました！", Type::KOREAN_WELCOME},
    {Type::KOREAN_WELCOME, Picture::Korea, "WELCOME", "韓国エリアが", "解禁されました！", Type::NONE},
    {Type::KOREAN_CLEAR, Picture::Korea, "COMPLETE", "韓国エリアを", "クリアしました！",
     Type::TAIWAN_WELCOME},
    {Type::TAIWAN_WELCOME, Picture::Taiwan, "WELCOME", "台湾エリアが", "解禁されました！", Type::NONE},
    {Type::TAIWAN_CLEAR, Picture::Taiwan, "COMPLETE", "台湾エリアを", "クリアしました！", Type::CONTINUE},
    {Type::CONTINUE, Picture::Continue, "TO BE CONTINUE", "新エリア準備中！", "お楽しみに！", Type::NONE},
}};

// The first stage of the area a welcome banner opens.
constexpr int kKoreaFirst = MapCtrl::kJapanLast + 1;
// Areas follow each other without a gap, so an area starts one stage after the last stage of the
// area before it.
constexpr int kTaiwanFirst = MapCtrl::kKoreaLast + 1;

// The reference points into the constant table and stays valid for the whole run.
const Banner& BannerOf(Type type) {
    for (const Banner& banner : kBanners)
        if (banner.type == type) return banner;
    fe::Log::Write("(ERROR) AreaClear設置錯誤!");
    return kBanners.back();
}

void SetText(const fe::Ref<fe::Text>& text, std::string_view value) {
    if (text) text->text = std::string(value);
}

void Show(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- the way in ----------------------------------------------------------------------------------------

bool AreaClearAnimation::StartAreaClear(int stage_no) {
    // Checked before anything is switched off, so a stage without an event leaves the map usable.
    if (!_DataStorageManager.GetAreaClearAvailable(stage_no)) return false;
    const AreaClearEventType type = _DataStorageManager.GetAreaClearEventType(stage_no);
    if (_LinkManager) {
        if (MapCtrl* map = _LinkManager->MapCtrl.get()) map->SetEnabled(false);
        // The first child of the levels map is what gets hidden. EndShow turns on the same child,
        // so the two must be changed together.
        if (LevelsMap* levels = _LinkManager->LevelsMap.get(); levels && levels->transform().childCount() > 0)
            levels->transform().GetChild(0)->gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
    ShowAreaClearUI(type);
    return true;
}

// ---- banners -------------------------------------------------------------------------------------------

void AreaClearAnimation::SetBannerScale(float value) {
    if (area_clear_ui) area_clear_ui->transform().localScale = {value, value, value};
}

// Fills the banner and grows it from nothing; when grown it stays open, then closes itself, and
// CloseAreaClearUI decides what follows. One banner takes 0.6 + 2 + 0.6 = 3.2 seconds.
void AreaClearAnimation::ShowAreaClearUI(AreaClearEventType areaClearEventType) {
    const Banner&                          banner = BannerOf(areaClearEventType);
    const std::array<const fe::Sprite*, 4> pictures = {&spr_japan, &spr_korean, &spr_taiwan, &spr_continue};
    if (img_icon) img_icon->sprite = *pictures[static_cast<std::size_t>(banner.picture)];
    SetText(txt_title, banner.title);
    SetText(txt_content01, banner.line1);
    SetText(txt_content02, banner.line2);
    // An unknown type ends the show after the closing banner.
    next_event_type = banner.type == areaClearEventType ? banner.next : Type::NONE;

    // The scale is set to 0 before the banner is shown, so it doesn't appear for a frame at its
    // former size.
    area_clear_ui_scale_value = 0;
    area_clear_ui_showing = true;
    SetBannerScale(0);
    Show(area_clear_ui, true);
    Show(open_ui_particle, true);
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->game_complete);

    const fe::Ref<AreaClearAnimation> self(*this);
    // The tween moves only the stored number; Update copies it to the banner while
    // area_clear_ui_showing is true.
    fe::Tweens::To(
        *this, [self] { return self->area_clear_ui_scale_value; },
        [self](float v) { self->area_clear_ui_scale_value = v; }, 1, kBannerSeconds)
        .SetEase(fe::Ease::OutBounce)
        .OnComplete(*this, [self] {
            // The end value is written directly, because clearing the flag stops Update from
            // copying it, and the last frame may have fallen short of 1.
            self->area_clear_ui_scale_value = 1;
            self->area_clear_ui_showing = false;
            self->SetBannerScale(1);
            self->After(kBannerOpenSeconds, [](AreaClearAnimation& show) { show.CloseAreaClearUI(); });
        });
}

// The reverse of the opening: the flag goes back on so that Update follows the value down to 0.
// InBack first swings the other way, so the banner swells slightly above full size before it
// shrinks.
void AreaClearAnimation::CloseAreaClearUI() {
    Show(open_ui_particle, false);
    area_clear_ui_showing = true;
    const fe::Ref<AreaClearAnimation> self(*this);
    fe::Tweens::To(
        *this, [self] { return self->area_clear_ui_scale_value; },
        [self](float v) { self->area_clear_ui_scale_value = v; }, 0, kBannerSeconds)
        .SetEase(fe::Ease::InBack)
        .OnComplete(*this, [self] {
            self->area_clear_ui_scale_value = 0;
            self->area_clear_ui_showing = false;
            self->SetBannerScale(0);
            // next_event_type was set when this banner was shown. After JAPAN_CLEAR it is
            // KOREAN_WELCOME and the transition starts; after a WELCOME banner it is NONE and the
            // map returns.
            if (self->next_event_type != Type::NONE)
                self->DetermineNextAnimation();
            else
                self->EndShow();
        });
}

// The map comes back; the avatar teleports to its target and, after landing, chooses that stage.
void AreaClearAnimation::EndShow() {
    // Undoes what StartAreaClear switched off: first the map's input, then the hidden child of the
    // levels map.
    if (_LinkManager) {
        if (MapCtrl* map = _LinkManager->MapCtrl.get()) map->SetEnabled(true);
        if (LevelsMap* levels = _LinkManager->LevelsMap.get(); levels && levels->transform().childCount() > 0)
            levels->transform().GetChild(0)->gameObject().SetActive(true);
    }
    if (_MapIconCtrl) _MapIconCtrl->TeleportTo(true);
    gameObject().SetActive(false);
}

// ---- between banners -----------------------------------------------------------------------------------

void AreaClearAnimation::DetermineNextAnimation() {
    // Schedules the whole transition at once, with every delay counted from this moment:
    // helicopter at 0, fade to black from 3 to 4, fade back from 4 to 5, helicopter again at 5,
    // WELCOME banner at 8. A changed fade length needs the start times changed with it, or the
    // fades overlap.
    StartHelicopterAnimation(kIntoBlackAt);
    // Copied because ShowAreaClearUI overwrites the member; the delayed step below keeps its own
    // copy of the type.
    const Type next = next_event_type;
    // There is no next area to move to, so the fades and the map jump are left out and the banner
    // comes after 3 seconds.
    if (next == Type::CONTINUE) {
        After(kContinueAt, [](AreaClearAnimation& show) { show.ShowAreaClearUI(Type::CONTINUE); });
        return;
    }
    // CONTINUE has already returned, and the table leads on only to the two WELCOME types, so
    // anything that isn't Korea is Taiwan.
    const int stage = next == Type::KOREAN_WELCOME ? kKoreaFirst : kTaiwanFirst;
    After(kIntoBlackAt, [stage](AreaClearAnimation& show) { show.IntoBlack(kFadeSeconds, stage); });
    After(kIntoWhiteAt, [](AreaClearAnimation& show) { show.IntoWhite(kFadeSeconds); });
    After(kHelicopterAgainAt, [](AreaClearAnimation& show) { show.StartHelicopterAnimation(kIntoBlackAt); });
    After(kWelcomeAt, [next](AreaClearAnimation& show) { show.ShowAreaClearUI(next); });
}

void AreaClearAnimation::StartHelicopterAnimation(float /*ani_time*/) {
    if (!helicoper_obj) return;
    helicoper_obj->SetActive(true);
    if (fe::Animation* flight = helicoper_obj->GetComponent<fe::Animation>()) {
        // Stopping first rewinds the clip, so the second flight of a transition starts from the
        // beginning even if the first is still running.
        flight->Stop();
        flight->Play();
    }
}

// At full black the view jumps to the stage, and the map's glide is held there.
void AreaClearAnimation::IntoBlack(float ani_time, int stage_no) {
    fe::Image* fade = GetComponent<fe::Image>();
    // Without an image there is no fade and, since the jump hangs on the fade's completion, no map
    // jump either.
    if (!fade) return;
    fade->color = fe::Color(0, 0, 0, 0);
    const fe::Ref<AreaClearAnimation> self(*this);
    // The jump waits for the completion callback so that the player doesn't see the map move.
    fe::DOColor(*fade, fe::Color(0, 0, 0, 1), ani_time).OnComplete(*this, [self, stage_no] {
        MapCtrl* map = self->_LinkManager ? self->_LinkManager->MapCtrl.get() : nullptr;
        if (!map) return;
        map->LookAtLevel(stage_no, true);
        // Stages count from 1 and the positions from 0, so stage 1 reads entry 0. The range test
        // keeps the index inside the slots.
        if (stage_no >= 1 && stage_no <= MapCtrl::kLevelSlots)
            map->min_v2 = map->levels_pos[static_cast<std::size_t>(stage_no - 1)];
    });
}

void AreaClearAnimation::IntoWhite(float ani_time) {
    fe::Image* fade = GetComponent<fe::Image>();
    if (!fade) return;
    // Starts from full black whatever the colour was, so the fade back looks the same even if the
    // fade to black hasn't quite ended.
    fade->color = fe::Color(0, 0, 0, 1);
    fe::DOColor(*fade, fe::Color(0, 0, 0, 0), ani_time);
}

// The action is taken by value, so the coroutine owns it throughout the wait and the caller's copy
// may go.
fe::Routine AreaClearAnimation::Delay_Method(std::function<void()> action, float delay_time) {
    co_await fe::WaitForSeconds(delay_time);
    action();
}

// Runs a step on this object after a delay. The Ref is tested once the wait is over, so a step
// whose show has been destroyed meanwhile is dropped, and the steps themselves can use the
// reference without a test.
void AreaClearAnimation::After(float delay_time, std::function<void(AreaClearAnimation&)> step) {
    StartCoroutine(Delay_Method(
        [self = fe::Ref<AreaClearAnimation>(*this), step = std::move(step)] {
            if (self) step(*self);
        },
        delay_time));
}

void AreaClearAnimation::Update() {
    // Outside the two scale animations the banner keeps the exact 0 or 1 set by their completion
    // callbacks.
    if (area_clear_ui_showing) SetBannerScale(area_clear_ui_scale_value);
}

}  // namespace game
