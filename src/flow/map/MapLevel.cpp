// Stage icons: set-up (digits, link line), hover and press scale, the stage tap, stars and locks shown,
// and the appear animation's two events.
#include "flow/map/MapLevel.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapIconCtrl.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

// Draws one stage icon and turns a tap on it into a stage choice. Start fills in the digits and
// the link to the previous icon, and UpdateState shows the stars and the lock. Pointer reactions
// depend on the click switch in LevelsMap. A tap chooses the stage at once if the avatar stands
// there or is absent; otherwise the avatar teleports first and makes the choice after landing.
// StageIconAnimation hides the icon's parts while it plays and brings them back at its end.
constexpr float kLineLengthFactor = 0.6f;  // the line's height grows by this per unit of distance
constexpr float kRightAngle = 90;

void Show(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowTransform(const fe::Ref<fe::Transform>& t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

void PlayClick() {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->click_effect_01);
}

}  // namespace

// ---- digits --------------------------------------------------------------------------------------------

int MapLevel::DigitHolderFor(int number) {
    if (number >= 0 && number <= 9) return 0;
    if (number >= 10 && number <= 99) return 1;
    if (number >= 100 && number <= 999) return 2;
    // Negative numbers land here as well as those from 1000 up; DigitsOf gives no digits for this
    // holder, so its sprites stay as they are.
    return 3;
}

std::vector<int> MapLevel::DigitsOf(int number) {
    std::vector<int> digits;
    if (DigitHolderFor(number) == 3) return digits;
    // Units come first: 135 gives 5, 3, 1. The test at the end lets 0 still give one digit.
    do {
        digits.push_back(number % 10);
        number /= 10;
    } while (number > 0);
    return digits;
}

void MapLevel::ShowNumber() {
    const std::array<fe::Ref<fe::GameObject>, 4> holders = {one_num_spr, ten_num_spr, hundred_num_spr,
                                                            thousand_num_spr};
    const int                                    shown = DigitHolderFor(Number);
    for (int h = 0; h < 4; ++h) Show(holders[static_cast<std::size_t>(h)], h == shown);
    const fe::Ref<fe::GameObject>& holder = holders[static_cast<std::size_t>(shown)];
    if (!holder) return;
    const std::vector<int> digits = DigitsOf(Number);
    for (std::size_t d = 0; d < digits.size(); ++d) {
        // Child 0 of the holder takes the units digit, child 1 the tens and child 2 the hundreds.
        fe::Transform* child = holder->transform().GetChild(static_cast<int>(d));
        auto*          renderer = child ? child->gameObject().GetComponent<fe::SpriteRenderer>() : nullptr;
        if (renderer) renderer->sprite = number_spr[static_cast<std::size_t>(digits[d])];
    }
}

// ---- link line -----------------------------------------------------------------------------------------

void MapLevel::DrawLine() {
    fe::Transform* parent = transform().parent();
    if (!line || !parent) return;
    // Relies on the siblings standing in stage order: stage 7 takes child 5, which is stage 6.
    // Stage 1 has no such neighbour and must not have has_line set.
    fe::Transform* before = parent->GetChild(Number - 2);
    if (!before) return;
    stage_before = before->gameObject();
    fe::GameObject& made = fe::Instantiate(line, {}, {}, &transform());
    fe::Transform&  link = made.transform();
    link.SetPosition((transform().position() + before->position()) * 0.5f);

    // Local positions can be compared here because both icons share one parent.
    const float dx = transform().localPosition.x - before->localPosition.x;
    const float dy = transform().localPosition.y - before->localPosition.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Two icons on one spot have no direction: the line keeps its turn and shrinks to nothing.
    const float theta = d > 0 ? std::acos(std::fabs(dx) / d) * 180 / fe::kPi : 0;
    const bool  rising = (dx > 0 && dy > 0) || (dx < 0 && dy < 0);
    // The line's length runs along its own y axis, so a level link needs a turn of 90 degrees. For
    // dx 3 and dy 4 theta is about 53, and the line turns by 143; for dx 3 and dy -4 it turns by
    // 37.
    link.localEulerAngles = {0, 0, rising ? kRightAngle + theta : kRightAngle - theta};
    // Multiplying keeps the height set in the line's own object as the base: at distance 5 it
    // becomes 3 times as tall.
    link.localScale.y *= d * kLineLengthFactor;
}

