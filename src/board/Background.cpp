// The stage's background: the range's record, its picture over the whole view, the blurred copy's fade.
#include "board/Background.h"

#include <algorithm>

#include "board/BoardServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void Background::SetBackground(const int level_index, const bool set_alpha_zero) {
    std::vector<const MapGroundInfo*> matches;
    // Both limits belong to the range. With ranges 1 to 20 and 20 to 40, level 20 matches twice,
    // which is logged below and settled by taking the first record of the whole list, not the
    // first match. No match ends the same way.
    for (const MapGroundInfo& info : mapGroundInfos)
        if (info.level_upper_limit >= level_index && level_index >= info.level_lower_limit)
            matches.push_back(&info);
    if (matches.size() == 1) {
        chooing_MapGround = *matches.front();
    } else {
        fe::Log::Write("(ERROR) match_list.count = " + std::to_string(matches.size()));
        for (const MapGroundInfo* match : matches)
            fe::Log::Write("upper_limit = " + std::to_string(match->level_upper_limit) +
                           ",lower_limit = " + std::to_string(match->level_lower_limit));
        // With no records at all, the previous choice and picture stay as they are.
        if (mapGroundInfos.empty()) return;
        chooing_MapGround = mapGroundInfos.front();
    }
    // Reported before the renderer check, so the ground is set even when there is no renderer to
    // show it.
    BoardServices::Current().backgroundSetGround(chooing_MapGround.ground_index);
    if (!bg_spr) return;
    bg_spr->sprite = chooing_MapGround.bg_sprite;
    bg_spr->color = fe::Color(1, 1, 1, set_alpha_zero ? 0.0f : 1.0f);
}

void Background::SetBlurBackGroundAlpha(const float alpha, const float time) {
    if (!bg_spr) return;
    // Starts from fully transparent whatever the current alpha is, so a second call fades in
    // afresh.
    bg_spr->color = fe::Color(1, 1, 1, 0);
    fe::DOColor(*bg_spr, fe::Color(1, 1, 1, alpha), time);
}

// Wherever the camera looks (the board's view moves and zooms with the stage), the picture fills the view
// without stretching.
void Background::LateUpdate() {
    const fe::Camera* camera = fe::Camera::main();
    if (!bg_spr || !bg_spr->sprite || !camera) return;
    const fe::Vector2 size = bg_spr->sprite.size;
    // Guards the divisions below against a sprite without an area.
    if (size.x <= 0 || size.y <= 0) return;
    // orthographicSize is half the view's height.
    const float       high = camera->orthographicSize * 2;
    const float       wide = high * (camera->aspect() > 0 ? camera->aspect() : 1);
    // The larger ratio covers the view in both directions and lets the other one overhang. For a
    // view 5 wide and 10 high and a picture of 4 by 6, the ratios are 1.25 and about 1.67; 1.67
    // makes the picture about 6.7 by 10, while 1.25 would leave it only 7.5 high.
    const float       scale = std::max(wide / size.x, high / size.y);
    const fe::Vector3 at = camera->transform().position();
    fe::Transform&    own = bg_spr->transform();
    // Follows the camera in x and y but keeps its own z, so its depth in the scene does not
    // change.
    own.SetPosition({at.x, at.y, own.position().z});
    own.localScale = {scale, scale, 1};
}

}  // namespace game
