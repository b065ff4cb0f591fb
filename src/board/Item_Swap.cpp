// A piece's swap with a side neighbour: the test exchange and its counts, the motion both ways,
// the decision, and what a kept swap costs and starts.
#include <string>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"

namespace game {

namespace {

// BOMB is left out on purpose of the tests below: a colour bomb has to count as a valid partner
// both in AcceptanceScore and for the hand tool. Plain pieces (NONE) are neither colourless nor
// special.
bool IsColourless(const ItemsTypes t) {
    return t == ItemsTypes::INGREDIENT_01 || t == ItemsTypes::ROBOT || t == ItemsTypes::INGREDIENT_02 ||
           t == ItemsTypes::INFLUENZA || t == ItemsTypes::OLD;
}

bool IsSpecial(const ItemsTypes t) {
    return t == ItemsTypes::VERTICAL_STRIPPED || t == ItemsTypes::HORIZONTAL_STRIPPED ||
           t == ItemsTypes::PACKAGE || t == ItemsTypes::BOMB || t == ItemsTypes::MARMALADE;
}

// Looked up afresh at each use, so Switching holds no raw chooser pointer across a wait. Null when
// the controller, its chooser object or the component is absent; callers must test it.
OnChooseItem* Chooser() {
    LevelManager* level = LevelManager::THIS().get();
    return level && level->chooseSystem_Item ? level->chooseSystem_Item->GetComponent<OnChooseItem>()
                                             : nullptr;
}

// A smaller z is nearer the viewer. Switching lifts the moving piece by 0.3 and its partner by
// 0.2, so the two keep apart in depth as they cross.
fe::Vector3 Nearer(fe::Vector3 p, const float by) {
    p.z -= by;
    return p;
}

// Clamped at the far end only: a late frame with t = 1.6 still lands exactly on b. Callers pass
// elapsed time times speed, which starts at 0.
fe::Vector3 Lerp(const fe::Vector3 a, const fe::Vector3 b, float t) {
    if (t > 1) t = 1;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

std::string Place(const Square& s) {
    return "(" + std::to_string(s.row) + "," + std::to_string(s.col) + ")";
}

// Acceptance score of the pair: the two line lengths, one more for a colour bomb with a coloured
// piece, one more for two specials, nothing for two colourless pieces.
int AcceptanceScore(const int a, const int b, const ItemsTypes p, const ItemsTypes q) {
    // Two plain pieces with lines of 3 and 0 give 3. A colour bomb and a striped piece without any
    // line give 0 + 1 + 1 = 2. A colour bomb and an ingredient without a line stay at 0.
    int h = a + b;
    if ((p == ItemsTypes::BOMB && !IsColourless(q)) || (q == ItemsTypes::BOMB && !IsColourless(p))) h += 1;
    if (IsSpecial(p) && IsSpecial(q)) h += 1;
    // Comes last so that it overrides whatever the lines added.
    if (IsColourless(p) && IsColourless(q)) h = 0;
    return h;
}

// A 2 x 2 of colour around s, with piece standing on s; fills list when found.
bool MarmaladeAround(const Square& s, Item& piece, const int c, std::vector<fe::Ref<Item>>& list,
                     const bool tracking, const char* name) {
    // Cleared before anything is tested, so a failed search leaves an empty list and not the
    // squares of an earlier one.
    list.clear();
    const LevelManager* level = LevelManager::THIS().get();
    // Without a controller both sizes are 0, which turns off the bottom and right tests.
    const int           rows = level ? level->maxRows : 0, cols = level ? level->maxCols : 0;
    const auto          holds = [c](const Square* sq) { return sq && sq->item && sq->item->COLOR == c; };
    // The four sides are read first; a corner is looked at only when both sides next to it match.
    // The colour of piece itself is not tested here: callers pass its own COLOR as c.
    const bool          up = s.row > 0 && holds(s.GetNeighborTop(false));
    const bool          down = s.row < rows - 1 && holds(s.GetNeighborBottom(false));
    const bool          left = s.col > 0 && holds(s.GetNeighborLeft(false));
    const bool          right = s.col < cols - 1 && holds(s.GetNeighborRight(false));
    if (tracking) {
        fe::Log::Write(name);
        fe::Log::Write("based on square" + Place(s));
        fe::Log::Write("color:" + std::to_string(c));
        fe::Log::Write("up_color:" + std::to_string(up));
        fe::Log::Write("down_color:" + std::to_string(down));
        fe::Log::Write("left_color:" + std::to_string(left));
        fe::Log::Write("right_color:" + std::to_string(right));
    }
    // Dereferences without a check, because holds has already proved a square and an item for each
    // of the three cells passed in.
    const auto take = [&](Square* corner, Square* side, Square* vertical) {
        list = {piece, *corner->item, *side->item, *vertical->item};
        return true;
    };
    // The corners are tried in a fixed order and the first complete block wins, so a piece
    // belonging to two blocks reports only the upper, or then the left, one.
    if (up && left && holds(s.GetNeighborLeftTop(false)))
        return take(s.GetNeighborLeftTop(false), s.GetNeighborLeft(false), s.GetNeighborTop(false));
    if (up && right && holds(s.GetNeighborRightTop(false)))
        return take(s.GetNeighborRightTop(false), s.GetNeighborRight(false), s.GetNeighborTop(false));
    // Matches above and below put three of the colour in one column. That is only logged, and the
    // search goes on to the lower corners.
    if (up && down) fe::Log::Write("ERROR ?");
    if (down && left && holds(s.GetNeighborLeftBottom(false)))
        return take(s.GetNeighborLeftBottom(false), s.GetNeighborLeft(false), s.GetNeighborBottom(false));
    if (down && right && holds(s.GetNeighborRightBottom(false)))
        return take(s.GetNeighborRightBottom(false), s.GetNeighborRight(false), s.GetNeighborBottom(false));
    if (left && right) fe::Log::Write("ERROR ?");
    return false;
}

}  // namespace

// Turns the chooser's swipe number into a Direction value. 0, which Switching also passes when
// there is no chooser, becomes 5; numbers outside 0 to 4 pass through unchanged.
int Item::GetDirectionSwitch(const int temp_swipeDirectionInt) {
    switch (temp_swipeDirectionInt) {
        case 1:
            return static_cast<int>(Direction::UP);
        case 2:
            return static_cast<int>(Direction::DOWN);
        case 3:
            return static_cast<int>(Direction::LEFT);
        case 4:
            return static_cast<int>(Direction::RIGHT);
        case 0:
            return 5;
        default:
            return temp_swipeDirectionInt;
    }
}

// Drops the choice of partner but does not stop a running swap. Switching calls this on each of
// its exits and works from its own Refs meanwhile.
void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    neighborSquare.reset();
    switchItem.reset();
}

// Without a main camera the raw screen coordinates are returned in place of world ones.
fe::Vector3 Item::GetMousePosition() const {
    const fe::Camera* camera = fe::Camera::main();
    const fe::Vector2 pointer = fe::Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint({pointer.x, pointer.y, 0})
                  : fe::Vector3{pointer.x, pointer.y, 0};
}

// Picks the neighbour on the side opposite to delta: a positive x selects the left one, a positive
// y the bottom one. Drags no longer than kOwnDragThreshold only record deltaPos.
void Item::SwitchDirection(const fe::Vector3 delta) {
    deltaPos = delta;
    if (delta.Magnitude() <= kOwnDragThreshold || !square) return;
    const float ax = std::abs(delta.x), ay = std::abs(delta.y);
    Square*     target = nullptr;
    if (ax > ay && delta.x > 0) {
        switchDirection = {1, 0, 0};
        target = square->GetNeighborLeft(false);
    } else if (ax > ay && delta.x < 0) {
        switchDirection = {-1, 0, 0};
        target = square->GetNeighborRight(false);
    } else if (ax < ay && delta.y > 0) {
        switchDirection = {0, 1, 0};
        target = square->GetNeighborBottom(false);
    } else if (delta.y < 0) {
        switchDirection = {0, -1, 0};
        target = square->GetNeighborTop(false);
    }
    Item* const partner = target ? target->item.get() : nullptr;
    // No square or no piece on that side: the whole drag is dropped, so no earlier partner stays
    // selected.
    if (!partner) {
        ResetDrag();
        return;
    }
    neighborSquare = *target;
    switchItem = *partner;
    // Behind a wire the partner is still recorded, but no motion starts. The running test keeps a
    // second swap from starting on half-moved pieces.
    const bool wired = target->type == SquareTypes::WIREBLOCK || target->type == SquareTypes::LITEWIREBLOCK;
    if (!wired && realSwitchThis && !switchRoutine_.running())
        switchRoutine_ = StartCoroutine(Switching(), "Switching");
}

// Only the longer axis counts, not the sign, so swiping left or right both give
// HORIZONTAL_STRIPPED; equal lengths give the vertical kind. This sets nextType only; currentType
// changes later, in ChangeTypeRoutine.
void Item::SetStrippedExtra(const fe::Vector3 dir) {
    moveDirection = {dir.x, dir.y};
    nextType =
        std::abs(dir.x) > std::abs(dir.y) ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
}

// Meant for the time of the test exchange, when this piece already stands in neighborSquare's
// slot. It must run before ResetDrag clears that square.
bool Item::CheckMarmaladeInThis() {
    if (!neighborSquare) return false;
    return MarmaladeAround(*neighborSquare, *this, COLOR, marmaladeInThis_list, combine_debug_tracking,
                           "CheckMarmaladeInThis()");
}

// The counterpart for the other piece: it takes whatever stands on s, which during the test
// exchange is the partner on this piece's home square.
bool Item::CheckMarmaladeInSwitch(Square& s) {
    Item* piece = s.item.get();
    if (!piece) return false;
    return MarmaladeAround(s, *piece, piece->COLOR, marmaladeInSwitch_list, combine_debug_tracking,
                           "CheckMarmaladeInSwitch()");
}

// Starts a swap with a given piece instead of a drag direction. The partner's own square becomes
// the target, so a partner without a square is turned away below.
void Item::SwitchObject(Item* switchItemMethod) {
    if (!switchItemMethod || has_old || switchItemMethod->has_old) {
        ResetDrag();
        return;
    }
    switchItem = *switchItemMethod;
    neighborSquare = switchItemMethod->square;
    const LevelManager* level = LevelManager::THIS().get();
    if (!level || level->GameStatus != GameState::Playing) {
        fe::Log::Write("Click up at Sweepfall ERROR");
        return;
    }
    if (!neighborSquare || neighborSquare->type == SquareTypes::WIREBLOCK) return;
    // A piece that is not on the board, or is already moving, cannot be swapped.
    if (!square || switchRoutine_.running()) return;
    switchRoutine_ = StartCoroutine(Switching(), "Switching");
}

// The routine keeps Refs across its waits, never the controller's address: the controller, the partner
// or a square may go while it moves, and each is checked after every wait.
fe::Routine Item::Switching() {
    const fe::Ref<LevelManager> controller = LevelManager::THIS();
    // Nothing is locked or exchanged yet, so this exit has only the drag to clear.
    if (!neighborSquare || !controller || !square || !switchItem) {
        fe::Log::Write("無法交換的例外情況");
        ResetDrag();
        co_return;
    }
    const fe::Ref<Item>   partner = switchItem;
    const fe::Ref<Square> target = neighborSquare;
    const fe::Ref<Square> home = square;

    // 1-2. The lock, and the look to restore.
    if (SprRenderer) tempSprite = SprRenderer->sprite;
    backMove = false;
    // Both exits that put the pieces back release this lock again; the accepted path does not
    // release it in this routine.
    controller->DragBlocked(true);

    // 3-4. Test exchange on the board only, and the lines each piece makes there.
    target->item = *this;
    // Only the squares' slots change here. Each piece's own square field still names its old cell
    // until the swap is accepted, so undoing the test means restoring two slots.
    home->item = partner;
    const int a = static_cast<int>(target->FindMatchesAround(FindSeparating::NONE, 3).size());
    const int b = static_cast<int>(home->FindMatchesAround(FindSeparating::NONE, 3).size());
    matchesInThisItem = matchesHereOneColor = a;
    matchesInNeithborItem = b;
    // True when only this piece makes a line of four or more: a = 4, b = 3 gives true, a = 4, b =
    // 4 gives false. It decides below which piece receives the special kind.
    thisItemHaveMatch = a > 3 && b < 4;
    if (combine_debug_tracking) {
        fe::Log::Write(Place(*home) + ":matchesHere:" + std::to_string(a));
        fe::Log::Write(Place(*home) + ":matchesInNeithborItem:" + std::to_string(b));
    }

    // Acceptance score.
    const int h = AcceptanceScore(a, b, currentType, partner->currentType);
    // Replaces the plain line length with the score; the length itself stays in
    // matchesHereOneColor.
    matchesHere = h;

    // 6-7. Forward motion, 1/40 s.
    startTime = fe::Time::time();
    startPos = transform().position();
    // The forward way doubles this speed: 2 * 20 * t reaches 1 after 1/40 s. The way back uses it
    // singly and takes 1/20 s.
    speed = 20;
    distCovered = 0;
    // The decision comes at the first physics step that finds the motion, as last computed, done.
    const fe::Vector3 targetPos = target->transform().position();
    // The position is set before the wait and the test comes after it, so the end position stands
    // for one physics step before the decision. With steps of 0.02 s distCovered runs 0, 0.8, 1.6.
    do {
        if (!partner || !target || !home) break;
        if (OnChooseItem* chooser = Chooser()) chooser->SwitchStartReset();
        switchItemOnSwitchingTemp = partner;
        // This piece is hidden by an empty sprite, the partner by a disabled renderer. Both are
        // undone right after the loop, also when it was left by a break.
        if (SprRenderer) SprRenderer->sprite = {};
        if (partner->SprRenderer) partner->SprRenderer->SetEnabled(false);
        distCovered = 2 * speed * static_cast<float>(fe::Time::time() - startTime);
        transform().SetPosition(Lerp(startPos, Nearer(targetPos, 0.3f), distCovered));
        partner->transform().SetPosition(Lerp(Nearer(targetPos, 0.2f), startPos, distCovered));
        co_await fe::WaitForFixedUpdate();
    } while (distCovered < 1);

    // Decision.
    if (SprRenderer) {
        // Must come before the check for lost partners, or a swap broken off midway would leave
        // this piece without its sprite.
        SprRenderer->SetEnabled(true);
        SprRenderer->sprite = tempSprite;
    }
    if (partner && partner->SprRenderer) partner->SprRenderer->SetEnabled(true);
    if (OnChooseItem* chooser = Chooser()) chooser->SwitchEndReset();
    switchItemOnSwitchingTemp.reset();
    if (!partner || !target || !home || !controller) {
        // The partner or a square went away mid-swap: put back what is left and let go.
        if (target && target->item.get() == this) target->item = partner;
        // The piece's own square field was never changed, so refilling the home slot makes the two
        // agree again.
        if (home) home->item = *this;
        if (controller) controller->DragBlocked(false);
        startPos = {};
        ResetDrag();
        co_return;
    }
    LevelManager*        level = controller.get();  // alive here; read again after the next wait
    const BoardServices& services = BoardServices::Current();
    const bool           handTool = services.swapHandToolActive();
    // b is tested on its own because h is forced to 0 for two colourless pieces. The marmalade
    // tests fill their lists as they run, and are skipped once an earlier condition has accepted
    // the swap.
    const bool           accepted = h > 0 || b > 0 ||
                          (handTool && !IsColourless(currentType) && !IsColourless(partner->currentType)) ||
                          CheckMarmaladeInThis() || CheckMarmaladeInSwitch(*home);

    if (!accepted) {
        // Revert, 1/20 s.
        target->item = partner;
        // The slots are restored before the motion back, so the board is already in its old order
        // while the pieces still travel.
        home->item = *this;
        backMove = true;
        if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->wrongMatch);
        startTime = fe::Time::time();
        distCovered = 0;
        while (distCovered < 1) {
            co_await fe::WaitForFixedUpdate();
            if (!partner) break;
            distCovered = speed * static_cast<float>(fe::Time::time() - startTime);
            transform().SetPosition(Lerp(Nearer(targetPos, 0.3f), startPos, distCovered));
            partner->transform().SetPosition(Lerp(startPos, Nearer(targetPos, 0.2f), distCovered));
        }
        // The controller may have gone during the waits, so it is checked again before the lock is
        // released.
        if (controller) {
            controller->DragBlocked(false);
            BoardServices::Current().fillCheckPossibleCombines();
        }
        startPos = {};
        ResetDrag();
        co_return;
    }