// ---- lifecycle -----------------------------------------------------------------------------------------

void MapLevel::Awake() {
    // Taken before any hover or press, since Scale and ResetScale both start from this value.
    _originalScale = transform().localScale;
}

void MapLevel::OnEnable() {
    if (auto* collider = GetComponent<fe::BoxCollider2D>()) collider->SetEnabled(true);
}

void MapLevel::OnDisable() {
    if (auto* collider = GetComponent<fe::BoxCollider2D>()) collider->SetEnabled(false);
    // An icon hidden while enlarged would otherwise still be enlarged when shown again.
    if (LevelsMap::GetIsClickEnabled()) ResetScale();
}

void MapLevel::Start() {
    Show(stage_icon_animation, false);
    ShowNumber();
    if (has_line) DrawLine();
}

// ---- state shown ---------------------------------------------------------------------------------------

void MapLevel::PlayStageIconAnimation() {
    Show(stage_icon_animation, true);
}

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    UpdateStars(starsCount);
    IsLocked = isLocked;
    Show(lock, isLocked);
}

void MapLevel::UpdateStars(int starsCount) {
    // Two stars show Star1 and Star2; a count above 3 shows the same as 3.
    ShowTransform(Star1, starsCount > 0);
    ShowTransform(Star2, starsCount > 1);
    ShowTransform(Star3, starsCount > 2);
}

void MapLevel::Scale(float scaleValue) {
    // Works from the original scale and not the current one, so a press during a hover replaces
    // the hover factor instead of adding to it.
    transform().localScale = _originalScale * scaleValue;
    _isScaled = true;
}

void MapLevel::ResetScale() {
    if (_isScaled) transform().localScale = _originalScale;
}

// ---- pointer -------------------------------------------------------------------------------------------

void MapLevel::OnMouseEnter() {
    if (LevelsMap::GetIsClickEnabled()) Scale(OVER_SCALE);
}

void MapLevel::OnMouseDown() {
    if (LevelsMap::GetIsClickEnabled()) Scale(CLICK_SCALE);
}

void MapLevel::OnMouseExit() {
    if (LevelsMap::GetIsClickEnabled()) ResetScale();
}

void MapLevel::OnMouseUpAsButton() {
    if (!LevelsMap::GetIsClickEnabled()) return;
    PlayClick();
    ResetScale();
    // An appear animation still running is cut short.
    Show(stage_icon_animation, false);
    // The animation's start event hides these parts and its end event shows them; once the
    // animation is switched off early, they have to be brought back here.
    Show(numbers, true);
    Show(stars, true);
    if (auto* own = GetComponent<fe::SpriteRenderer>()) own->SetEnabled(true);

    MapIconCtrl* avatar = _MapIconCtrl.get();
    if (!avatar || avatar->stage_pos_now == Number) {
        LevelsMap::OnLevelSelected(Number);
        return;
    }
    // Set before the call because TeleportTo reads its target from this field; with true, the
    // avatar chooses the stage after the jump.
    avatar->stage_pos_target = Number;
    avatar->TeleportTo(true);
}

// ---- appear animation ----------------------------------------------------------------------------------

void StageIconAnimation::Awake() {
    // The names must match those of the events in the animation; the optional number that comes
    // with them is ignored.
    BindEvent("StageIconAnimationStart", [this](std::optional<int>) { StageIconAnimationStart(); });
    BindEvent("StageIconAnimationEnd", [this](std::optional<int>) { StageIconAnimationEnd(); });
}

void StageIconAnimation::StageIconAnimationStart() {
    Show(stars, false);
    Show(numbers, false);
    if (stage_icon_spr) stage_icon_spr->SetEnabled(false);
}

void StageIconAnimation::StageIconAnimationEnd() {
    Show(stars, true);
    Show(numbers, true);
    if (stage_icon_spr) stage_icon_spr->SetEnabled(true);
    // Comes last, after the icon's parts are back; PlayStageIconAnimation switches the object on
    // again for another run.
    gameObject().SetActive(false);
}

}  // namespace game
