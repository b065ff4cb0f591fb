// One cell of the board: its piece, its kind and obstacle layers, its fall links, its generator
// settings, the property flags every board routine consults, and its display objects.
#pragma once

#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class BoxCollider2D;
}

namespace game {

class Item;
class Square;
class GrassSquare;
class CreateSourceAnimation;
class DebugKeeper;
enum class DebugType;

// The idle figure of a special piece that a square shows in place of the piece's sprite. The
// figure's groups and animations belong to the special pieces; the square only switches it.
class ISpecialItemFigure {
  public:
    virtual ~ISpecialItemFigure() = default;
    virtual void EnableSpecialItemAnimation(int color, ItemsTypes itemsTypes) = 0;
    virtual void DisableSpecialItemAnimation() = 0;
};

// "(row,col)": how the board's log lines name a square.
std::string PlaceOf(const Square& square);

class Square : public fe::Behaviour {
  public:
    // ---- model -----------------------------------------------------------------------------------
    fe::Ref<Item>      item;          // the piece standing here; empty when the square is empty
    fe::Ref<Item>      matched_item;  // a piece taken off by a hit, kept until its visible phase
    int                row = 0;
    int                col = 0;
    SquareTypes        type = SquareTypes::NONE;
    SquareTypes        match_type = SquareTypes::NONE;  // the kind before the last hit
    bool               total_destroying = false;
    bool               chain_destroying = false;
    bool               destroying = false;
    bool               match_destroying = false;
    bool               chain_match_destroying = false;
    SquareTagCondition squareTagCondition = SquareTagCondition::SQUARE;
    fe::Ref<Square>    truck_next_square;

    // ---- touch area and fall links ---------------------------------------------------------------
    fe::Ref<fe::BoxCollider2D>   _BoxCollider2D;
    Direction                    gravityDir = Direction::DOWN;  // where a piece leaves this square for
    std::vector<fe::Ref<Square>> total_sequence;
    fe::Ref<Square>              enter_square;
    std::vector<fe::Ref<Square>> enter_squares;  // upstream, nearest first
    fe::Ref<Square>              next_square;
    std::vector<fe::Ref<Square>> next_squares;  // downstream
    fe::Ref<Square>              teleport_next_square;
    fe::Ref<Square>              teleport_enter_square;
    bool                         gravity_switch = false;
    bool                         final_leaf = false;
    std::vector<int>             tracking_to_gen_item;
    bool                         teleport = false;

    // ---- generator -------------------------------------------------------------------------------
    bool can_gen_item = false;
    int  gen_item_count = 0;
    int  gen_item_count_this_round = 0;
    int  gen_special_items_quantity = 0;
    int  can_gen_special_items_round = 0;
    int  gen_special_items_Interval = 0;
    int  gen_item_limit = -1;  // the limit seen at the last generation
    int  truck_destroyed_count = 0;
    bool can_let_ingredient_fall_out = false;

    // ---- marks of specials, skills and hits ------------------------------------------------------
    bool marmalade_delete = false;
    bool will_be_destroyed_by_marmalade = false;
    bool grass_destroyable = false;
    bool choosing = false;  // the player holds this square's piece
    int  search_algorithm_score = 0;
    int  temp_color = 0;  // the colour of a piece frozen under ice

    // ---- property flags, from type and from match_type -------------------------------------------
    bool destroyable = false;
    bool dropable = false;
    bool accessible = false;
    bool beside_can_destroy_me = false;
    bool solid = false;
    bool defend_puncture = false;
    bool protection = false;
    bool can_NOT_match_with_other = false;
    bool match_destroyable = false;
    bool match_dropable = false;
    bool match_accessible = false;
    bool match_can_destroy_beside = false;  // nothing sets it
    bool match_beside_can_destroy_me = false;
    bool match_solid = false;
    bool match_defend_puncture = false;
    bool match_protection = false;
    bool match_can_NOT_match_with_other = false;

    // ---- display objects, set in the template or by construction ---------------------------------
    CreateSource                         source = CreateSource::NONE;
    fe::Ref<CreateSourceAnimation>       source_animation;
    fe::Ref<GrassSquare>                 grassSquare;
    fe::Ref<DebugKeeper>                 _DebugKeeper;
    fe::Ref<fe::GameObject>              truck_Obj;
    fe::Ref<fe::GameObject>              hint_arrows;  // four arrows, child number = Direction number
    std::vector<fe::Ref<fe::GameObject>> block;        // layer objects, bottom first; the last is drawn
    fe::Ref<fe::Behaviour>               _SpecialItemAnimation;  // an ISpecialItemFigure
    fe::Ref<fe::GameObject>              square_mask;
    fe::Ref<fe::GameObject>              square_focus;
    int                                  ccc = 0;
    std::vector<fe::Sprite>              truck_sprites;

