// A square's obstacles and hits: the flags of each kind, the layer a hit breaks, the two phases of a
// hit (the logical one at once, the visible one now or when a show reaches the square), chains that
// flood, ice that frees its piece, thriving blocks, trucks on their roads, and whole-square hits.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// The eight flags of a kind; `keeps` marks the kinds whose flags stay as they were.
struct KindFlags {
    // When set, PropertySwitch and MatchSquarePropertySwitch return before reading the other eight
    // values, so those are mere fillers in kKeep.
    bool keeps;
    // The rows below are filled by position, so a flag added or moved here shifts the meaning of
    // each row. SetProperty takes the eight in the same order.
    bool destroyable, dropable, accessible, beside_can_destroy_me, solid, defend_puncture, protection,
        can_NOT_match_with_other;
};

// Also the answer of FlagsOf for a number outside the table, so an unknown kind leaves a square's
// flags untouched.
constexpr KindFlags kKeep{true, false, false, false, false, false, false, false, false};
// Destroyable and solid, but neither dropable nor accessible: no piece rests here and none is
// pulled through.
constexpr KindFlags kHole{false, true, false, false, false, true, false, false, false};
constexpr KindFlags kOpen{false, true, true, true, false, false, false, false, false};
// Accessible but not dropable, so the piece under it stays in place, and protection keeps a hit
// from reaching that piece while the cover stands.
constexpr KindFlags kWire{false, true, false, true, false, true, false, true, false};
// Not accessible, but beside_can_destroy_me is set: a match next to it breaks a layer.
constexpr KindFlags kSolid{false, true, false, false, true, true, false, false, false};
constexpr KindFlags kFixed{false, false, false, false, false, true, false, false, false};
// kWire plus beside_can_destroy_me, so this cover also breaks from a match next to it.
constexpr KindFlags kLiteWire{false, true, false, true, true, true, false, true, false};
// kLiteWire plus can_NOT_match_with_other, the flag by which DestroyTotalBlock knows that the
// piece must take temp_color.
constexpr KindFlags kIce{false, true, false, true, true, true, false, true, true};

// By SquareTypes number.
constexpr std::array<KindFlags, kSquareTypesCount> kKindFlags{
    kHole,      // NONE
    kOpen,      // EMPTY
    kOpen,      // BLOCK
    kWire,      // WIREBLOCK
    kSolid,     // SOLIDBLOCK
    kOpen,      // DOUBLEBLOCK
    kFixed,     // UNDESTROYABLE
    kSolid,     // THRIVING
    kKeep,      // DOUBLESOLIDBLOCK
    kSolid,     // EXCREMENTBLOCK
    kKeep,      // TRIPLESOLIDBLOCK
    kSolid,     // DOUBLEEXCREMENTBLOCK
    kSolid,     // TRIPLEEXCREMENTBLOCK
    kKeep,      // GRAVITYBLOCK
    kKeep,      // TIMEBLOCK
    kLiteWire,  // LITEWIREBLOCK
    kOpen,      // TRIPLEBLOCK
    kSolid,     // TRUCKBLOCK
    kKeep,      // TRUCK_TARGET_BLOCK
    kIce,       // ICE_BLOCK
    kIce,       // ICE_DOUBLEBLOCK
    kIce,       // ICE_TRIPLEBLOCK
    kSolid,     // BLUE_CHAIN_BLOCK
    kSolid,     // BLUE_DOUBLE_CHAIN_BLOCK
    kSolid,     // BLUE_TRIPLE_CHAIN_BLOCK
    kSolid,     // RED_CHAIN_BLOCK
    kSolid,     // RED_DOUBLE_CHAIN_BLOCK
    kSolid,     // RED_TRIPLE_CHAIN_BLOCK
};

// The kind's number is the index into kKindFlags, so the table must keep the order of SquareTypes.
const KindFlags& FlagsOf(const SquareTypes kind) {
    const int n = static_cast<int>(kind);
    return n >= 0 && n < kSquareTypesCount ? kKindFlags[static_cast<std::size_t>(n)] : kKeep;
}

