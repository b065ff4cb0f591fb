// How a piece leaves the board: its destroy look, the finish of a piece that waited for its
// square's visible phase (fling, or the shake under colour-bomb stars, then its own show and its
// goal count), the physical fall, the squares it clears around it, the smooth, quick and hidden
// removals, an ingredient's flight to its goal counter and the extra-time pickup.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/SoundBase.h"
#include "powerups/BombManager.h"

namespace game {
namespace {

// Highest colour index the destroy look accepts. A larger COLOR is logged and brought down to 5
// before the sprite is chosen.
constexpr int   kLastPieceColour = 5;
constexpr float kFlungGravityScale = 7;
constexpr int   kFlungSortingOrder = 7;
constexpr float kFlungLifetime = 20.0f;
constexpr float kEffectLifetime = 4.0f;
constexpr float kShakeStep = 0.3f;  // four steps of the shake under colour-bomb stars
// With kShakeStep this gives 4 x 0.3 = 1.2 seconds of shaking before a starred piece finishes.
constexpr int   kShakeSteps = 4;
constexpr float kShakeScale = 0.75f;
constexpr float kRestScale = 0.6f;
constexpr float kFallAwaySeconds = 3.0f;
constexpr float kFinishLookSeconds = 1.2f;
constexpr float kDirectRemoval = 0.1f;
constexpr float kSmoothRemoval = 1.0f;
// The two ingredient times are used twice, by the tweens in IngredientDestroy and by the waits in
// IngredientFlight, so one change moves both and they stay in step.
constexpr float kIngredientToExit = 1.0f;
constexpr float kIngredientToCounter = 0.8f;
constexpr float kIngredientExitShift = 0.3f;
constexpr int   kTimePickupSeconds = 5;

// A random push: 750 to 1000 up, at least 120 to one side.
constexpr float kPushXMin = -100, kPushXMax = 100, kPushYMin = 750, kPushYMax = 1000, kPushXUp = 120;

// Bounds-checked lookup that returns a pointer into the list, valid only while the list is not
// resized. With six entries, index 5 gives the last one, while -1 and 6 both give null.
template <class T>
const T* At(const std::vector<T>& list, const int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

// Without a level manager this is false, so looks and waits then run at full length.
bool Skipping() {
    const LevelManager* level = LevelManager::THIS().get();
    return level && level->skip_all_puzzle_animation;
}

// Puts the level's square_destroy_anyway back to zero. The finish calls it at its start and around
// each shake step, so a long finish keeps renewing it.
void ResetWatchdog() {
    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
}

std::string PlaceOfPiece(const Item& piece) {
    return piece.square ? PlaceOf(*piece.square) : std::string("(-1,-1)");
}

// The step along a square's gravity: where an ingredient leaves the board.
fe::Vector3 AlongGravity(const Direction gravity, const float d) {
    switch (gravity) {
        case Direction::DOWN:
            return {0, -d, 0};
        case Direction::UP:
            return {0, d, 0};
        case Direction::LEFT:
            return {-d, 0, 0};
        case Direction::RIGHT:
            return {d, 0, 0};
        case Direction::NONE:
            // No gravity gives a zero step, so an ingredient's exit point is then its starting
            // point.
            break;
    }
    return {0, 0, 0};
}

// The piece flies off under gravity: pushed once, drawn above the board.
void Fling(Item& piece, fe::Vector2 push) {
    // A body already on the piece is reused, and one is added only when there is none. The gravity
    // scale and sorting order are set outright, so a second fling adds another push but leaves
    // those two the same.
    fe::GameObject&  go = piece.gameObject();
    fe::Rigidbody2D* body = go.GetComponent<fe::Rigidbody2D>();
    fe::Rigidbody2D& flung = body ? *body : go.AddComponent<fe::Rigidbody2D>();
    flung.AddForce(push);
    flung.gravityScale = kFlungGravityScale;
    if (piece.SprRenderer) piece.SprRenderer->sortingOrder = kFlungSortingOrder;
}

}  // namespace

// ---- looks ---------------------------------------------------------------------------------------

void Item::PlayDestroyAnimation(const std::string_view anim_name) {
    // Skipping leaves out only the sprite change. The trigger below is set either way.
    if (!Skipping()) {
        const ItemSprites& looks = Looks();
        const fe::Sprite*  look = nullptr;
        switch (currentType) {
            case ItemsTypes::OLD:
                look = At(looks.oldItems, 2);
                break;
            case ItemsTypes::INFLUENZA:
                look = At(looks.influenzaItems, 2);
                break;
            case ItemsTypes::ROBOT:
                look = At(looks.robotItems, 2);
                break;
            // Every kind without its own case lands here, specials included, and takes the
            // closed-eye sprite of its colour.
            default: {
                int colour = COLOR;
                if (colour > kLastPieceColour) {
                    fe::Log::Write("color index out of range => color : " + std::to_string(COLOR));
                    // The clamp is written back to the piece, so later uses of COLOR, such as the
                    // goal count, see 5 as well. A COLOR of 8, for example, is logged as 8 and
                    // then stays 5.
                    COLOR = colour = kLastPieceColour;
                }
                look = At(looks.normal_positive_eye_close_items, colour);
                break;
            }
        }
        ShowSprite(look);
    }
    if (anim) anim->SetTrigger(anim_name);
}

void Item::DelayPlayDestroyAnimation(const std::string_view anim_name, const float delay_time) {
    // While skipping, the delay is dropped and the look plays within this call.
    if (Skipping()) {
        PlayDestroyAnimation(anim_name);
        return;
    }
    // The name is copied into a string because the coroutine outlives this call, and a view could
    // point at text that is gone when the delay ends.
    StartCoroutine(DelayPlayDestroyAnimationCor(std::string(anim_name), delay_time));
}

fe::Routine Item::DelayPlayDestroyAnimationCor(std::string anim_name, const float delay_time) {
    co_await fe::WaitForSeconds(delay_time);
    PlayDestroyAnimation(anim_name);
}

// ---- the finish of a waiting piece ---------------------------------------------------------------

void Item::DestroyMatchItem(const ItemsTypes destroy_from_itemType, const fe::Vector2 push,
                            const ParticleType particleType) {
    // Once, never an ingredient, never a piece no hit reached.
    if (match_destroying || IsIngredient(currentType) || itemTag == ItemTagCondition::ITEM) return;
    // Under colour-bomb stars the square keeps the piece until it is gone.
    ResetWatchdog();
    // Set before the coroutine starts, so a second call made while the finish is running returns
    // at the guard above.
    match_destroying = true;
    // The square lets go only if it still refers to this piece, so another piece that has taken
    // the slot is kept. For a colour bomb the release is left to FinishByOwnKind.
    if (Square* const cell = square.get();
        destroy_from_itemType != ItemsTypes::BOMB && cell && cell->matched_item == this)
        cell->matched_item.reset();
    StartCoroutine(DestroyMatchItemCor(destroy_from_itemType, push, particleType));
}

// Runs the whole finish in order: the square's own destruction, the shake or fling, the kind's own
// show, the goal count and the removal of the object.
fe::Routine Item::DestroyMatchItemCor(const ItemsTypes destroy_from_itemType, const fe::Vector2 push,
                                      const ParticleType particleType) {
    const fe::Ref<Square> cell = square;
    // Read once and kept, so a change of the flag during the waits cannot mix the skipped and the
    // played course of one finish.
    const bool            skip = Skipping();

    if (cell) cell->DestroyMatchBlock(destroy_from_itemType, push, particleType);

    if (destroy_from_itemType == ItemsTypes::BOMB && !skip) {
        // The shake under a landed star; converted pieces get their new look here.
        const fe::Sprite*  unpressed = nullptr;
        const ItemSprites& looks = Looks();
        switch (currentType) {
            case ItemsTypes::NONE:
                unpressed = At(looks.normal_positive_eye_close_items, COLOR);
                break;
            // A stripe entry holds both directions for one colour, so the null check on the entry
            // comes before the address of its sprite is taken.
            case ItemsTypes::VERTICAL_STRIPPED:
                if (const StripedItem* s = At(looks.stripedItems, COLOR)) unpressed = &s->vertical;
                break;
            case ItemsTypes::HORIZONTAL_STRIPPED:
                if (const StripedItem* s = At(looks.stripedItems, COLOR)) unpressed = &s->horizontal;
                break;
            case ItemsTypes::PACKAGE:
                unpressed = At(looks.packageItems, COLOR);
                break;
            case ItemsTypes::MARMALADE:
                unpressed = At(looks.marmaladeItems, COLOR);
                break;
            // Kinds not listed keep a null sprite, which is what ShowSprite then receives.
            default:
                break;
        }
        ShowSprite(unpressed);
        // The position is stored before the shake is switched on and put back after it is switched
        // off, so the piece ends exactly where it began.
        originV3 = transform().position();
        transform().localScale = {kShakeScale, kShakeScale, kShakeScale};
        shake = true;
        for (int i = 0; i < kShakeSteps; ++i) {
            // Renewed before each wait, so no more than one step of 0.3 seconds passes between
            // resets.
            ResetWatchdog();
            co_await fe::WaitForSeconds(kShakeStep);
        }
        ResetWatchdog();
        if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->pig_match_3);
        shake = false;
        transform().SetPosition(originV3);
        transform().localScale = {kRestScale, kRestScale, kRestScale};
    } else {
        // A colour bomb also reaches this switch while skipping. It matches no case, so nothing is
        // flung and the finish moves straight on.
        switch (destroy_from_itemType) {
            case ItemsTypes::NONE:
                fe::Log::Write((cell ? PlaceOf(*cell) : std::string("(-1,-1)")) +
                               "::destroy_from_itemType == ItemsTypes.NONE");
                break;
            case ItemsTypes::VERTICAL_STRIPPED:
            case ItemsTypes::HORIZONTAL_STRIPPED:
            case ItemsTypes::PACKAGE:
            case ItemsTypes::DOUBLE_BOMB:
                PlayAddForceAnimation(push, particleType);
                break;
            case ItemsTypes::MARMALADE:
                // The piece is only hidden here. The object lives on until the end of this
                // routine, because its own show and its goal count are still to come.
                if (SprRenderer) SprRenderer->SetEnabled(false);
                break;
            default:
                break;
        }
    }

