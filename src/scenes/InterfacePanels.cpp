// Builds the interface buttons of the map and the stage and the pause menu.
#include "scenes/InterfacePanels.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "board/LevelManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/AnimationManager.h"
#include "flow/GUIEvents.h"
#include "flow/MenuPause.h"
#include "foundation/LinkManager.h"
#include "scenes/SceneBuild.h"
#include "scenes/SettingsPanel.h"

namespace game {
namespace {

constexpr fe::Vector2 kMapButtonSize{160, 120};
constexpr float       kMapButtonX = 440;
constexpr float       kFirstMapButtonY = 720;  // below the settings button
// From centre to centre: the three buttons stand at 720, 580 and 440, and their height of 120
// leaves 20 units between them.
constexpr float       kMapButtonStep = 140;
constexpr fe::Vector2 kPauseButtonAt{440, -65};
constexpr fe::Vector2 kPauseButtonSize{150, 90};
constexpr fe::Vector2 kBodySize{900, 1100};
constexpr fe::Vector2 kWideButton{480, 120};
constexpr float       kOpenFromScale = 0.8f;
constexpr int         kFontSize = 46;
constexpr fe::Color   kDim{0, 0, 0, 0.6f};

// Builds the image, its label and the button on one object. The owner goes along with the
// listener, while the callback made by Calls also checks its target itself.
fe::Button& AddButton(fe::Transform& parent, std::string name, const fe::Vector2 at, const fe::Vector2 size,
                      std::string label, const fe::Owner& owner, std::function<void()> onClick) {
    fe::Image& look =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    look.SetSprite("button");
    // Slicing keeps the sprite's corners in shape, as the same picture serves sizes from 150 x 90
    // to 480 x 120.
    look.type = fe::Image::Type::Sliced;
    scenes::Label(look.transform(), "Label", {0, 0}, size, kFontSize, fe::Color::white(), std::move(label));
    fe::Button& button = look.gameObject().AddComponent<fe::Button>();
    button.onClick.AddListener(owner, std::move(onClick));
    return button;
}

// Turns a member function into a plain callback. It captures a reference that tests false once the
// target is gone, so a late tap does nothing.
template <class T>
std::function<void()> Calls(T& target, void (T::*handler)()) {
    return [self = fe::Ref<T>(target), handler] {
        if (self) ((*self).*handler)();
    };
}

// Without the map canvas this returns early and the hub's three button fields stay as they were;
// the caller still goes on to the stage's part.
void BuildMapButtons(fe::Scene& scene, GUIEvents& events, LinkManager& hub) {
    fe::GameObject* canvas = scene.Find("CanvasMapButtons");
    if (!canvas) return;
    // Each row carries the address of the hub field it fills, so one loop can set three different
    // members.
    const std::array<std::tuple<const char*, const char*, void (GUIEvents::*)(), fe::Ref<fe::GameObject>*>, 3>
          buttons = {{
              {"Btn_Mail", "メール", &GUIEvents::Mail, &hub.Btn_Mail},
              {"Btn_Shop", "ショップ", &GUIEvents::Shop, &hub.Btn_Shop},
              {"Btn_PiggyDex", "ずかん", &GUIEvents::PiggyDex, &hub.Btn_PiggyDex},
        }};
    float y = kFirstMapButtonY;
    for (const auto& [name, label, handler, field] : buttons) {
        *field = AddButton(canvas->transform(), name, {kMapButtonX, y}, kMapButtonSize, label, events,
                           Calls(events, handler))
                     .gameObject();
        y -= kMapButtonStep;
    }
}

// The opening pops the menu in; its end is what pauses the stage.
std::shared_ptr<const fe::AnimationClip> OpenClip() {
    // The clip is made once and shared as const by every menu that asks for it.
    static const std::shared_ptr<const fe::AnimationClip> clip = [] {
        auto made = std::make_shared<fe::AnimationClip>("open", InterfacePanels::kOpenSeconds);
        made->SetCurve(fe::AnimProperty::Scale, {{0, kOpenFromScale}, {InterfacePanels::kOpenSeconds, 1}});
        // Placed at the clip's last moment, so it fires when the scale has reached 1. It goes out
        // by name, so the receiving method must keep this name.
        made->AddEvent(InterfacePanels::kOpenSeconds, "OnFinished");
        return made;
    }();
    return clip;
}

// The dim, the menu's behaviours and the animation sit on the popup object itself. The pause page
// is its child Root and the how-to-play pages stand beside Root, so either can be hidden without
// the other.
MenuPause& BuildMenuPause(fe::Transform& canvas, LinkManager& hub) {
    fe::RectTransform& popup = fe::ui::MakeRect(canvas, "MenuPause");
    fe::ui::Stretch(popup);
    fe::GameObject& object = popup.gameObject();
    // Hidden before its behaviours come: showing it is what opens the menu.
    object.SetActive(false);
    object.AddComponent<fe::Image>().color = kDim;
    MenuPause& menu = object.AddComponent<MenuPause>();
    menu._LinkManager = hub;
    object.AddComponent<AnimationManager>()._LinkManager = hub;
    object.AddComponent<fe::Animation>().AddClip(OpenClip(), "open");

    fe::Image& root =
        fe::ui::MakeRect(popup.transform(), "Root", {0, 0}, kBodySize).gameObject().AddComponent<fe::Image>();
    root.SetSprite("panel");
    root.type = fe::Image::Type::Sliced;
    fe::Transform& page = root.transform();
    scenes::Label(page, "Title", {0, 460}, {800, 110}, 72, fe::Color::Hex(0x4D3314), "ポーズ");
    BuildSwitches(page, menu, 300);
    // The buttons are 170 apart and 120 high, which leaves gaps of 50; the lowest ends at -420,
    // inside the body's half height of 550.
    const std::array<std::tuple<const char*, const char*, float, void (MenuPause::*)()>, 3> buttons = {{
        {"Btn_HowToPlay", "あそびかた", -20, &MenuPause::Btn_HowToPlay},
        {"Btn_Continue", "つづける", -190, &MenuPause::Btn_Continue},
        {"Btn_BackToMap", "マップへ", -360, &MenuPause::Btn_BackToMap},
    }};
    for (const auto& [name, label, y, handler] : buttons)
        AddButton(page, name, {0, y}, kWideButton, label, menu, Calls(menu, handler));
    menu.menu_pause_root = root.gameObject();
    // Built after Root, so the how-to-play pages are drawn over the pause page.
    BuildHowToPlay(popup.transform(), menu);
    // The hub keeps the object rather than the behaviour, because activating the object is what
    // opens the menu.
    hub.MenuPause = object;
    return menu;
}

}  // namespace

// Builds as much as the scene allows: nothing without a hub, only the map's part without the
// level's canvas, and the pause menu without its button if that canvas has no "Top".
void BuildInterfacePanels(fe::Scene& scene) {
    LinkManager* hub = scene.FindObjectOfType<LinkManager>();
    if (!hub) return;
    GUIEvents& events = scene.CreateObject("GUIEvents").AddComponent<GUIEvents>();
    events._LinkManager = *hub;
    // Copied once, here: a ranking page that is set in the hub later does not reach the events
    // object.
    if (hub->Ranking) events.ranking_page = hub->Ranking->gameObject();
    BuildMapButtons(scene, events, *hub);

    const LevelManager* level = scene.FindObjectOfType<LevelManager>();
    // Any missing link, the level manager, its level object or the canvas child, gives null and
    // ends the build after the map buttons.
    fe::Transform*      hud = level && level->Level ? level->Level->transform().Find("Canvas") : nullptr;
    if (!hud) return;
    if (fe::Transform* top = hud->Find("Top"))
        AddButton(*top, "Btn_Pause", kPauseButtonAt, kPauseButtonSize, "II", events,
                  Calls(events, &GUIEvents::Pause));
    BuildMenuPause(*hud, *hub);
}

}  // namespace game
