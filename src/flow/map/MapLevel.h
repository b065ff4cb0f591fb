// One stage icon of the world map: its number in digit sprites, its stars, the line to the previous
// icon, the avatar's standing point, its hover and press scale and the stage tap; and the appear
// animation an icon plays when a first clear opens it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace fe {
class SpriteRenderer;
class Transform;
}  // namespace fe

namespace game {

class LinkManager;
class MapIconCtrl;

class MapLevel final : public fe::Behaviour {
  public:
    static constexpr float OVER_SCALE = 1.05f;   // the pointer is over the icon
    static constexpr float CLICK_SCALE = 0.95f;  // the pointer is pressed on it

    // ---- set in the scene --------------------------------------------------------------------------
    int                     Number = 0;  // the stage
    bool                    IsLocked = false;
    bool                    has_line = true;  // stage 1's icon has none
    fe::Ref<fe::Transform>  PathPivot;
    std::string             LevelScene;
    std::string             SceneName;  // a scene RaiseLevelReached loads, when not empty
    fe::Ref<fe::GameObject> stars;
    fe::Ref<fe::GameObject> numbers;
    // Digit holders for 1, 2, 3 and 4 digits; each holds one sprite renderer child per digit, child 0
    // the units.
    fe::Ref<fe::GameObject>    one_num_spr, ten_num_spr, hundred_num_spr, thousand_num_spr;
    fe::Template               line;  // the link line to the previous icon
    fe::Ref<fe::GameObject>    stage_before;
    fe::Ref<fe::Transform>     Star1, Star2, Star3;
    fe::Ref<fe::Transform>     map_icon_pos;  // where the avatar stands on this icon
    std::array<fe::Sprite, 10> number_spr;    // the digits 0 to 9
    fe::Ref<MapIconCtrl>       _MapIconCtrl;
    fe::Ref<LinkManager>       _LinkManager;
    fe::Ref<fe::GameObject>    stage_icon_animation;  // shown, it plays the appear animation
    fe::Ref<fe::GameObject> lock;  // shown while the icon is locked (a stage shown past a gap in the stars)

    // ---- state -------------------------------------------------------------------------------------
    fe::Vector3 _originalScale{1, 1, 1};
    bool        _isScaled = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void PlayStageIconAnimation();
    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void Scale(float scaleValue);
    void ResetScale();

    // The pointer on the icon, as the stage map's pointer tracking reports it; each acts only while the
    // map takes clicks.
    void OnMouseEnter();
    void OnMouseDown();
    void OnMouseExit();
    // Released on the icon it was pressed on: the stage tap.
    void OnMouseUpAsButton();

    // Which digit holder shows, and the digits it shows, units first; none for a number outside 0..999.
    static int              DigitHolderFor(int number);
    static std::vector<int> DigitsOf(int number);

  private:
    void ShowNumber();
    void DrawLine();
};

// On the appear animation's object: its clip calls these two at its start and end.
class StageIconAnimation final : public fe::Behaviour {
  public:
    fe::Ref<fe::SpriteRenderer> stage_icon_spr;
    fe::Ref<fe::GameObject>     stars;
    fe::Ref<fe::GameObject>     numbers;

    void Awake() override;
    void StageIconAnimationStart();
    void StageIconAnimationEnd();
};

}  // namespace game