    // FinishByOwnKind has to stay on the left of the &&, since it starts the shows and releases
    // the square even when the wait is skipped. A plain piece under stars takes 1.2 seconds of
    // shake plus 3 of falling, 4.2 in all, before it is removed.
    if (FinishByOwnKind(destroy_from_itemType) && !skip) co_await fe::WaitForSeconds(kFallAwaySeconds);

    // Counted once, whichever way it left.
    CountAsCleared();

    // A starred piece has had its shake by now and a marmalade's victim is already hidden, so
    // neither needs more time. The remaining causes leave the object 1.2 seconds for its fling or
    // destroy look.
    const bool atOnce = destroy_from_itemType == ItemsTypes::BOMB ||
                        destroy_from_itemType == ItemsTypes::MARMALADE ||
                        destroy_from_itemType == ItemsTypes::BOMB_SELFKILL || skip;
    fe::Destroy(gameObject(), atOnce ? 0.0f : kFinishLookSeconds);
}

// A plain piece under stars falls away (true: the finish waits for its fall); a special starts its
// own show with what it kept when it was first hit.
bool Item::FinishByOwnKind(const ItemsTypes destroy_from_itemType) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       own = square.get();
    switch (currentType) {
        case ItemsTypes::NONE:
            // For any other cause a plain piece needs nothing more here, as the switch in
            // DestroyMatchItemCor has already dealt with its look.
            if (destroy_from_itemType != ItemsTypes::BOMB) return false;
            PlayNormalPhycicsAnimation();
            itemTag = ItemTagCondition::DESTROY_ITEM;
            // This is the release that DestroyMatchItem held back for a colour bomb, again only if
            // the slot still refers to this piece.
            if (own && own->matched_item == this) own->matched_item.reset();
            return true;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED: {
            const bool horizontal = currentType == ItemsTypes::HORIZONTAL_STRIPPED;
            // The pair checks clear showParticle on their pieces, so a stripe used up in a pair
            // does not start a solo show on top of the pair's. The arms come from lists already
            // stored on the piece: left and right for a horizontal stripe, top and bottom for a
            // vertical one.
            if (showParticle && level && own)
                level->StrippedShow(
                    *own, &own->gameObject(), horizontal, COLOR,
                    horizontal ? stripped_left_match_squares : stripped_top_match_squares,
                    horizontal ? stripped_right_match_squares : stripped_bottom_match_squares);
            return false;
        }
        case ItemsTypes::PACKAGE:
            if (showParticle && level && own) level->PackageShow(*own, COLOR, packageMatchSquares);
            return false;
        case ItemsTypes::BOMB:
            if (BombManager* show = bombManager.get()) {
                if (own) show->Shoot(*own);
            } else if (!hasDestroyBomb) {
                fe::Log::Write(PlaceOfPiece(*this) + ":bombManager Null Error");
            }
            return false;
        case ItemsTypes::MARMALADE:
            if (showParticle && level && own)
                level->MarmaladeShow(*own, COLOR, target_square.get(), target_item.get());
            return false;
        default:
            return false;
    }
}