    // Accept.
    OnChooseItem* chooser = Chooser();
    const int     direction = GetDirectionSwitch(chooser ? chooser->_swipeDirectionInt : 0);
    if (!handTool) {
        // A pending time stop is spent by the kept move on either kind of limit: on a time stage the
        // clock stands only until the free moves are made, so the stage can still end.
        const std::string hold = level->freeze_the_Limit;
        // Each kept swap uses up one stage of the hold: from "frz_02", the first leads to
        // "frz_01", the second to "", and only the third costs a move on a MOVES stage.
        if (hold == "frz_02") {
            level->freeze_the_Limit = "frz_01";
            services.swapShowFreezeFigures(1);
        } else if (hold == "frz_01") {
            level->freeze_the_Limit = "";
            services.swapShowFreezeFigures(0);
        } else if (level->limitType == LIMIT::MOVES) {
            level->Limit(level->Limit() - 1);
        }
        level->moveID += 1;
        level->limitTime_start = true;
    } else {
        // A hand tool swap costs the tool instead: no move, no stage of the hold and no new
        // moveID.
        services.swapSpendHandTool();
    }

    // Now the pieces follow the slots exchanged at the start, and square and item name each other
    // again.
    partner->square = home;
    square = target;
    level->SetSquaresPropertyByItem();
    level->lastDraggedItem = *this;
    level->lastSwitchedItem = partner;

