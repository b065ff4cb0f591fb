// The score bar of a stage.
#include "flow/ProgressBarScript.h"

#include "board/LevelManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSession.h"

namespace game {

// Turns a fraction of the stage's progress into the fill of the bar's image and sets the star
// marks out along the bar's width. Enabling puts this bar in the game session and fetches the
// image before the first reset, since UpdateDisplay does nothing without one. InitBar repeats the
// same reset for a bar that is already enabled.
fe::Ref<ProgressBarScript>& ProgressBarScript::Instance() {
    return GameSession::Current().progressBar;
}

void ProgressBarScript::OnEnable() {
    Instance() = fe::Ref<ProgressBarScript>(*this);
    slider = fe::Ref<fe::Image>(GetComponent<fe::Image>());
    maxWidth = 1.0f;
    UpdateDisplay(0);
    PrepareStars();
}

void ProgressBarScript::InitBar() {
    UpdateDisplay(0);
    PrepareStars();
}

void ProgressBarScript::UpdateDisplay(const float fraction) {
    if (!slider) return;
    const float fill = maxWidth * fraction;
    slider->SetFillAmount(fill >= maxWidth ? maxWidth : fill);
}

float ProgressBarScript::displayFraction() const {
    return slider ? slider->fillAmount() : 0;
}

void ProgressBarScript::PrepareStars() {
    const LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    if (level->star3 > 0) {
        const fe::RectTransform* bar = GetComponent<fe::RectTransform>();
        const float              w = bar ? bar->rect().width : 0;
        const int                scores[2] = {level->star1, level->star2};
        for (int i = 0; i < 2; ++i) {
            fe::GameObject* mark = stars[static_cast<std::size_t>(i)].get();
            if (!mark) continue;
            // Whole percent, rounded down: a star1 of 500 against a star3 of 1500 gives 33. On a
            // bar 300 wide the mark then goes to 99 - 150 = -51, as x is measured from the bar's
            // middle.
            const int    percent = scores[i] * 100 / level->star3;
            fe::Vector3& at = mark->transform().localPosition;
            at = {w * static_cast<float>(percent) / 100 - w / 2, at.y, 0};
        }
    }
    for (const fe::Ref<fe::GameObject>& mark : stars)
        if (mark && mark->transform().childCount() > 0)
            mark->transform().GetChild(0)->gameObject().SetActive(false);
}

}  // namespace game