// One hit turns `from` into `to`. Thicker kinds go down one row at a time: ICE_TRIPLEBLOCK to
// ICE_DOUBLEBLOCK to ICE_BLOCK, and the third hit gives EMPTY.
struct LayerStep {
    SquareTypes from, to;
};
// Every kind not listed loses its last layer and becomes EMPTY.
constexpr LayerStep kLayerSteps[] = {
    {SquareTypes::DOUBLEBLOCK, SquareTypes::BLOCK},
    {SquareTypes::DOUBLEEXCREMENTBLOCK, SquareTypes::EXCREMENTBLOCK},
    {SquareTypes::TRIPLEEXCREMENTBLOCK, SquareTypes::DOUBLEEXCREMENTBLOCK},
    {SquareTypes::ICE_DOUBLEBLOCK, SquareTypes::ICE_BLOCK},
    {SquareTypes::ICE_TRIPLEBLOCK, SquareTypes::ICE_DOUBLEBLOCK},
    {SquareTypes::BLUE_DOUBLE_CHAIN_BLOCK, SquareTypes::BLUE_CHAIN_BLOCK},
    {SquareTypes::BLUE_TRIPLE_CHAIN_BLOCK, SquareTypes::BLUE_DOUBLE_CHAIN_BLOCK},
    {SquareTypes::RED_DOUBLE_CHAIN_BLOCK, SquareTypes::RED_CHAIN_BLOCK},
    {SquareTypes::RED_TRIPLE_CHAIN_BLOCK, SquareTypes::RED_DOUBLE_CHAIN_BLOCK},
};

// The kinds under which a visible hit does not turn the square to grass.
constexpr SquareTypes kGrassStoppers[] = {
    SquareTypes::SOLIDBLOCK,       SquareTypes::DOUBLEBLOCK, SquareTypes::THRIVING,
    SquareTypes::EXCREMENTBLOCK,   SquareTypes::TRIPLEBLOCK, SquareTypes::TRUCKBLOCK,
    SquareTypes::BLUE_CHAIN_BLOCK,
};

// Kinds a whole-square visible phase must not turn into a plain square unless their logical phase
// did: a hole would become a cell, a truck or its target would be lost from the road.
constexpr SquareTypes kKeptUnderTotalHit[] = {SquareTypes::NONE, SquareTypes::TRUCKBLOCK,
                                              SquareTypes::TRUCK_TARGET_BLOCK};

const char* NameOf(const ParticleType type) {
    return type == ParticleType::CRASH_EFFECT ? "CRASH_EFFECT" : "NONE";
}

const char* TrueFalse(const bool value) {
    return value ? "True" : "False";
}

template <std::size_t N>
bool OneOf(const SquareTypes kind, const SquareTypes (&kinds)[N]) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// Null when the layer has no sprite renderer, so callers test the result before use.
fe::SpriteRenderer* RendererOf(fe::GameObject& layer) {
    return layer.GetComponent<fe::SpriteRenderer>();
}

// A broken layer plays its break animation: its animator is off while the layer stands.
void PlayBreak(fe::GameObject& layer) {
    if (fe::Animator* animator = layer.GetComponent<fe::Animator>()) animator->SetEnabled(true);
}

void SetSortingOrder(fe::GameObject& layer, const int order) {
    if (fe::SpriteRenderer* spr = RendererOf(layer)) spr->sortingOrder = order;
}

// Broken layers are raised to 10; one flung by a PACKAGE is then set to 7.
constexpr int   kBrokenLayerOrder = 10;
constexpr int   kFlungLayerOrder = 7;
constexpr float kFlungGravityScale = 7;
// Wait before a chain square breaks and wakes its neighbours. The first square breaks after 0.1 s,
// the one beside it at about 0.2 s, the next at about 0.3 s.
constexpr float kChainWaveDelay = 0.1f;
// The move (0.8 s) and the shrink (0.95 s) must both end before the layer is destroyed at 1.0 s,
// or the flight would be cut short.
constexpr float kTotalFlySeconds = 0.8f;
constexpr float kTotalShrinkSeconds = 0.95f;
constexpr float kTotalLayerLifetime = 1.0f;

}  // namespace

// ---- kinds and flags -----------------------------------------------------------------------------

bool Square::IsBlueChain(const SquareTypes kind) {
    // Thickness does not matter here: both chain floods use this test, so a triple chain beside a
    // single one of its colour goes in the same wave.
    return kind == SquareTypes::BLUE_CHAIN_BLOCK || kind == SquareTypes::BLUE_DOUBLE_CHAIN_BLOCK ||
           kind == SquareTypes::BLUE_TRIPLE_CHAIN_BLOCK;
}

bool Square::IsRedChain(const SquareTypes kind) {
    return kind == SquareTypes::RED_CHAIN_BLOCK || kind == SquareTypes::RED_DOUBLE_CHAIN_BLOCK ||
           kind == SquareTypes::RED_TRIPLE_CHAIN_BLOCK;
}

SquareTypes Square::KindAfterOneLayer(const SquareTypes kind) {
    for (const LayerStep& step : kLayerSteps)
        if (step.from == kind) return step.to;
    return SquareTypes::EMPTY;
}

