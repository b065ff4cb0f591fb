// Builds the special pieces' idle figures of the cell template and their animator.
#include "scenes/IdleLookFigures.h"

#include <memory>
#include <string>
#include <vector>

#include "board/Square.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "powerups/IdleFigure.h"
#include "scenes/GameSceneData.h"
#include "scenes/SceneBuild.h"

namespace game::IdleLookFigures {
namespace {

using scenes::Child;
using scenes::Renderer;

// Where a piece stands on its cell: nearer the viewer, at the pieces' scale.
constexpr float kPieceNearer = 0.2f;
// Has the same value as GameScene::kPieceScale in GameSceneSwap.h but is a separate constant:
// changing only one of them leaves the idle figure and the piece at different sizes.
constexpr float kPieceScale = 0.6f;
// The peak falls halfway, at 0.3 seconds, and the value is back at rest at 0.6.
constexpr float kBeat = 0.6f;  // seconds of one breath of an idle look

// One property swinging between two values. The clip starts and ends at rest and reaches peak in
// the middle. Rest need not be the neutral pose: the marmalade goes from -10 to 10 degrees, so it
// rocks through zero.
struct Move {
    fe::AnimProperty property;
    float            rest;
    float            peak;
};

// One looping clip per trigger, moving the groups that trigger shows.
std::shared_ptr<fe::AnimationClip> Clip(std::string_view name, const Move move,
                                        const std::vector<std::string>& groups) {
    // Looping works without a jump because the first and the last key hold the same value, for
    // instance a scale of 1, 1.15 and 1 again.
    auto clip = std::make_shared<fe::AnimationClip>(std::string(name), kBeat, fe::WrapMode::Loop);
    // The same curve goes to each group, found by its name, so these names must match the children
    // that AddTo makes. The package trigger moves two groups in step this way.
    for (const std::string& group : groups)
        clip->SetCurve(move.property, {{0, move.rest}, {kBeat / 2, move.peak}, {kBeat, move.rest}},
                       fe::CurveMode::Flat, group);
    return clip;
}

// Built on the first call and then shared by the animators of all cells; it is handed out as const
// so that no cell can change it for the others.
std::shared_ptr<const fe::AnimatorController> FigureController() {
    static const std::shared_ptr<const fe::AnimatorController> controller = [] {
        auto made = std::make_shared<fe::AnimatorController>("SpecialItemAnimation");
        // A state without a clip moves none of the groups. No transition of this controller leads
        // back to it.
        made->AddState("Idle", nullptr);
        struct Entry {
            std::string_view         trigger;
            Move                     move;
            std::vector<std::string> groups;
        };
        // A new look needs an entry here and, if it moves a new group, that group in AddTo.
        const Entry entries[] = {
            {SpecialItemAnimation::kVerticalTrigger,
             {fe::AnimProperty::ScaleY, 1, 1.15f},
             {"stripped_verticle_objs"}},
            {SpecialItemAnimation::kHorizontalTrigger,
             {fe::AnimProperty::ScaleX, 1, 1.15f},
             {"stripped_horizontal_objs"}},
            {SpecialItemAnimation::kPackageTrigger,
             {fe::AnimProperty::Scale, 1, 1.12f},
             {"package_objs", "bomb_objs"}},
            {SpecialItemAnimation::kMarmaladeTrigger,
             {fe::AnimProperty::RotationZ, -10, 10},
             {"marmalade_objs"}},
        };
        for (const Entry& e : entries) {
            // One string names the state, the parameter and the condition, so the three cannot
            // drift apart.
            const std::string trigger(e.trigger);
            made->AddState(trigger, Clip(e.trigger, e.move, e.groups));
            made->AddParameter(trigger, fe::AnimatorParameterType::Trigger);
            // Starting from any state lets one look follow another directly, without passing
            // through Idle.
            made->AddTransition(std::string(fe::AnimatorController::kAnyState), trigger,
                                {fe::AnimatorCondition::If(trigger)});
        }
        return made;
    }();
    return controller;
}

// A hidden group; with a name per colour, one hidden child per colour in colour order.
fe::GameObject& Group(fe::GameObject& figure, std::string name, std::string (*spriteOf)(int color),
                      std::string_view single = {}) {
    fe::GameObject& group = Child(figure, std::move(name));
    // With a name function the group only holds its children and single is ignored; without one
    // the group itself carries the sprite.
    if (spriteOf) {
        // The children are named "0", "1" and so on, so both name and position give the colour
        // number.
        for (int c = 0; c < SpecialItemAnimation::kColorChildren; ++c) {
            fe::GameObject& child = Child(group, std::to_string(c));
            Renderer(child, spriteOf(c), GameSceneData::kItemSortingLayer, 0);
            // Hidden by itself as well as through its group: switching on the group alone shows
            // nothing until one colour is switched on too.
            child.SetActive(false);
        }
    } else {
        Renderer(group, single, GameSceneData::kItemSortingLayer, 0);
    }
    group.SetActive(false);
    return group;
}

}  // namespace

// The groups become direct children of the object with the animator, where the clips look for them
// by name. The square gets its reference last, when the animator and all the groups are in place.
void AddTo(fe::GameObject& cell, Square& square) {
    fe::GameObject& go = Child(cell, "SpecialItemAnimation");
    go.transform().localPosition = {0, 0, -kPieceNearer};
    go.transform().localScale = {kPieceScale, kPieceScale, 1};
    auto& figure = go.AddComponent<SpecialItemAnimation>();
    auto& animator = go.AddComponent<fe::Animator>();
    animator.SetController(FigureController());
    figure.animator = animator;

    // The colour bomb has no colour of its own, hence no name function and a single sprite.
    figure.bomb_objs = Group(go, "bomb_objs", nullptr, GameSceneData::kBombSprite);
    figure.package_objs =
        Group(go, "package_objs", [](int c) { return GameSceneData::PackageSpriteName(c, false); });
    // The second argument chooses the stripe direction: true here, false for the vertical group.
    figure.stripped_horizontal_objs = Group(go, "stripped_horizontal_objs", [](int c) {
        return GameSceneData::StripedSpriteName(c, true, false);
    });
    // The exact spelling of this name is repeated in the controller's entry for the vertical
    // trigger; change both together.
    figure.stripped_verticle_objs = Group(go, "stripped_verticle_objs", [](int c) {
        return GameSceneData::StripedSpriteName(c, false, false);
    });
    figure.marmalade_objs =
        Group(go, "marmalade_objs", [](int c) { return GameSceneData::MarmaladeSpriteName(c, false); });
    square._SpecialItemAnimation = fe::Ref<fe::Behaviour>(figure);
}

}  // namespace game::IdleLookFigures
