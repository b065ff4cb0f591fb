// MapIconCtrl: the avatar on the world map — a companion's figure standing on a stage icon, placed when
// the map is shown, teleporting to a tapped stage and walking along the icons after a won stage.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class SpriteRenderer;
class Transform;
}  // namespace fe

namespace game {

class LinkManager;
class MapLevel;

class MapIconCtrl final : public fe::Behaviour {
  public:
    static constexpr float kVanishSeconds = 0.15f;
    static constexpr float kAppearSeconds = 1.0f;
    static constexpr float kSelectDelaySeconds = 0.6f;  // after the jump, a teleport's stage choice
    static constexpr float kStandingScale = 0.525f;
    static constexpr float kWalkSecondsPerPoint = 0.05f;
    static constexpr float kWalkSeconds = 1.0f;

    DataStorageManager _DataStorageManager;

    int  stage_pos_now = 0;  // the stage it stands on; 0 before its first placement
    int  stage_pos_target = 0;
    bool enable_teleport = true;  // place the avatar when the map is shown

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::SpriteRenderer> spr;
    fe::Ref<LinkManager>        _LinkManager;

    // Filled when the avatar is made: every icon under the stage-icon root, hidden ones too, in
    // hierarchy order, and each one's standing point (entry i belongs to stage i + 1).
    std::vector<fe::Ref<MapLevel>>      map_levels;
    std::vector<fe::Ref<fe::Transform>> stages_icon_tr;

    void Awake() override;
    // Placed on its stage each time the map is shown.
    void OnEnable() override;

    // Vanishes and reappears on stage_pos_target; with menu_play the stage is chosen 0.6 s after the
    // jump. A target past the last icon stands on the last icon and chooses nothing.
    void TeleportTo(bool menu_play);
    // Walks from stage_pos_now to stage_pos_target along the icons' standing points.
    void MoveTo();
    void ShowSprByChoosingMapIcon();
    void SetChoosingMapIcon(int id);
    // Runs the action after delay_times seconds of scaled time, while the avatar is shown.
    fe::Routine DelayMethod(std::function<void()> action, float delay_times);

    // The standing points' count, and a stage clamped onto them (1 to that count).
    int IconCount() const { return static_cast<int>(stages_icon_tr.size()); }
    int StandingStage(int stage) const;

  private:
    void        FillIcons();
    fe::Vector3 StandingPoint(int stage) const;
    void        Land(bool menu_play);
    void        ChooseTarget();
};

}  // namespace game