void Square::SetProperty(const bool destroyable_val, const bool dropable_val, const bool accessible_val,
                         const bool beside_val, const bool solid_val, const bool defend_puncture_val,
                         const bool protection_val, const bool can_NOT_match_val) {
    destroyable = destroyable_val;
    dropable = dropable_val;
    accessible = accessible_val;
    beside_can_destroy_me = beside_val;
    solid = solid_val;
    defend_puncture = defend_puncture_val;
    protection = protection_val;
    can_NOT_match_with_other = can_NOT_match_val;
}

// The same eight flags for match_type, the kind still on show, while SetProperty's set follows the
// logical kind in `type`.
void Square::SetMatchSquareProperty(const bool destroyable_val, const bool dropable_val,
                                    const bool accessible_val, const bool beside_val, const bool solid_val,
                                    const bool defend_puncture_val, const bool protection_val,
                                    const bool can_NOT_match_val) {
    match_destroyable = destroyable_val;
    match_dropable = dropable_val;
    match_accessible = accessible_val;
    match_beside_can_destroy_me = beside_val;
    match_solid = solid_val;
    match_defend_puncture = defend_puncture_val;
    match_protection = protection_val;
    match_can_NOT_match_with_other = can_NOT_match_val;
}

void Square::PropertySwitch() {
    const KindFlags& f = FlagsOf(type);
    if (f.keeps) return;
    SetProperty(f.destroyable, f.dropable, f.accessible, f.beside_can_destroy_me, f.solid, f.defend_puncture,
                f.protection, f.can_NOT_match_with_other);
}

void Square::MatchSquarePropertySwitch() {
    const KindFlags& f = FlagsOf(match_type);
    if (f.keeps) return;
    SetMatchSquareProperty(f.destroyable, f.dropable, f.accessible, f.beside_can_destroy_me, f.solid,
                           f.defend_puncture, f.protection, f.can_NOT_match_with_other);
}

// Moves the logical kind one layer on and leaves the `block` list alone. The old kind must be
// saved in match_type first, because the visible phase reads it to choose goal, sound and effect.
// For ICE_DOUBLEBLOCK, match_type stays ICE_DOUBLEBLOCK while type becomes ICE_BLOCK.
void Square::SwitchBlockType() {
    match_type = type;
    type = KindAfterOneLayer(type);
    PropertySwitch();
    MatchSquarePropertySwitch();
}

// Opens the square to new hits: until `destroying` is cleared DestroyBlock returns at once, and
// match_destroying does the same for DestroyMatchBlock. The two chain guards are not reset here
// but in WholeSquareVisible.
void Square::SetDestroyable() {
    destroying = false;
    match_destroying = false;
    total_destroying = false;
    marmalade_delete = false;
    will_be_destroyed_by_marmalade = false;
}

fe::Vector2 Square::setRandomForce(const float x_min, const float x_max, const float y_min, const float y_max,
                                   const float x_powerUp) {
    // Draws from the presentation stream rather than the shared fe::Random::Range that piece
    // generation uses, so the look of a flying layer takes no draws from that one.
    fe::RandomStream& random = fe::Random::Presentation();
    float             x = random.Range(x_min, x_max);
    // Pushes x away from zero so that a layer never flies almost straight up. With a range of -100
    // to 100 and a power-up of 120, a draw of 30 gives 150 and a draw of -30 gives -150.
    x += x >= 0 ? x_powerUp : -x_powerUp;
    return {x, random.Range(y_min, y_max)};
}

// ---- logical phase -------------------------------------------------------------------------------

