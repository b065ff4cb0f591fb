// The blurred background's fade.
#include "board/Background.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void Background::SetBlurBackGroundAlpha(const float alpha, const float time) {
    if (!blur_background) return;
    blur_background->color = fe::Color(1, 1, 1, 0);
    fe::DOColor(*blur_background, fe::Color(1, 1, 1, alpha), time);
}

}  // namespace game