// ---- fling and fall ------------------------------------------------------------------------------

fe::Vector2 Item::SetRandomForce(const float x_min, const float x_max, const float y_min, const float y_max,
                                 const float x_powerUp) {
    fe::RandomStream& random = fe::Random::Presentation();
    float             x = random.Range(x_min, x_max);
    // The extra push follows the sign of the draw, so no piece goes nearly straight up. With the
    // values used here, a draw of 30 becomes 150, -30 becomes -150 and 0 becomes 120, which puts
    // the sideways force between 120 and 220.
    x += x >= 0 ? x_powerUp : -x_powerUp;
    return {x, random.Range(y_min, y_max)};
}

void Item::PlayAddForceAnimation(fe::Vector2 push, ParticleType /*particleType*/) {
    if (!Skipping()) {
        // A push of exactly zero means that the caller chose none, so a random one is drawn. Any
        // other push is used as given.
        if (push.x == 0 && push.y == 0)
            push = SetRandomForce(kPushXMin, kPushXMax, kPushYMin, kPushYMax, kPushXUp);
        Fling(*this, push);
        const LevelManager* level = LevelManager::THIS().get();
        // A piece whose colour lies outside the level's range keeps the sprite it has.
        if (level && COLOR >= 0 && COLOR < level->colorLimit)
            ShowSprite(At(Looks().normal_positive_eye_open_items, COLOR));
    }
    fe::Destroy(gameObject(), kFlungLifetime);
}