void Square::DestroyBlock(bool waitfordestroy, const bool destroyRoundBlock) {
    // MATCH_SQUARE means that an earlier hit has changed the kind and its layer still waits for
    // the visible phase. A second logical hit now would put `type` and the layers on show out of
    // step.
    if (destroying || squareTagCondition == SquareTagCondition::MATCH_SQUARE || !destroyable) return;
    destroying = true;
    LevelManager* const level = LevelManager::THIS().get();
    // With animations skipped no show will arrive later to finish the hit, so the visible phase
    // runs within this call.
    if (level && level->skip_all_puzzle_animation) waitfordestroy = false;
    const std::string where = PlaceOf(*this);
    if (DebugSettings::Current().immediately_DestroyBlock)
        fe::Log::Write(
            fmt::format("{} : DestroyBlock() => waitfordestroy : {} , destroyRoundBlock : {} , "
                        "block.Count : {}",
                        where, TrueFalse(waitfordestroy), TrueFalse(destroyRoundBlock), block.size()));

    // A match reaches the obstacles beside it, unless it happened under a protecting cover.
    if (destroyRoundBlock && !protection)
        for (Square* side : GetAllNeghbors()) {
            if (!side->beside_can_destroy_me) continue;
            if (DebugSettings::Current().immediately_DestroyBlock)
                fe::Log::Write(fmt::format("{} : DestroyBlock() => I destroy_beside => ({},{})", where,
                                           side->row, side->col));
            // The false keeps the hit from spreading further: a neighbour breaks its own layer but
            // does not hit its own neighbours.
            side->DestroyBlock(waitfordestroy, false);
        }

    // The piece takes temp_color when the last layer of ice goes; under double or triple ice it
    // keeps its present colour. This has to come before HitLayers, which changes `type`.
    if (type == SquareTypes::ICE_BLOCK && item) item->COLOR = temp_color;
    if (type == SquareTypes::BLUE_CHAIN_BLOCK || type == SquareTypes::RED_CHAIN_BLOCK) {
        if (DebugSettings::Current().immediately_DestroyBlock)
            fe::Log::Write(fmt::format("{} : DestroyBlock() => DestroyChainBlock()", where));
        // The flood changes kind, flags and tag itself, so the piece and layer steps below are
        // skipped. Double and triple chains do not come here; they lose one layer through
        // HitLayers.
        DestroyChainBlock();
        return;
    }

    Item* const piece = item.get();
    // `protection` must be read before HitLayers derives new flags. A hit on a WIREBLOCK breaks
    // the wire and spares the piece; the square is then EMPTY without protection, and the next hit
    // reaches the piece.
    if (!protection && piece && !piece->destroying &&
        (piece->itemTag == ItemTagCondition::ITEM || piece->itemTag == ItemTagCondition::MERGE_ITEM)) {
        if (piece->currentType == ItemsTypes::INFLUENZA && level) level->influenzaItemDestroyed = true;
        piece->DestroyItem(waitfordestroy, true);
    }

    // Without a layer or truck the hit ends here, since DestroyItem has already dealt with the
    // piece.
    if (!HitLayers(where)) return;
    if (!waitfordestroy) DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::CRASH_EFFECT);
}

// The layer steps of a logical hit; false when the square has no layer and no truck to hit.
bool Square::HitLayers(const std::string& where) {
    if (block.empty() && !truck_Obj) return false;
    LevelManager* const level = LevelManager::THIS().get();
    // The kind is tested before SwitchBlockType, which would already have turned THRIVING into
    // EMPTY.
    if (type == SquareTypes::THRIVING && level) {
        level->PopupScore(level->scoreForThrivingBlock, transform().position(), 0);
        level->thrivingBlockDestroyed = true;
    }
    if (type == SquareTypes::TRUCKBLOCK) {
        TruckHit();
    } else {
        if (DebugSettings::Current().immediately_DestroyBlock)
            fe::Log::Write(fmt::format("{} : DestroyBlock() => SwitchBlockType()", where));
        SwitchBlockType();
        // Leaves the broken layer for DestroyMatchBlock, which acts on ordinary layers just when
        // it finds this tag and then sets it back to SQUARE.
        squareTagCondition = SquareTagCondition::MATCH_SQUARE;
    }
    // True even when TruckHit did not move the truck. The tag is then unchanged, and
    // DestroyMatchBlock stops before the layers.
    return true;
}

// Unlike DestroyBlock, it marks the square as destroying even when it is not destroyable, hits the
// neighbours even under protection, and never starts the visible phase itself.
void Square::DestroyBlock_OLD_Des(const bool destroyItem, const bool destroyRoundBlock) {
    if (destroying || squareTagCondition == SquareTagCondition::MATCH_SQUARE) return;
    destroying = true;
    if (!destroyable) return;
    if (type == SquareTypes::ICE_BLOCK && item) item->COLOR = temp_color;
    if (destroyRoundBlock)
        for (Square* side : GetAllNeghbors())
            if (side->beside_can_destroy_me) side->DestroyBlock(true, false);
    if (type == SquareTypes::BLUE_CHAIN_BLOCK || type == SquareTypes::RED_CHAIN_BLOCK) {
        DestroyChainBlock();
        return;
    }
    if (Item* const piece = item.get(); piece && !piece->destroying) {
        const ItemsTypes kind = piece->currentType;
        // These two kinds are destroyed without waiting, whatever destroyItem and protection say.
        // Other pieces need destroyItem, no protection and the ITEM tag, and they wait for the
        // visible phase.
        if (kind == ItemsTypes::ROBOT || kind == ItemsTypes::INFLUENZA) {
            LevelManager* const level = LevelManager::THIS().get();
            if (kind == ItemsTypes::INFLUENZA && level) level->influenzaItemDestroyed = true;
            piece->DestroyItem(false, true);
        } else if (destroyItem && !protection && piece->itemTag == ItemTagCondition::ITEM) {
            piece->DestroyItem(true, true);
        }
    }
    HitLayers(PlaceOf(*this));
}

