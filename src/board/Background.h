// The stage's backgrounds behind the board, the plain one and its blurred copy: the picture of the range of
// stages that holds the stage, whose record also names the companion's running ground.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class LinkManager;

// One range of stages: its background picture and the companion's ground.
struct MapGroundInfo {
    int        level_lower_limit = 0;  // first stage of the range
    int        level_upper_limit = 0;  // last stage of the range, inclusive
    int        ground_index = 0;       // the running ground for these stages
    fe::Sprite bg_sprite;
};

class Background : public fe::Behaviour {
  public:
    MapGroundInfo               chooing_MapGround;  // the record chosen last
    std::vector<MapGroundInfo>  mapGroundInfos;     // at least one; the first is the fallback
    fe::Ref<LinkManager>        _LinkManager;
    fe::Ref<fe::SpriteRenderer> bg_spr;  // the background picture; it covers the camera's whole view

    // Chooses the one record whose range holds the stage (or, logged, the list's first), hands its ground
    // to the running stage and shows its picture, transparent when set_alpha_zero.
    void SetBackground(int level_index, bool set_alpha_zero);
    // Transparent white, then a tween to white with this alpha over time seconds.
    void SetBlurBackGroundAlpha(float alpha, float time);

  protected:
    void LateUpdate() override;
};

}  // namespace game