    // ---- neighbour lookups -----------------------------------------------------------------------
    // Without safe, a place off the board gives null; with safe, the place is clamped into the
    // board, so at an edge the nearest square (often this one) comes back. Holes are returned
    // like any square: callers test type themselves.
    Square* GetNeighborTop(bool safe) const;
    Square* GetNeighborBottom(bool safe) const;
    Square* GetNeighborLeft(bool safe) const;
    Square* GetNeighborRight(bool safe) const;
    Square* GetNeighborLeftTop(bool safe) const;
    Square* GetNeighborRightTop(bool safe) const;
    Square* GetNeighborLeftBottom(bool safe) const;
    Square* GetNeighborRightBottom(bool safe) const;

    // Ordered lists; missing neighbours are left out. Callers work through them in order, so the
    // order is part of the rules (a hit reaches the neighbours in list order).
    std::vector<Square*> GetAllNeghbors() const;  // bottom, top, left, right
    std::vector<Square*> GetNeighborTopBottomLeftRight(bool include_self) const;
    std::vector<Square*> GetNeighbor9Squares(bool include_self) const;
    std::vector<Square*> GetNeighbor13Squares(bool include_self) const;
    std::vector<Square*> GetNeighbor_1_X_Squares() const;
    std::vector<Square*> GetNeighbor_2_X_Squares() const;

    // The diagonal neighbour on one side of the gravity: downstream when fall_to, else upstream.
    Square* GetSquareOblique(bool left_side, bool fall_to) const;

    // ---- display switches (Square_Display.cpp) ---------------------------------------------------
    void SetSquareMask(bool active);  // never shown on a hole
    void SetSquareFocus(bool active);
    // Shows the arrow of direction for time seconds of scaled time; arrows run independently.
    void HintArrow(Direction direction, float time);
    void EnableSpecialItemAnimation();
    void DisableSpecialItemAnimation();

    // ---- marks of the fall set at construction (Square_Fall.cpp) ---------------------------------
    void setFallTo();
    void setLeaf();

    // ---- developer records ---------------------------------------------------------------------------
    // Keeps a record of this square under the topic while the topic's debug switch is on (AI and any
    // other topic keep nothing); the run's one keeper holds it (GameSession::debugKeeper).
    void LogKeeper(DebugType debugLogType, std::string memo_val, bool belong_square) const;

    // ---- small queries ---------------------------------------------------------------------------
    bool IsNone() const { return type == SquareTypes::NONE; }
    bool HasGrass() const;  // covered with grass (a road is no grass)
    bool has_enter_square() const { return static_cast<bool>(enter_square); }
    bool IsHaveDestroybleObstacle() const { return destroyable; }
    int  Temp_color() const { return temp_color; }
    void Temp_color(int value) { temp_color = value; }

    // ---- obstacles, layers and hits (Square_Obstacles.cpp) ---------------------------------------
    // The flags of type, and the match_ flags of match_type, from the one table of kinds.
    void PropertySwitch();
    void MatchSquarePropertySwitch();
    void SetProperty(bool destroyable_val, bool dropable_val, bool accessible_val, bool beside_val,
                     bool solid_val, bool defend_puncture_val, bool protection_val, bool can_NOT_match_val);
    void SetMatchSquareProperty(bool destroyable_val, bool dropable_val, bool accessible_val, bool beside_val,
                                bool solid_val, bool defend_puncture_val, bool protection_val,
                                bool can_NOT_match_val);
    // match_type = type, then type loses one layer.
    void SwitchBlockType();
    // Clears the guards of one falling pass.
    void SetDestroyable();

    // The logical phase of a hit: kind, flags and piece change at once and the square is tagged
    // MATCH_SQUARE. Without waitfordestroy the visible phase follows at once.
    void DestroyBlock(bool waitfordestroy, bool destroyRoundBlock);
    // An older form of the logical hit that nothing in the game calls: protection does not stop
    // the neighbour hit, the piece goes only with destroyItem (robots and infected pieces always),
    // and the visible phase never follows.
    void DestroyBlock_OLD_Des(bool destroyItem, bool destroyRoundBlock);
    // A one-layer chain floods every chain of its colour joined to it through side neighbours.
    void DestroyChainBlock();
    // The visible phase: layer objects leave, the goal is counted, the tag goes back to SQUARE.
    void DestroyMatchBlock(ItemsTypes destroy_from_itemType, fe::Vector2 push, ParticleType particleType);
    // The chain's layers vanish as a wave, one square every delay_time seconds.
    void Delay_DestroyMatchChainBlock(float delay_time);
    void DestroyAllBlocks();
    // Moves the truck figure to the square the truck went on to.
    void DestroyTruckMatchBlock();
    // A whole-square hit: every layer at once, the piece even under protection.
    void DestroyTotalBlock();
    void DestroyTotalMatchBlock(fe::Vector3 target_v3);
    void DestroyTotalMatchBlockAnyWay(fe::Vector3 target_v3);
    void checkMatchSquareAndDestroyMatchBlock(Square* square_val);
    void checkMatchSquareAndDestroyMatchBlocks();
    // x from [x_min, x_max] pushed away from zero by x_powerUp, y from [y_min, y_max].
    static fe::Vector2 setRandomForce(float x_min, float x_max, float y_min, float y_max, float x_powerUp);

