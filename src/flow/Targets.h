// The older goal scripts: an icon per goal of the stage controller's goal list with its count and its
// done or failed mark, a text refreshed from a function, an empty group of icons, and a placement that
// keeps an element inside the screen. No scene of the game places them today; a scene may.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "flow/TargetObject.h"

namespace fe {
class Image;
class Text;
}  // namespace fe

namespace game {

// A data asset: a goal list.
struct TargetLevel {
    std::vector<TargetObject> targets;
};

class TargetIcon : public fe::Behaviour {
  public:
    fe::Ref<fe::Image>        imageRenderer;
    fe::Ref<fe::Text>         textObj;
    int                       count = 0;
    std::array<fe::Sprite, 2> checkUncheck;  // done, failed
    fe::Ref<fe::Image>        checkObject;
    // Its goal; found in the stage controller's list by the icon's sprite when not set.
    const TargetObject* targetObject = nullptr;

  protected:
    void Update() override;
};

class TargetText : public fe::Behaviour {
  public:
    fe::Ref<fe::Text>            textObject;
    std::function<void()>        updateText;  // not used
    std::function<std::string()> TextUpdate;

  protected:
    void Update() override;
};

class TargetsGroup : public fe::Behaviour {
  public:
    fe::Template                           TargetIcon;
    int                                    levelNum = 0;
    std::vector<fe::Ref<game::TargetIcon>> TargetIcons;
};

// When enabled, an element that reaches past the screen's left or right edge is moved back inside.
class KeepUIInScreen : public fe::Behaviour {
  protected:
    void OnEnable() override;
};

}  // namespace game