void Item::PlayNormalPhycicsAnimation() {
    if (!Skipping()) {
        if (matchItem_phycics_effect) {
            // The effect is an object of its own, placed where the piece stands now, so it stays
            // behind when the piece flies off and is removed after its own 4 seconds.
            fe::GameObject& effect = fe::Instantiate(matchItem_phycics_effect, transform().position());
            fe::Destroy(effect, kEffectLifetime);
        }
        Fling(*this, SetRandomForce(kPushXMin, kPushXMax, kPushYMin, kPushYMax, kPushXUp));
        const ItemSprites& looks = Looks();
        if (currentType == ItemsTypes::ROBOT)
            ShowSprite(At(looks.robotItems, 2));
        else if (currentType == ItemsTypes::INFLUENZA)
            ShowSprite(At(looks.influenzaItems, 2));
        else
            ShowSprite(At(looks.normal_positive_eye_open_items, COLOR));
    }
    // A package is left out of this clearing of squares. The step lies outside the skip test
    // because it changes the board and not just the picture.
    if (currentType != ItemsTypes::PACKAGE) CheckMatchSquareAndDestroyMatchBlocks(square.get());
    // The goal is counted as the fall begins, not when it ends. When DestroyMatchItemCor calls
    // CountAsCleared again after its wait, that call does nothing.
    CountAsCleared();
    fe::Destroy(gameObject(), kFlungLifetime);
}