// The truck moves one road square per settle of the board; onto its target it lowers the goal.
void Square::TruckHit() {
    LevelManager* const level = LevelManager::THIS().get();
    // truckBlockDestroyed is the permit for one move. The first truck hit spends it, so further
    // hits move nothing until it is set again.
    if (!level || !level->truckBlockDestroyed || level->GameStatus == GameState::PreWinAnimations) return;
    level->truckBlockDestroyed = false;
    Square* const next = truck_next_square.get();
    if (!next) return;
    // Empties this square and tags it, so that the visible phase finds a truck figure on a square
    // that is no longer TRUCKBLOCK and carries it to the next one.
    const auto leave = [this] {
        type = match_type = SquareTypes::EMPTY;
        SwitchBlockType();
        squareTagCondition = SquareTagCondition::MATCH_SQUARE;
    };
    // The target has to be recognised before next->type is overwritten below, or the goal would
    // never go down.
    if (next->type == SquareTypes::TRUCK_TARGET_BLOCK) {
        level->TargetBlocks(level->TargetBlocks() - 1);
        leave();
    }
    // The next square is a truck square in logic from here on, while its layers and the figure
    // stay as shown until DestroyTruckMatchBlock.
    next->type = SquareTypes::TRUCKBLOCK;
    next->match_type = SquareTypes::EMPTY;
    next->PropertySwitch();
    // A truck square is neither accessible nor dropable, so a piece in the way is destroyed at
    // once and its slot emptied.
    if (Item* const run_over = next->item.get()) {
        run_over->DestroyItem(false, true);
        next->item.reset();
    }
    leave();
}

// Floods through touching chains of one colour and empties them whatever their thickness: a single
// red chain takes a red triple beside it along, while a blue neighbour stays.
void Square::DestroyChainBlock() {
    const std::vector<Square*> sides = GetAllNeghbors();
    if (chain_destroying) return;
    // Set before the recursion, so that a ring of chains does not send the flood round without
    // end.
    chain_destroying = true;
    destroying = true;
    const bool blue = IsBlueChain(type);
    const bool red = IsRedChain(type);
    for (Square* side : sides) {
        const bool sameColour = (blue && IsBlueChain(side->type)) || (red && IsRedChain(side->type));
        // Neighbours are visited while this square still has its chain kind; `type` is cleared
        // after the loop.
        if (sameColour && !side->chain_destroying) side->DestroyChainBlock();
    }
    // The old kind stays in match_type because the visible wave finds its way by it once `type` is
    // EMPTY everywhere in the flood.
    match_type = type;
    type = SquareTypes::EMPTY;
    PropertySwitch();
    squareTagCondition = SquareTagCondition::MATCH_SQUARE;
}

void Square::DestroyTotalBlock() {
    // Tests its own guard and not `destroying`, so a square already hit by DestroyBlock can still
    // be cleared as a whole.
    if (total_destroying) return;
    total_destroying = true;
    destroying = true;
    if (!destroyable) return;
    // Runs before PropertySwitch, which clears this flag. All layers go at once, so the piece
    // takes temp_color at any thickness of ice, not just at the last layer.
    if (can_NOT_match_with_other && item) item->COLOR = temp_color;

    // The piece is asked to wait for the visible phase. One without the ITEM tag is left alone,
    // MERGE_ITEM included, which DestroyBlock would have destroyed.
    const auto clearPiece = [this] {
        Item* const piece = item.get();
        if (piece && !piece->destroying && piece->itemTag == ItemTagCondition::ITEM)
            piece->DestroyItem(true, true);
    };
    // With no layers the kind and the tag stay as they are; just the piece goes.
    if (block.empty()) {
        clearPiece();
        return;
    }
    if (type == SquareTypes::NONE || type == SquareTypes::TRUCKBLOCK) return;
    LevelManager* const level = LevelManager::THIS().get();
    if (type == SquareTypes::THRIVING) {
        if (level) {
            level->PopupScore(level->scoreForThrivingBlock, transform().position(), 0);
            level->thrivingBlockDestroyed = true;
        }
    } else {
        clearPiece();
    }
    match_type = type;
    // Straight to EMPTY, not one layer down: an ICE_TRIPLEBLOCK loses all three layers here, where
    // SwitchBlockType would leave ICE_DOUBLEBLOCK.
    type = SquareTypes::EMPTY;
    PropertySwitch();
    squareTagCondition = SquareTagCondition::MATCH_SQUARE;
}

