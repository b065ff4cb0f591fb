// The board tools of the stage screen: icons, description panel, Use and Cancel, the controller and
// the effect objects.
#include "scenes/ToolBar.h"

#include <memory>
#include <string>

#include "board/LevelManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/Common.h"
#include "powerups/BoostAnimation.h"
#include "powerups/BoostIcon.h"
#include "powerups/BoostManager.h"
#include "scenes/SceneBuild.h"

namespace game::GameScene {
namespace {

using scenes::Child;
using scenes::Renderer;

constexpr fe::Vector2      kIconSize{130, 130};
// Counted from centre to centre: icons 130 wide keep a gap of 20.
constexpr float            kIconSpacing = 150;
constexpr fe::Vector2      kBadgeSize{60, 60};
constexpr fe::Vector2      kPaperSize{900, 260};
constexpr float            kPaperY = 560;
constexpr fe::Vector2      kButtonSize{300, 110};
constexpr int              kNameFont = 28;
constexpr int              kCountFont = 34;
constexpr int              kTextFont = 40;
constexpr std::string_view kEffectLayer = "Effect";
constexpr int              kEffectOrder = 6;

// One row per tool, shared by the icon, its description page and its effect. It holds only views
// and pointers to constants, so a copy is cheap and stays valid when a template keeps it.
struct ToolLook {
    BoostType        type;
    std::string_view name;
    std::string_view text;    // the description page
    const char*      sprite;  // the effect's picture
    const char*      path;
};

// The order of the rows is the order of the icons from left to right, and their number sets how
// the row is centred. A new row gets an icon and a page without further code, and also an effect
// unless its type is BombOrigin.
constexpr ToolLook kLooks[] = {
    {BoostType::StripesInGame, Common::WILD_BOAR, "縦と横の一列をまとめて消す", "stripe_positive",
     BoostManager::kStripesEffectPath},
    {BoostType::PackageInGame, Common::LARGE_BLACK, "まわりの13マスを消す", "package_positive",
     BoostManager::kPackageEffectPath},
    {BoostType::KingButaInGame, Common::KING_BUTA, "同じ色のブタをすべて消す", "bomb_positive",
     BoostManager::kKingButaEffectPath},
    {BoostType::BombOrigin, Common::TRUCK, "ブタを一匹出荷する", "truck", BoostManager::kTruckEffectPath},
};

// Returns the same object it was given, so a part can be built, hidden and assigned in one
// expression.
fe::GameObject& Shown(fe::GameObject& go, const bool shown) {
    go.SetActive(shown);
    return go;
}

// Builds the icon with its count badge and lock and fills the BoostIcon's fields. The description
// fields are left to BuildToolBar, which makes the page afterwards.
BoostIcon& MakeIcon(fe::Transform& parent, const ToolLook& look, const fe::Vector2 at, LevelManager& level) {
    fe::GameObject& face = scenes::ButtonFace(parent, "Icon_" + std::string(BoostTypeName(look.type)),
                                              std::string(look.name), at, kIconSize, false, kNameFont);
    BoostIcon&      icon = face.AddComponent<BoostIcon>();
    icon.type = look.type;
    // The badge sits on the icon's upper right corner: its centre is at 50 and it reaches to 80,
    // while the icon ends at 65, so it sticks out by 15.
    fe::RectTransform& badge = fe::ui::MakeRect(face.transform(), "Indicator", {50, 50}, kBadgeSize);
    badge.gameObject().AddComponent<fe::Image>().SetSprite("button");
    icon.boostCount =
        scenes::Label(badge.transform(), "Count", {0, 0}, kBadgeSize, kCountFont, fe::Color::white());
    // The plus sign shares its place with the count, so it starts hidden to keep the two from
    // being drawn over each other.
    scenes::Label(badge.transform(), "Plus", {0, 0}, kBadgeSize, kCountFont, fe::Color::white(), "+")
        .gameObject()
        .SetActive(false);
    icon.indicator = badge.gameObject();
    fe::RectTransform& lock = fe::ui::MakeRect(face.transform(), "Lock", {0, 0}, kIconSize);
    fe::Image&         shade = lock.gameObject().AddComponent<fe::Image>();
    shade.SetSprite("square_mask");
    // The shade is as large as the icon and would cover it, so the tool starts out looking
    // unlocked.
    icon.locker = Shown(lock.gameObject(), false);
    face.AddComponent<fe::Button>().onClick.AddListener(icon, [ref = fe::Ref<BoostIcon>(icon)] {
        if (ref) ref->ActivateBoost();
    });
    // The level gets the icons in the order they are built, which is the order of kLooks.
    level.InGameBoosts.emplace_back(icon);
    return icon;
}

fe::GameObject& ControllerButton(fe::Transform& parent, std::string name, std::string text,
                                 const fe::Vector2 at, BoostManager& manager, void (BoostManager::*press)()) {
    fe::GameObject& button = scenes::ButtonFace(parent, std::move(name), std::move(text), at, kButtonSize);
    button.AddComponent<fe::Button>().onClick.AddListener(manager,
                                                          [ref = fe::Ref<BoostManager>(manager), press] {
                                                              if (ref) (ref.get()->*press)();
                                                          });
    // The button is switched off by itself, apart from the panel it lies on. Showing the panel
    // alone therefore doesn't bring up Use or Cancel; each has to be activated too.
    return Shown(button, false);
}

fe::Template ToolEffect(const ToolLook& look) {
    // The row is captured by copy, because this function runs when the effect is created, long
    // after the loop that registered it has ended.
    return {std::string(look.path), [look](fe::GameObject& go) {
                Renderer(go, look.sprite, kEffectLayer, kEffectOrder);
                go.AddComponent<BoostAnimation>().type = look.type;
                // The clip runs 0.05 seconds past the finishing event, so that event lies inside
                // the clip and not on its very end.
                auto clip = std::make_shared<fe::AnimationClip>("dougu", kToolFinishedAt + 0.05f);
                clip->SetCurve(fe::AnimProperty::Scale, {{0, 0.4f}, {kToolFinishedAt, 1.6f}});
                // Events name their receiver by string, so the compiler won't notice a renamed
                // handler; change the name here as well.
                clip->AddEvent(kToolShowEffectAt, "ShowEffect");
                clip->AddEvent(kToolFinishedAt, "OnFinished");
                go.AddComponent<fe::Animation>().AddClip(std::move(clip), "dougu");
            }};
}

// The truck has no clip like the other tools' effects. It gets a speed and a decrease for it, and
// two child pictures, so its movement is left to BoostAnimation.
fe::Template TruckEffect() {
    return {"bomb(Origin_Debug)", [](fe::GameObject& go) {
                auto& truck = go.AddComponent<BoostAnimation>();
                truck.type = BoostType::BombOrigin;
                truck.truck1 = fe::Sprite::Named("truck");
                truck.truck2 = fe::Sprite::Named("truck");
                // One order above the pig, so the truck passes in front of it.
                truck.truck_spr = Renderer(Child(go, "truck"), "truck", kEffectLayer, kEffectOrder + 1);
                // No sprite yet: which pig is shipped is known only when the tool is used.
                truck.be_destroyed_pig_spr = Renderer(Child(go, "pig"), {}, kEffectLayer, kEffectOrder);
                truck.speed = kTruckSpeed;
                truck.speed_decrease = kTruckSpeedDecrease;
            }};
}

fe::Template Firework() {
    return {"Firework", [](fe::GameObject& go) {
                auto& burst = go.AddComponent<fe::ParticleSystem>();
                burst.loop = false;
                burst.duration = 0.8f;
                burst.emissionRate = 0;
                // All 30 particles leave at time 0; with an emission rate of 0 and no loop,
                // nothing follows them. They live 0.8 seconds, as long as the system runs, and
                // fade to clear white on the way.
                burst.bursts = {{0, 30}};
                burst.startLifetime = 0.8f;
                burst.startSpeed = {1.5f, 4.0f};
                burst.startSize = {0.06f, 0.14f};
                burst.endColor = fe::Color(1, 1, 1, 0);
            }};
}

}  // namespace

void RegisterToolEffects() {
    for (const ToolLook& look : kLooks)
        if (look.type != BoostType::BombOrigin) fe::Resources::Register(look.path, ToolEffect(look));
    fe::Resources::Register(BoostManager::kTruckEffectPath, TruckEffect());
    fe::Resources::Register("Prefabs/Effects/Firework", Firework());
    fe::Resources::Register(
        "Prefabs/Effects/CircleExpl",
        {"CircleExpl", [](fe::GameObject& go) { Renderer(go, "bling", kEffectLayer, kEffectOrder); }});
}

void BuildToolBar(fe::Scene& scene, fe::Transform& canvas, LevelManager& level) {
    // Effects are registered before the manager and the icons exist, so no tool can be used before
    // its effect can be loaded by path.
    RegisterToolEffects();
    BoostManager& manager = scene.CreateObject("BoostManager").AddComponent<BoostManager>();

    fe::RectTransform& paper = fe::ui::MakeRect(canvas, "ItemSkillDescription", {0, kPaperY}, kPaperSize);
    paper.SetAnchors({0.5f, 0}, {0.5f, 0});
    // Set again after the anchors move to the bottom centre, so that 560 counts up from the
    // screen's lower edge. The panel, 260 tall, then covers 430 to 690.
    paper.SetAnchoredPosition({0, kPaperY});
    scenes::Panel(paper.transform());
    manager.item_skill_description_paper = Shown(paper.gameObject(), false);
    // The two buttons mirror each other: 300 wide at -170 and 170, they leave 40 free in the
    // middle of the panel.
    manager.btn_use =
        ControllerButton(paper.transform(), "Btn_Use", "使う", {-170, -70}, manager, &BoostManager::Btn_Use);
    manager.btn_cancel = ControllerButton(paper.transform(), "Btn_Cancel", "キャンセル", {170, -70}, manager,
                                          &BoostManager::Btn_Cancel);

    // A level without a root for its bottom items still gets its tools; they are then placed on
    // the canvas itself, at its own origin.
    fe::Transform* const root = level.bottom_ui_item_root ? &level.bottom_ui_item_root->transform() : &canvas;
    // The first icon's place, chosen so that the row is centred on 0. Four tools give -150 * 3 / 2
    // = -225, and the icons stand at -225, -75, 75 and 225.
    float                x = -kIconSpacing * (static_cast<float>(std::size(kLooks)) - 1) / 2;
    for (const ToolLook& look : kLooks) {
        BoostIcon& icon = MakeIcon(*root, look, {x, 0}, level);
        x += kIconSpacing;
        // The pages lie on the same spot of the shared panel and start hidden, so only the chosen
        // tool's page should be active, or the texts overlap.
        fe::Text& page =
            scenes::Label(paper.transform(), "Content_" + std::string(BoostTypeName(look.type)), {0, 50},
                          {860, 100}, kTextFont, fe::Color::white(), std::string(look.text));
        icon.item_skill_description_paper = paper.gameObject();
        icon.item_skill_description_content = Shown(page.gameObject(), false);
        // Pages and icons are added in the same pass, so the same index in the manager's two lists
        // means the same tool. Keep the two calls together.
        manager.item_skill_description_contents.emplace_back(page.gameObject());
        manager.boostIcons.emplace_back(icon);
    }

    // The hand: no icon of its own on this screen; the developer's hotkey chooses it.
    fe::GameObject& hand = Shown(scene.CreateObject("HandBoostIcon", &canvas), false);
    // Inactive from the start, and put in neither the manager's list nor the level's InGameBoosts,
    // so code that goes through those lists never meets it. The level's hand_boost_icon is the
    // reference kept to it here.
    hand.AddComponent<BoostIcon>().type = BoostType::Hand;
    level.hand_boost_icon = *hand.GetComponent<BoostIcon>();
}

}  // namespace game::GameScene