// ---- the squares a leaving piece clears ----------------------------------------------------------

void Item::CheckMatchSquareAndDestroyMatchBlock(Square* square_val, const bool self_check) {
    if (!square_val) return;
    // The flag on the leaving piece can stand in for the square's own tag, so with destroyGrass
    // set a square without the match tag also counts as pending.
    const bool pending = square_val->squareTagCondition == SquareTagCondition::MATCH_SQUARE || destroyGrass;
    const bool reached = square_val->match_beside_can_destroy_me || self_check;
    // Blue and red chain blocks are hit whatever the two tests above say. Any other square needs
    // both: one that is pending but neither open to hits from beside nor the piece's own cell is
    // left alone.
    const bool chainWave = square_val->match_type == SquareTypes::BLUE_CHAIN_BLOCK ||
                           square_val->match_type == SquareTypes::RED_CHAIN_BLOCK;
    if ((pending && reached) || chainWave)
        square_val->DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::NONE);
}

// ---- removals ------------------------------------------------------------------------------------

void Item::SmoothDestroy(const bool disappear_ani) {
    // An ingredient is left untouched by this removal and by DirectDestroy. It leaves through
    // IngredientDestroy, which reports it to its goal.
    if (IsIngredient(currentType)) return;
    // The cell is emptied at once, though the object lasts another second, so the square does not
    // hold a piece that is on its way out. The comparison protects a newer piece that may already
    // stand there.
    if (Square* const cell = square.get(); cell && cell->item == this) cell->item.reset();
    // The object outlives this call, so its collider is switched off to keep it from being touched
    // or hit while it fades.
    if (_BoxCollider2D) _BoxCollider2D->SetEnabled(false);
    if (disappear_ani && anim) anim->SetTrigger("disAppear");
    fe::Destroy(gameObject(), kSmoothRemoval);
}

void Item::DirectDestroy() {
    if (IsIngredient(currentType)) return;
    HideDestroy(kDirectRemoval);
}

// Frees the cell and blanks the sprite at once, leaving the empty object to go after the given
// time. There is no ingredient test here; DirectDestroy makes it before calling.
void Item::HideDestroy(const float life_time) {
    if (Square* const cell = square.get(); cell && cell->item == this) cell->item.reset();
    if (SprRenderer) SprRenderer->sprite = {};
    fe::Destroy(gameObject(), life_time);
}

// ---- an ingredient's flight ----------------------------------------------------------------------

void Item::IngredientDestroy(const bool ingredient_01) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = square.get();
    if (cell && cell->item == this) cell->item.reset();
    // Leaving the board: the piece that falls onto its exit does not make it a stray.
    itemTag = ItemTagCondition::DESTROY_ITEM;
    // The piece is listed as in flight until IngredientFlight removes the entry on arrival.
    if (level) level->flying_ingredients.emplace_back(gameObject());
    if (SprRenderer) SprRenderer->sortingLayerName = "UI";

    // Out of the exit along its gravity, then to its goal counter.
    fe::Transform&    self = transform();
    // The exit is measured from the cell rather than from the piece, which may not be resting at
    // the cell's centre. With gravity down, a cell at (2, 1) gives an exit at (2, 0.7).
    const fe::Vector3 from = cell ? cell->transform().position() : self.position();
    const fe::Vector3 exit =
        from + AlongGravity(cell ? cell->gravityDir : Direction::NONE, kIngredientExitShift);
    const fe::Ref<fe::GameObject> counterObject =
        level ? (ingredient_01 ? level->collectModeObject_1 : level->collectModeObject_2)
              : fe::Ref<fe::GameObject>();
    // Without a counter object the second leg ends where the first did, so the piece waits at the
    // exit and the timing stays the same.
    const fe::Vector3 counter = counterObject ? counterObject->transform().position() : exit;
    // The moves run one after the other, 1.0 + 0.8 = 1.8 seconds, while the coroutine started
    // below waits out the same two times and does the counting.
    fe::Tweens::Sequence()
        .Append(fe::DOMove(self, exit, kIngredientToExit))
        .Append(fe::DOMove(self, counter, kIngredientToCounter))
        .SetTarget(gameObject());
    StartCoroutine(IngredientFlight(ingredient_01));
}

