// Builds the cell and piece templates of the game scene with placeholder art, their sprite table,
// the piece's animator and the resources the board loads by path.
#include "scenes/GameSceneData.h"

#include <fmt/format.h>

#include <utility>

#include "board/Square.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/IdleLookFigures.h"
#include "scenes/SceneBuild.h"

namespace game::GameSceneData {
namespace {

// Seconds of the piece's clips.
constexpr float kAppearSeconds = 0.25f;
constexpr float kStopSeconds = 0.16f;
constexpr float kTipSeconds = 0.6f;
constexpr float kDestroySeconds = 0.25f;
constexpr float kDisappearSeconds = 0.5f;

// Cells are 1.2 units apart; a piece's own area is one unit before its 0.6 scale.
constexpr float kSquareSize = 1.2f;
// On a piece scaled to 0.6 this trigger is 0.6 units wide, half of a 1.2-unit cell, so it reaches
// 0.3 units to each side of the piece's centre.
constexpr float kPieceTriggerSize = 1.0f;

// "item_3", "item_closed_3": the colour comes last, after the closed-eye mark.
std::string Closed(std::string_view kind, const int color, const bool closedEye) {
    // The mark goes between kind and colour even when the kind has an underscore of its own:
    // "stripe_v" with colour 2 and closed eyes gives "stripe_v_closed_2".
    return closedEye ? fmt::format("{}_closed_{}", kind, color) : fmt::format("{}_{}", kind, color);
}

fe::Sprite Named(std::string_view name) {
    return fe::Sprite::Named(name);
}

using scenes::Child;
using scenes::Renderer;

// An arrow's turn from pointing down to pointing along each Direction (down, up, left, right).
constexpr float kArrowTurns[] = {0, 180, 270, 90};

// The generator mask's trigger by gravity, in cells, in Direction order (down, up, left, right,
// none): half a cell on the side the pieces come from, so a piece shows itself as its lower edge
// crosses into the board; without gravity, the whole cell.
struct MaskShape {
    fe::Vector2 size;
    fe::Vector2 offset;
};
// Indexed by the Direction's numeric value in ItemMaskTemplate, so the rows must stay in the
// enum's order. The numbers are fractions of a cell and become units only there.
constexpr MaskShape kMaskShapes[kDirectionCount] = {
    {{1, 0.5f}, {0, 0.25f}},   // DOWN
    {{1, 0.5f}, {0, -0.25f}},  // UP
    {{0.5f, 1}, {0.25f, 0}},   // LEFT
    {{0.5f, 1}, {-0.25f, 0}},  // RIGHT
    {{1, 1}, {0, 0}},          // NONE
};

// Makes a clip with one linear curve. The curve is bound to the child called "Sprite", which
// AddPieceSprite makes under that same name; renaming one without the other would leave the clips
// with nothing to move. The piece's root, which carries the trigger collider, is not scaled by
// these clips.
std::shared_ptr<fe::AnimationClip> MakeClip(std::string name, const float seconds,
                                            std::vector<fe::Keyframe> keys, const fe::AnimProperty property) {
    auto clip = std::make_shared<fe::AnimationClip>(std::move(name), seconds);
    clip->SetCurve(property, std::move(keys), fe::CurveMode::Linear, "Sprite");
    return clip;
}

// Builds the piece's state machine: an "Idle" state without a clip, and one state per clip that is
// entered by its trigger and falls back to "Idle".
std::shared_ptr<const fe::AnimatorController> BuildItemController() {
    auto controller = std::make_shared<fe::AnimatorController>("Item");
    controller->AddState("Idle", nullptr);

    // Grows from nothing to 1.15 at 0.18 s, then settles at full size by 0.25 s.
    auto appear = MakeClip("appear", kAppearSeconds, {{0, 0}, {0.18f, 1.15f}, {kAppearSeconds, 1}},
                           fe::AnimProperty::Scale);
    // The event sits on the clip's last key, so it comes when the piece has reached its full size.
    // It is found by name, so the string has to match its receiver.
    appear->AddEvent(kAppearSeconds, "SetAppeared");
    // A squash on landing: height alone dips to 0.85 halfway through the 0.16 s and returns to 1,
    // while the width stays as it is.
    auto stop =
        MakeClip("stop", kStopSeconds, {{0, 1}, {0.08f, 0.85f}, {kStopSeconds, 1}}, fe::AnimProperty::ScaleY);
    // Two equal pulses, peaking at 0.15 s and 0.45 s. The clip starts and ends at 1, so it can be
    // played again without a jump in size.
    auto tip =
        MakeClip("tip", kTipSeconds, {{0, 1}, {0.15f, 1.2f}, {0.3f, 1}, {0.45f, 1.2f}, {kTipSeconds, 1}},
                 fe::AnimProperty::Scale);

    // Swells briefly to 1.15 and then shrinks to nothing, whereas disAppear below shrinks evenly
    // over twice the time and is at half size after 0.25 s.
    auto destroy = MakeClip("destroy", kDestroySeconds, {{0, 1}, {0.08f, 1.15f}, {kDestroySeconds, 0}},
                            fe::AnimProperty::Scale);
    auto disappear =
        MakeClip("disAppear", kDisappearSeconds, {{0, 1}, {kDisappearSeconds, 0}}, fe::AnimProperty::Scale);

    // Trigger names and state names are separate: the trigger is the constant that callers set,
    // the state takes the name of its clip.
    const std::pair<std::string_view, std::shared_ptr<fe::AnimationClip>> states[] = {
        {kAppearTrigger, appear},
        {kStopTrigger, stop},
        {kTipTrigger, tip},
        {kDestroyTrigger, destroy},
        {kDisappearTrigger, disappear}};
    for (const auto& [trigger, clip] : states) {
        const std::string state(clip->name);
        controller->AddState(state, clip);
        controller->AddParameter(std::string(trigger), fe::AnimatorParameterType::Trigger);
        // Leaving from any state lets a trigger cut into whichever clip is playing, so a piece can
        // be destroyed in the middle of its appearing or its tip.
        controller->AddTransition(std::string(fe::AnimatorController::kAnyState), state,
                                  {fe::AnimatorCondition::If(std::string(trigger))});
        // No condition, but an exit time of 1: the state goes back to "Idle" once its clip has
        // played through.
        controller->AddTransition(state, "Idle", {}, true, 1);
    }
    return controller;
}

// The piece's sprite child; the children only shows use are made when a show first asks for them.
void AddPieceSprite(fe::GameObject& go, Item& item, const ItemSprites& looks) {
    fe::Sprite plain;
    // With an empty table the renderer starts without a look instead of reading past the end.
    // Otherwise a new piece shows colour 0 until its real look is set.
    if (!looks.normal_origin_eye_open_items.empty()) plain = looks.normal_origin_eye_open_items[0];
    auto& sprite = Child(go, "Sprite").AddComponent<fe::SpriteRenderer>(std::move(plain));
    sprite.sortingLayerName = std::string(kItemSortingLayer);
    item.SprRenderer = sprite;
}

// Reached through kPieceShowChildren, not while the template builds a piece. The three renderers
// start without a sprite, so a show has to give each its look as well as switch it on.
void AddMergeEffects(Item& item) {
    // The fields and the names below are paired by index; keep both lists in the same order.
    fe::Ref<fe::SpriteRenderer>* flashes[] = {&item.merge_effect_01, &item.merge_effect_03,
                                              &item.merge_effect_04};
    const char*                  flashNames[] = {"merge_effect_01", "merge_effect_03", "merge_effect_04"};
    for (int i = 0; i < 3; ++i) {
        fe::SpriteRenderer& flash =
            Renderer(Child(item.gameObject(), flashNames[i]), {}, kItemSortingLayer, 1);
        // Here the renderer is off and its object stays active, unlike the bling children, whose
        // objects are inactive.
        flash.SetEnabled(false);
        *flashes[i] = flash;
    }
}

// Both the holder and each of its four children start inactive, so showing one effect takes two
// steps: activate the holder and activate that child.
void AddBlingEffects(Item& item) {
    fe::GameObject& bling = Child(item.gameObject(), "bling_effects");
    bling.SetActive(false);
    item.bling_effects = bling;
    fe::Ref<fe::GameObject>* kinds[] = {&item.bling_effect_stripped, &item.bling_effect_package,
                                        &item.bling_effect_marmalade, &item.bling_effect_bomb};
    const char* kindNames[] = {"bling_stripped", "bling_package", "bling_marmalade", "bling_bomb"};
    for (int i = 0; i < 4; ++i) {
        fe::GameObject& effect = Child(bling, kindNames[i]);
        // Order 2 puts the bling over the merge flashes, which use order 1 in the same layer.
        Renderer(effect, kBlingSprite, kItemSortingLayer, 2);
        effect.SetActive(false);
        *kinds[i] = effect;
    }
}

// The lightning anchors of the combination shows: the piece's centre and two sides.
void AddLightingPoints(Item& item) {
    // Local to the piece, so its scale applies: at 0.6 the side anchors lie 0.24 units from the
    // centre. Index 0 is the centre, 1 the left side, 2 the right.
    const fe::Vector3 anchors[] = {{0, 0, 0}, {-0.4f, 0, 0}, {0.4f, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        fe::GameObject& point = Child(item.gameObject(), fmt::format("lightingPoint_{}", i));
        point.transform().localPosition = anchors[i];
        item.lightingPoint[static_cast<std::size_t>(i)] = point;
    }
}

// Items keep a pointer to this table, which is why it is a constant at namespace scope: it
// outlives the pieces.
constexpr ItemShowChildren kPieceShowChildren{&AddMergeEffects, &AddBlingEffects, &AddLightingPoints};

}  // namespace

// ---- sprite names ----------------------------------------------------------------------------------

std::string PlainSpriteName(const int color, const bool closedEye) {
    return Closed("item", color, closedEye);
}
std::string PositiveSpriteName(const int color, const bool closedEye) {
    return Closed("item_positive", color, closedEye);
}
// The direction is part of the kind, so it comes before the closed-eye mark: colour 4, horizontal
// and open is "stripe_h_4".
std::string StripedSpriteName(const int color, const bool horizontal, const bool closedEye) {
    return Closed(horizontal ? "stripe_h" : "stripe_v", color, closedEye);
}
std::string PackageSpriteName(const int color, const bool closedEye) {
    return Closed("package", color, closedEye);
}
std::string MarmaladeSpriteName(const int color, const bool closedEye) {
    return Closed("marmalade", color, closedEye);
}
// Flash names carry no colour: "bomb" with "merge_total" gives "bomb_merge_total" for all bombs.
std::string MergeFlashSpriteName(const std::string_view kind, const std::string_view flash) {
    return fmt::format("{}_{}", kind, flash);
}

// Each call makes a new table. Callers that want pieces to share one pass the same pointer on to
// ItemTemplate.
std::shared_ptr<const ItemSprites> MakeItemSprites() {
    auto looks = std::make_shared<ItemSprites>();
    // One entry per colour goes into each of these lists on each turn, so index c means colour c
    // in all of them.
    for (int c = 0; c < kPieceColors; ++c) {
        looks->normal_origin_eye_open_items.push_back(Named(PlainSpriteName(c, false)));
        looks->normal_origin_eye_close_items.push_back(Named(PlainSpriteName(c, true)));
        looks->normal_positive_eye_open_items.push_back(Named(PositiveSpriteName(c, false)));
        looks->normal_positive_eye_close_items.push_back(Named(PositiveSpriteName(c, true)));
        // Horizontal comes first, then vertical, matching the fields ItemSpriteNames reads back.
        looks->stripedItems.push_back(
            {Named(StripedSpriteName(c, true, false)), Named(StripedSpriteName(c, false, false))});
        looks->stripedItems_closeEye.push_back(
            {Named(StripedSpriteName(c, true, true)), Named(StripedSpriteName(c, false, true))});
        looks->packageItems.push_back(Named(PackageSpriteName(c, false)));
        looks->packageItems_closeEye.push_back(Named(PackageSpriteName(c, true)));
        looks->marmaladeItems.push_back(Named(MarmaladeSpriteName(c, false)));
        looks->marmaladeItems_closeEye.push_back(Named(MarmaladeSpriteName(c, true)));
    }
    // From here on the looks do not depend on colour, so these lists are not indexed by it.
    looks->bombItems = {Named(kBombSprite)};
    looks->bombItems_closeEye = {Named(kBombClosedSprite)};
    looks->robotItems = {Named(kRobotSprite)};
    looks->oldItems = {Named(kOldSprite)};
    looks->influenzaItems = {Named(kInfluenzaSprite)};
    looks->ingredientItems = {Named(kIngredientSprites[0]), Named(kIngredientSprites[1])};

    // Fills the three flash looks of one kind. The output arguments share a type, so swapping two
    // would compile and show the wrong flash; keep the order positive, outside, total.
    const auto flashes = [](std::string_view kind, fe::Sprite& positive, fe::Sprite& outside,
                            fe::Sprite& total) {
        positive = Named(MergeFlashSpriteName(kind, "positive"));
        outside = Named(MergeFlashSpriteName(kind, "merge_outside"));
        total = Named(MergeFlashSpriteName(kind, "merge_total"));
    };
    flashes("stripe", looks->stripped_positive_spr, looks->stripped_merge_effect_outside,
            looks->stripped_merge_effect_total);
    flashes("package", looks->package_positive_spr, looks->package_merge_effect_outside,
            looks->package_merge_effect_total);
    flashes("marmalade", looks->marmalade_positive_spr, looks->marmalade_merge_effect_outside,
            looks->marmalade_merge_effect_total);
    flashes("bomb", looks->bomb_positive_spr, looks->bomb_merge_effect_outside,
            looks->bomb_merge_effect_total);
    return looks;
}

// Lists sprite names so they can be prepared ahead of play. With a table from MakeItemSprites, one
// valid colour gives 12 names (8 single looks and 4 striped), and the colourless looks add 7 and
// the flashes 12, 31 in all. A colour given twice is listed twice.
std::vector<std::string> ItemSpriteNames(const ItemSprites& looks, const std::vector<int>& colours) {
    std::vector<std::string> names;
    const auto               add = [&names](const fe::Sprite& s) { names.push_back(s.name); };
    const auto               addColour = [&](const std::vector<fe::Sprite>& byColour, int c) {
        // A colour outside the table is skipped silently, so a list may name more colours than
        // there is art for.
        if (c >= 0 && static_cast<std::size_t>(c) < byColour.size())
            add(byColour[static_cast<std::size_t>(c)]);
    };
    for (const int c : colours) {
        for (const auto* byColour :
             {&looks.normal_origin_eye_open_items, &looks.normal_origin_eye_close_items,
              &looks.normal_positive_eye_open_items, &looks.normal_positive_eye_close_items,
              &looks.packageItems, &looks.packageItems_closeEye, &looks.marmaladeItems,
              &looks.marmaladeItems_closeEye})
            addColour(*byColour, c);
        // Striped looks are pairs rather than single sprites, so they cannot go through addColour
        // and repeat its range check.
        for (const auto* striped : {&looks.stripedItems, &looks.stripedItems_closeEye})
            if (c >= 0 && static_cast<std::size_t>(c) < striped->size()) {
                add((*striped)[static_cast<std::size_t>(c)].horizontal);
                add((*striped)[static_cast<std::size_t>(c)].vertical);
            }
    }
    for (const auto* kinds : {&looks.bombItems, &looks.bombItems_closeEye, &looks.robotItems, &looks.oldItems,
                              &looks.influenzaItems, &looks.ingredientItems})
        for (const fe::Sprite& s : *kinds) add(s);
    for (const fe::Sprite* s : {&looks.stripped_positive_spr, &looks.stripped_merge_effect_outside,
                                &looks.stripped_merge_effect_total, &looks.package_positive_spr,
                                &looks.package_merge_effect_outside, &looks.package_merge_effect_total,
                                &looks.marmalade_positive_spr, &looks.marmalade_merge_effect_outside,
                                &looks.marmalade_merge_effect_total, &looks.bomb_positive_spr,
                                &looks.bomb_merge_effect_outside, &looks.bomb_merge_effect_total})
        add(*s);
    return names;
}

std::shared_ptr<const fe::AnimatorController> ItemAnimatorController() {
    // Built on the first call and then shared by all pieces; it is const because a change would
    // reach each of them.
    static const std::shared_ptr<const fe::AnimatorController> controller = BuildItemController();
    return controller;
}

// ---- templates -------------------------------------------------------------------------------------

fe::Template ItemTemplate(std::shared_ptr<const ItemSprites> looks) {
    // Done once when the template is made, so its pieces share one table. It also guarantees that
    // the dereference in the builder below is valid.
    if (!looks) looks = MakeItemSprites();
    // The capture holds a share of the table, keeping it alive as long as the template exists.
    return {"Item", [looks](fe::GameObject& go) {
                Item& item = go.AddComponent<Item>();
                item.sprites = looks;
                auto& animator = go.AddComponent<fe::Animator>();
                animator.SetController(ItemAnimatorController());
                item.anim = animator;
                auto& trigger = go.AddComponent<fe::BoxCollider2D>();
                trigger.isTrigger = true;
                trigger.size = {kPieceTriggerSize, kPieceTriggerSize};
                item._BoxCollider2D = trigger;
                // Hands over the builders without running them, so a piece that never takes part
                // in a show stays at one child object.
                item.showChildren = &kPieceShowChildren;
                AddPieceSprite(go, item, *looks);
            }};
}

fe::Template SquareTemplate() {
    return {"Square", [](fe::GameObject& go) {
                // The component must sit on the object itself: SquareWithCover runs this builder
                // first and then looks the Square up there to attach the grass cover.
                Square& square = go.AddComponent<Square>();
                Renderer(go, kSquareSprite, kSquareSortingLayer, kSquareOrder);
                auto& touch = go.AddComponent<fe::BoxCollider2D>();
                // The touch area equals the cell spacing, so neighbouring cells meet without a
                // gap.
                touch.size = {kSquareSize, kSquareSize};
                square._BoxCollider2D = touch;

                fe::GameObject& mask = Child(go, "square_mask");
                // Orders 20 to 22 in the item layer draw the mask, the focus and the arrows, in
                // that order, over the pieces and their effects.
                Renderer(mask, kSquareMaskSprite, kItemSortingLayer, 20);
                mask.SetActive(false);
                square.square_mask = mask;
                fe::GameObject& focus = Child(go, "square_focus");
                Renderer(focus, kSquareFocusSprite, kItemSortingLayer, 21);
                focus.SetActive(false);
                square.square_focus = focus;

                // The holder stays active and the arrows are hidden one by one, so a single
                // direction can be shown by activating its arrow.
                fe::GameObject& arrows = Child(go, "hint_arrows");
                square.hint_arrows = arrows;
                const char* names[] = {"arrow_down", "arrow_up", "arrow_left", "arrow_right"};
                for (int d = 0; d < 4; ++d) {
                    fe::GameObject& arrow = Child(arrows, names[d]);
                    Renderer(arrow, kHintArrowSprite, kItemSortingLayer, 22);
                    // Names and turns share the index d. For d = 2, "arrow_left" is turned by 270
                    // degrees, which swings a downward arrow to the left.
                    arrow.transform().localEulerAngles.z = kArrowTurns[d];
                    arrow.SetActive(false);
                }
                IdleLookFigures::AddTo(go, square);
            }};
}

// Direction is fixed when the template is made, so a board needs one template per Direction; they
// differ in the trigger's size and offset alone.
fe::Template ItemMaskTemplate(const Direction gravity) {
    return {"item_mask", [gravity](fe::GameObject& go) {
                go.tag = std::string(kItemMaskTag);
                auto& trigger = go.AddComponent<fe::BoxCollider2D>();
                trigger.isTrigger = true;
                // The value is used as an index without a check, so it must be a real Direction
                // below kDirectionCount.
                const MaskShape& shape = kMaskShapes[static_cast<std::size_t>(gravity)];
                // For DOWN this gives a trigger of 1.2 by 0.6 units, moved up by 0.3: it spans 0
                // to 0.6 above the cell's centre. A piece reaching 0.3 below its own centre first
                // touches it when that centre is 0.9 above the cell's, just as its lower edge
                // meets the cell's top.
                trigger.size = shape.size * kSquareSize;
                trigger.offset = shape.offset * kSquareSize;
            }};
}

// The path strings are lookup keys, so they must match what the loading code asks for. BuildBoard
// calls this before it builds the swap input, the hints and the display.
void RegisterResources() {
    fe::Resources::Register("Prefabs/arrow_ingredients", {"arrow_ingredients", [](fe::GameObject& go) {
                                                              Renderer(go, kArrowIngredientsSprite,
                                                                       kItemSortingLayer, 6);
                                                          }});
    fe::Resources::Register("Prefabs/5sec", {"5sec", [](fe::GameObject& go) {
                                                 Renderer(go, kTimeBonusSprite, kItemSortingLayer, 3);
                                             }});
}

}  // namespace game::GameSceneData