// ---- visible phase -------------------------------------------------------------------------------

// A visible hit turns the square to grass when a grassy neighbour's clearing marked it.
void Square::TurnToGrass(const bool wholeSquare) {
    // Reads match_type, the kind the hit broke, so callers run it before they bring match_type up
    // to date. A stopper withdraws the mark: breaking a DOUBLEBLOCK leaves no grass, and the
    // square must be marked again before a later hit can turn it.
    if (!grass_destroyable) return;
    const bool stopped = OneOf(match_type, kGrassStoppers) || type == SquareTypes::UNDESTROYABLE ||
                         (wholeSquare && match_type == SquareTypes::RED_CHAIN_BLOCK);
    if (stopped) {
        grass_destroyable = false;
    } else {
        grass_destroyable = type != SquareTypes::NONE;
        if (!IsNone() && grassSquare) {
            grassSquare->DestroyedGrass();
            return;
        }
    }
    if (wholeSquare) fe::Log::Write(fmt::format("({},{}):grass_destroyable -> false", col, row));
}

void Square::RemoveTopLayerShowingNext() {
    // Needs at least two layers, because back() is read again after the pop. The top layer
    // vanishes without a break animation.
    if (fe::GameObject* top = block.back().get()) fe::Destroy(*top);
    block.pop_back();
    if (fe::GameObject* below = block.back().get()) below->SetActive(true);
}

// Needs a non-empty `block`. The layer leaves the list at once, so the square counts as bare while
// the object lives on for kBrokenLayerLifetime to show its break.
void Square::BreakLastLayer(const ItemsTypes destroy_from_itemType, fe::Vector2 push) {
    fe::GameObject* const layer = block.back().get();
    block.pop_back();
    if (!layer) return;
    fe::Destroy(*layer, kBrokenLayerLifetime);
    SetSortingOrder(*layer, kBrokenLayerOrder);
    switch (destroy_from_itemType) {
        case ItemsTypes::PACKAGE: {
            auto& body = layer->AddComponent<fe::Rigidbody2D>();
            // A zero push means that the caller has no direction to give. The random one throws
            // the layer up with 750 to 1000 and sideways with 120 to 220, left or right.
            if (push.x == 0 && push.y == 0) push = setRandomForce(-100, 100, 750, 1000, 120);
            body.AddForce(push);
            body.gravityScale = kFlungGravityScale;
            SetSortingOrder(*layer, kFlungLayerOrder);
            break;
        }
        case ItemsTypes::MARMALADE:
            // Hidden at once, with no break animation, though the object still lives out its time.
            if (fe::SpriteRenderer* spr = RendererOf(*layer)) spr->SetEnabled(false);
            break;
        default:
            PlayBreak(*layer);
            break;
    }
}