    static bool IsBlueChain(SquareTypes kind);
    static bool IsRedChain(SquareTypes kind);
    static bool IsChain(SquareTypes kind) { return IsBlueChain(kind) || IsRedChain(kind); }
    // The kind a square of this kind becomes when one layer breaks.
    static SquareTypes KindAfterOneLayer(SquareTypes kind);

    // ---- board tools (powerups/Square_Tools.cpp) -------------------------------------------------
    // The cross pipe: waiting hits along the four arms (grass marked along them on a grass stage),
    // then its show. The large bomb: waiting hits on the 13 squares around, then the package show.
    void DestroyCrossByDougu();
    void DestroyPackageByDougu();

    // ---- piece generation (Square_Generation.cpp) ------------------------------------------------
    // A new hidden or shown piece on this square, as the first fill and a clearing make it; null
    // on a hole that takes no piece. Counts towards gen_item_count.
    Item* PrepareGame_GenItem(bool show_sprRenderer);
    // A generator's new piece: the rhythm and settings of source_square, placed on target_square,
    // queued above the board against this square's gravity. Null (and a log line) when
    // source_square is no generator.
    Item* GenItem(Square& source_square, Square& target_square);

    // ---- fall tracking (Square_Fall.cpp) ---------------------------------------------------------
    // The straight fall: collect the empty squares of this path end into check_squares, then pull
    // the nearest piece upstream into a collected square, recording the way it has to travel.
    void TrackNullItemInEnterSquares();
    void Track_enter_squares_Vertical();
    // True when nothing can come down into this square from upstream any more.
    bool Solid_At_EnterSquares() const;
    void FallOut(int row_val, int col_val);
    void FindNextSquare();

    // ---- line search (Square_Matches.cpp) --------------------------------------------------------
    // The pieces of one line search, in the order found; a piece's key is its index - 1.
    using MatchTable = std::vector<Item*>;
    // The line of this square's colour through it: its column line when it holds at least matches
    // pieces, else its row line when long enough, else nothing. Every piece visited is recorded
    // in the stage controller's countedSquares. countedSquaresGlobal takes no part.
    std::vector<Item*> FindMatchesAround(FindSeparating separating, int matches,
                                         const MatchTable* countedSquaresGlobal = nullptr);
    MatchTable         FindMoreMatches(int spr_COLOR, MatchTable countedSquares, FindSeparating separating,
                                       const MatchTable* countedSquaresGlobal = nullptr);

    // Pieces made on one generator before a fall animation queue up this far apart.
    static constexpr float kGenQueueSpacing = 2.5f;

    // The offset of the ingredient exit arrow from the square's centre.
    static constexpr float kFallToArrowOffset = 0.17f;
    // A layer object leaves the screen this long after it broke.
    static constexpr float kBrokenLayerLifetime = 3.0f;
    // The layer and truck loops give up after this many rounds.
    static constexpr int kLayerLoopLimit = 16;

  private:
    // The piece whose sprite the idle figure hid, so hiding the figure shows that piece again and
    // no other (a piece still above the board stays hidden).
    fe::Ref<Item> figureHidItem_;
    // The idle figure seen as its interface, worked out once per figure object (by instance number,
    // which is never reused) instead of a cross cast at every touch.
    int                 figureId_ = 0;
    ISpecialItemFigure* figure_ = nullptr;
    ISpecialItemFigure* Figure();

    Square*     Neighbor(int dCol, int dRow, bool safe) const;
    fe::Routine HintArrowRoutine(fe::Ref<fe::GameObject> arrow, float time);
    fe::Routine DestroyMatchChainBlockRoutine(float delay_time);
    void        TruckHit();
    bool        HitLayers(const std::string& where);
    void        TurnToGrass(bool extraKeepsGrass);
    void        RemoveTopLayerShowingNext();
    void        BreakLastLayer(ItemsTypes destroy_from_itemType, fe::Vector2 push);
    void        FlyLayersTo(fe::Vector3 target_v3);
    void        WholeSquareVisible(fe::Vector3 target_v3, bool forced);
};

}  // namespace game
