// The start overlay: opaque black fading to clear, the map's input switched off and straight back on.
#include "flow/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"

namespace game {
namespace {

void EnableMap(const fe::Ref<LinkManager>& hub, bool enabled) {
    if (MapCtrl* map = hub ? hub->MapCtrl.get() : nullptr) map->SetEnabled(enabled);
}

}  // namespace

void LoadingAnimation::OnEnable() {
    EnableMap(_LinkManager, false);
    loading_img = GetComponent<fe::Image>();
    if (loading_img) {
        loading_img->color = fe::Color(0, 0, 0, 1);
        fe::DOColor(*loading_img, fe::Color(0, 0, 0, 0), kFadeSeconds);
    }
    StartCoroutine(DelayDisable(kFadeSeconds), "DelayDisable");
}

fe::Routine LoadingAnimation::DelayDisable(const float delay_time) {
    EnableMap(_LinkManager, true);
    co_await fe::WaitForSeconds(delay_time);
    gameObject().SetActive(false);
}

}  // namespace game