fe::Routine Item::IngredientFlight(const bool ingredient_01) {
    co_await fe::WaitForSeconds(kIngredientToExit);
    // Turned on between the two waits, so it covers only the leg from the exit to the counter.
    rotate_myself = true;
    co_await fe::WaitForSeconds(kIngredientToCounter);
    // Marks the piece as counted because the goal is reported directly below, with colour 0 and
    // the ingredient's kind. A later CountAsCleared would otherwise report it twice.
    countedAsCleared_ = true;
    if (LevelManager* level = LevelManager::THIS().get()) {
        level->CheckDestroyItemForTarget(
            0, ingredient_01 ? ItemsTypes::INGREDIENT_01 : ItemsTypes::INGREDIENT_02);
        // Entries whose object is already gone are dropped along with this one, so the list does
        // not fill up with empty references.
        std::erase_if(level->flying_ingredients, [this](const fe::Ref<fe::GameObject>& flight) {
            return !flight || flight == &gameObject();
        });
    }
    fe::Destroy(gameObject());
}

// ---- counting ------------------------------------------------------------------------------------

void Item::DetermineLimitPlus5Obj() {
    LevelManager* const level = LevelManager::THIS().get();
    // The pickup has meaning only where the limit is time, so in other levels a mark is left in
    // place.
    if (!level || level->limitType != LIMIT::TIME) return;
    for (fe::Transform* child : transform().children()) {
        if (child->gameObject().name != "5sec") continue;
        fe::GameObject& mark = child->gameObject();
        // Detached before it is destroyed, so the mark is no longer among the piece's children.
        // This alters the list being walked, which is why the loop returns straight after and
        // takes one mark per call.
        mark.transform().SetParent(nullptr);
        fe::Destroy(mark);
        // Outside play the mark is still removed but adds nothing. During play a limit of 12
        // becomes 17.
        if (level->GameStatus == GameState::Playing) level->Limit(level->Limit() + kTimePickupSeconds);
        return;
    }
}

void Item::CountAsCleared() {
    if (countedAsCleared_) return;
    // Set before the level is told, so that a call coming back to this piece from there cannot
    // count it again.
    countedAsCleared_ = true;
    if (LevelManager* level = LevelManager::THIS().get())
        level->CheckDestroyItemForTarget(COLOR, currentType);
    // The extra time hangs on the same guard as the goal, so a piece can grant it only once.
    DetermineLimitPlus5Obj();
}

void Item::StopAnimation() {
    if (!anim) return;
    // The appear clip's end is what a change of kind waits for.
    if (changeRoutine_.running()) appeared = true;
    anim->StopPlayback();
    // A clip stopped midway can leave the sprite at an in-between size, so its scale is put back
    // to full.
    if (SprRenderer) SprRenderer->transform().localScale = {1, 1, 1};
}

// ---- the stage controller's sweep ----------------------------------------------------------------

void LevelManager::DestroyMatchItemAnyway() {
    // Only pieces tagged as matched are finished. Those already finishing are turned away by
    // DestroyMatchItem, so repeated sweeps do not restart them. The cause NONE gives no fling: the
    // place is logged and, unless skipping, the object goes 1.2 seconds later.
    for (Item* piece : gameObject().scene().FindObjectsOfType<Item>())
        if (piece->itemTag == ItemTagCondition::MATCH_ITEM)
            piece->DestroyMatchItem(ItemsTypes::NONE, {0, 0}, ParticleType::NONE);
}

}  // namespace game