    // A line of four leaves a stripe along the swipe's axis.
    const fe::Vector3 d{startPos.x - targetPos.x, startPos.y - targetPos.y, startPos.z - targetPos.z};
    // With a = 4, b = 3 only this piece gets a stripe; with a = 3, b = 4 only the partner; with 4
    // and 4 both do. When the partner's line counts, the dragged and switched roles are exchanged.
    if (a == 4 || b == 4) {
        if (thisItemHaveMatch) {
            SetStrippedExtra(d);
        } else {
            level->lastDraggedItem = partner;
            level->lastSwitchedItem = *this;
            partner->SetStrippedExtra(d);
            if (a == 4) SetStrippedExtra(d);
        }
    }
    // Runs after the stripes so that it can override one: a = 4, b = 5 first marks both pieces
    // striped, then the partner becomes a BOMB while this piece keeps its stripe.
    if (h >= 5 && !thisItemHaveMatch && b >= 5) {
        level->lastDraggedItem = partner;
        level->lastSwitchedItem = *this;
        partner->nextType = ItemsTypes::BOMB;
    }

    CheckSpecialPairs(*partner, direction);
    level->CheckTutorial();
    // Two colour bombs are run on by their own show; without one, the board goes on here.
    const bool twoBombs = currentType == ItemsTypes::BOMB && partner->currentType == ItemsTypes::BOMB;
    // The nextType values must be set by now, since this call carries the board on from the swap.
    if (!twoBombs) level->FindMatches();
    startPos = {};
    ResetDrag();
}

}  // namespace game