// Finishes on screen what a logical hit decided: first grass, then the waiting piece, then one
// layer. For double ice with match_type ICE_DOUBLEBLOCK and type ICE_BLOCK, the top layer goes,
// the second is shown, and match_type becomes ICE_BLOCK.
void Square::DestroyMatchBlock(const ItemsTypes destroy_from_itemType, const fe::Vector2 push,
                               const ParticleType particleType) {
    if (match_destroying) return;
    LevelManager* const level = LevelManager::THIS().get();
    if (level) level->square_destroy_anyway = 0;
    if (DebugSettings::Current().immediately_DestroyMatchBlock)
        fe::Log::Write(fmt::format(
            "({},{}) : DestroyMatchBlock() => destroy_from_itemType : {} , v2 : ({:.1f}, "
            "{:.1f}) , ParticleType : {}",
            row, col, ItemsTypesName(destroy_from_itemType), push.x, push.y, NameOf(particleType)));

    TurnToGrass(false);
    const bool skip = level && level->skip_all_puzzle_animation;
    // Normally a piece must carry MATCH_ITEM, the sign that its own logical phase is done; with
    // animations skipped the tag is not asked for.
    if (Item* const waiting = matched_item.get();
        waiting && (waiting->itemTag == ItemTagCondition::MATCH_ITEM || skip))
        waiting->DestroyMatchItem(destroy_from_itemType, push, particleType);

    const bool oneLayerChain =
        match_type == SquareTypes::BLUE_CHAIN_BLOCK || match_type == SquareTypes::RED_CHAIN_BLOCK;
    // Both chain cases stand before the MATCH_SQUARE test and return early, so they do not reach
    // the goal check below.
    if (IsChain(match_type) && !oneLayerChain) {
        match_destroying = true;
        if (block.size() >= 2)
            RemoveTopLayerShowingNext();
        else
            fe::Log::Write(
                fmt::format("(ERROR) ({},{}) : DestroyChianBlock刪除行為時脈不統一，請檢查!", row, col));
        squareTagCondition = SquareTagCondition::SQUARE;
        return;
    }
    if (oneLayerChain) {
        match_destroying = true;
        // The last chain layer does not break here but in a delayed wave, which also resets the
        // tag when it ends.
        Delay_DestroyMatchChainBlock(kChainWaveDelay);
        return;
    }

    // Nothing was broken on this square, so the hit was for the piece alone. match_destroying
    // stays unset, and a later layer break can still be shown.
    if (squareTagCondition != SquareTagCondition::MATCH_SQUARE) return;
    match_destroying = true;
    // Must see match_type before it changes, since the goal counts the kind that was broken.
    if (level) level->CheckDestroySquareForTarget(*this, match_type, false);
    if (block.size() == 1) {
        BreakLastLayer(destroy_from_itemType, push);
    } else if (block.size() >= 2) {
        // A layer remains underneath, so it is shown instead of playing a break.
        RemoveTopLayerShowingNext();
    } else {
        match_type = SquareTypes::EMPTY;
        DestroyTruckMatchBlock();
    }
    // Sound is chosen by the broken kind, so it comes before match_type takes the new one.
    if (SoundBase* sound = SoundBase::Instance().get()) {
        if (match_type == SquareTypes::ICE_DOUBLEBLOCK || match_type == SquareTypes::ICE_TRIPLEBLOCK)
            sound->PlaySound(sound->destroy_ice_block_02);
        else if (match_type == SquareTypes::ICE_BLOCK)
            sound->PlaySound(sound->destroy_ice_block_01);
    }
    // Visible and logical kind agree again, and with the tag back to SQUARE the next logical hit
    // is let in once SetDestroyable has run.
    match_type = type;
    squareTagCondition = SquareTagCondition::SQUARE;
}

void Square::Delay_DestroyMatchChainBlock(const float delay_time) {
    StartCoroutine(DestroyMatchChainBlockRoutine(delay_time));
}

fe::Routine Square::DestroyMatchChainBlockRoutine(const float delay_time) {
    // A square can be reached by the wave from several sides. The guard is set before the wait, so
    // a second start ends here and does not spread the wave twice.
    if (chain_match_destroying) {
        fe::Log::Write(fmt::format("({},{}) DestroyMatchChainBlock has been returned.", row, col));
        co_return;
    }
    chain_match_destroying = true;
    co_await fe::WaitForSeconds(delay_time);

    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
    // Read after the wait: if the square stopped being a chain meanwhile, no layers are broken and
    // no neighbour is woken.
    const bool red = IsRedChain(match_type);
    const bool blue = IsBlueChain(match_type);
    if (red || blue) {
        DestroyAllBlocks();
        for (Square* side : GetAllNeghbors()) {
            // Compares match_type, because the logical flood has already set `type` to EMPTY on
            // these neighbours.
            const bool sameColour = red ? IsRedChain(side->match_type) : IsBlueChain(side->match_type);
            if (sameColour && !side->chain_match_destroying) side->Delay_DestroyMatchChainBlock(delay_time);
        }
    }
    type = match_type = SquareTypes::EMPTY;
    squareTagCondition = SquareTagCondition::SQUARE;
}

// Unlike BreakLastLayer it takes all layers, and each one still there plays its break animation.
void Square::DestroyAllBlocks() {
    while (!block.empty()) {
        fe::GameObject* const layer = block.back().get();
        block.pop_back();
        if (!layer) continue;
        fe::Destroy(*layer, kBrokenLayerLifetime);
        SetSortingOrder(*layer, kBrokenLayerOrder);
        PlayBreak(*layer);
    }
}

void Square::DestroyTruckMatchBlock() {
    Square* const next = truck_next_square.get();
    // Only a truck figure moves; a road square without one leaves its neighbour's layers alone.
    if (!next || !truck_Obj) return;
    // Clears what the next square shows, such as the target's own layers, before the figure
    // arrives. Each round takes one layer; the limit bounds the loop.
    for (int round = 0; !next->block.empty(); ++round) {
        if (round == kLayerLoopLimit) {
            fe::Log::Write("infinity_loop_defender trigger");
            break;
        }
        if (fe::GameObject* layer = next->block.back().get()) fe::Destroy(*layer);
        next->block.pop_back();
    }
    fe::Transform& figure = truck_Obj->transform();
    // The local position is set after the new parent, so zero means the centre of the next square.
    figure.SetParent(&next->transform(), false);
    figure.localPosition = fe::Vector3::zero();
    // Handed over before this square lets go, so that one square of the road holds the figure
    // afterwards.
    next->truck_Obj = truck_Obj;
    truck_Obj.reset();
}

// ---- whole-square visible phase ------------------------------------------------------------------

void Square::FlyLayersTo(const fe::Vector3 target_v3) {
    if (block.empty()) {
        // The figure follows a truck that its logical phase moved on.
        if (truck_Obj && type != SquareTypes::TRUCKBLOCK) DestroyTruckMatchBlock();
        return;
    }
    // Just the top layer flies to the target. Those beneath it are destroyed at once, unseen, in
    // the loop below.
    fe::GameObject* const top = block.back().get();
    block.pop_back();
    if (top) {
        fe::Destroy(*top, kTotalLayerLifetime);
        fe::DOMove(top->transform(), target_v3, kTotalFlySeconds);
        fe::DOScale(top->transform(), 0.0f, kTotalShrinkSeconds);
        // Raised when it was the only layer; with others beneath, it keeps its own order.
        if (block.empty()) SetSortingOrder(*top, kBrokenLayerOrder);
    }
    for (int round = 0; !block.empty(); ++round) {
        if (round == kLayerLoopLimit) {
            fe::Log::Write("infinity_loop_defender trigger");
            break;
        }
        if (fe::GameObject* layer = block.back().get()) fe::Destroy(*layer);
        block.pop_back();
    }
}

void Square::DestroyTotalMatchBlock(const fe::Vector3 target_v3) {
    WholeSquareVisible(target_v3, false);
}

void Square::DestroyTotalMatchBlockAnyWay(const fe::Vector3 target_v3) {
    WholeSquareVisible(target_v3, true);
}

// The whole-square visible phase; forced by the falling cycle, it finishes a waiting piece at once
// and derives the flags anew.
void Square::WholeSquareVisible(const fe::Vector3 target_v3, const bool forced) {
    if (type == SquareTypes::UNDESTROYABLE) return;
    // Taken now because the tag is reset further down, before the kind is decided.
    const bool emptiedByHit = squareTagCondition == SquareTagCondition::MATCH_SQUARE;
    TurnToGrass(true);
    if (Item* const waiting = matched_item.get();
        waiting && waiting->itemTag == ItemTagCondition::MATCH_ITEM) {
        if (forced) {
            waiting->DestroyMatchItem(ItemsTypes::NONE, {0, 0}, ParticleType::CRASH_EFFECT);
        } else {
            // Piece and layer use the same times, so they arrive together. The piece is moved and
            // shrunk here, not destroyed.
            fe::DOMove(waiting->transform(), target_v3, kTotalFlySeconds);
            fe::DOScale(waiting->transform(), 0.0f, kTotalShrinkSeconds);
        }
    }
    if (LevelManager* level = LevelManager::THIS().get())
        level->CheckDestroySquareForTarget(*this, match_type, true);
    FlyLayersTo(target_v3);
    squareTagCondition = SquareTagCondition::SQUARE;
    // A truck that was not hit as a whole keeps its kind and stays on the road. If the logical
    // phase did empty the square, the tag was MATCH_SQUARE and it becomes EMPTY in any case.
    if (emptiedByHit || !OneOf(type, kKeptUnderTotalHit)) type = match_type = SquareTypes::EMPTY;
    // Lets both chain floods pass this square again if it ever carries a chain later.
    chain_destroying = false;
    chain_match_destroying = false;
    if (!forced) return;
    // Must follow the change of kind above, as both calls derive the flags from `type` and
    // match_type.
    PropertySwitch();
    MatchSquarePropertySwitch();
}

// Accepts null, so a neighbour missing at the board's edge can be passed straight in. A square
// without a pending hit is left alone.
void Square::checkMatchSquareAndDestroyMatchBlock(Square* square_val) {
    if (square_val && square_val->squareTagCondition == SquareTagCondition::MATCH_SQUARE)
        square_val->DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::NONE);
}

// The visible counterpart of a hit that also reached the squares beside it: finishes this square
// first, then whichever of its four neighbours still wait.
void Square::checkMatchSquareAndDestroyMatchBlocks() {
    checkMatchSquareAndDestroyMatchBlock(this);
    checkMatchSquareAndDestroyMatchBlock(GetNeighborLeft(false));
    checkMatchSquareAndDestroyMatchBlock(GetNeighborRight(false));
    checkMatchSquareAndDestroyMatchBlock(GetNeighborTop(false));
    checkMatchSquareAndDestroyMatchBlock(GetNeighborBottom(false));
}

}  // namespace game
