// One piece on the board: its kind, colour, destruction tag and looks; it draws its colour when it
// starts, changes kind with an appear animation, breathes, blinks, and shows itself as it enters
// the board through its generator's mask.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardServices.h"
#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class Animator;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace fe

namespace game {

class Item;
class Square;
class BombManager;

void WakeUpdateOf(Item& item);

// A field of a piece that its Update reads. The Update of a piece at rest sleeps (a board of still
// pieces costs a frame nothing), so every write to one of these fields wakes it, whoever writes.
template <class T>
class UpdateInput {
  public:
    UpdateInput(Item& owner, T value) : owner_(&owner), value_(value) {}
    UpdateInput(const UpdateInput&) = delete;
    UpdateInput& operator=(const UpdateInput& other) { return *this = other.value_; }
    UpdateInput& operator=(T value) {
        value_ = value;
        WakeUpdateOf(*owner_);
        return *this;
    }
      operator T() const { return value_; }
    T value() const { return value_; }

  private:
    Item* owner_;
    T     value_;
};

// A striped piece's two looks in one colour.
struct StripedItem {
    fe::Sprite horizontal;
    fe::Sprite vertical;
};

// Makes a piece's show-only children, which the piece asks for on first use, so that a plain piece
// is built as its root and its "Sprite" alone. Each fills the Refs of its children on the piece.
struct ItemShowChildren {
    using Maker = void (*)(Item&);
    Maker mergeEffects = nullptr;    // merge_effect_01, _03 and _04, hidden
    Maker blingEffects = nullptr;    // bling_effects with its four kinds, all inactive
    Maker lightingPoints = nullptr;  // lightingPoint_0 to _2
};

// The looks of every piece of a scene, set once in the piece template and shared by its copies:
// plain and special sprites by colour (index = COLOR, 0 to 5), the colourless kinds at entry 0
// (ingredients at 0 and 1), and the merge flashes of the specials.
struct ItemSprites {
    std::vector<fe::Sprite>  normal_origin_eye_open_items;
    std::vector<fe::Sprite>  normal_origin_eye_close_items;
    std::vector<fe::Sprite>  normal_positive_eye_open_items;  // while the piece is cleared
    std::vector<fe::Sprite>  normal_positive_eye_close_items;
    std::vector<StripedItem> stripedItems;
    std::vector<StripedItem> stripedItems_closeEye;
    fe::Sprite               stripped_positive_spr;
    fe::Sprite               stripped_merge_effect_outside;
    fe::Sprite               stripped_merge_effect_total;
    std::vector<fe::Sprite>  packageItems;
    std::vector<fe::Sprite>  packageItems_closeEye;
    fe::Sprite               package_positive_spr;
    fe::Sprite               package_merge_effect_outside;
    fe::Sprite               package_merge_effect_total;
    std::vector<fe::Sprite>  marmaladeItems;
    std::vector<fe::Sprite>  marmaladeItems_closeEye;
    fe::Sprite               marmalade_positive_spr;
    fe::Sprite               marmalade_merge_effect_outside;
    fe::Sprite               marmalade_merge_effect_total;
    std::vector<fe::Sprite>  bombItems;
    std::vector<fe::Sprite>  bombItems_closeEye;
    fe::Sprite               bomb_positive_spr;
    fe::Sprite               bomb_merge_effect_outside;
    fe::Sprite               bomb_merge_effect_total;
    std::vector<fe::Sprite>  robotItems;
    std::vector<fe::Sprite>  oldItems;
    std::vector<fe::Sprite>  influenzaItems;
    std::vector<fe::Sprite>  ingredientItems;
};

class Item : public fe::Behaviour {
  public:
    // ---- model -----------------------------------------------------------------------------------
    bool                       debug_tracking = false;
    bool                       match_debug_tracking = false;
    bool                       combine_debug_tracking = false;
    ItemTagCondition           itemTag = ItemTagCondition::ITEM;
    fe::Ref<Square>            square;  // kept in step with Square::item
    UpdateInput<ItemsTypes>    currentType{*this, ItemsTypes::NONE};
    UpdateInput<ItemsTypes>    debugType{*this, ItemsTypes::NONE};  // every change of kind sets both
    ItemsTypes                 nextType = ItemsTypes::NONE;
    fe::Ref<fe::BoxCollider2D> _BoxCollider2D;  // the trigger area that reveals a generated piece
    bool                       position_loc = false;
    bool                       falling = false;
    bool                       fall_to_bottom = false;
    int                        COLORView = 0;
    bool                       realSwitchThis = false;
    bool                       has_old = false;
    bool                       is_non_color = false;
    bool                       has_combine_counted = false;
    // 0 to 5 for a coloured piece; a colourless kind holds its object's instance number (never
    // below 10 000 in magnitude), a piece frozen under ice that number plus 100.
    UpdateInput<int>             COLOR{*this, 0};
    bool                         shouldAdd5sec = false;
    bool                         preWinTriggerThisBomb = false;
    UpdateInput<bool>            special_merge{*this, false};  // in a special pair; suspends the kind repair
    bool                         delete_from_friend = false;
    bool                         showParticle = true;
    bool                         shouldBeMerge = false;
    UpdateInput<bool>            merge_ani_start{*this, false};
    fe::Ref<Square>              merge_Target_Square;
    UpdateInput<bool>            rotate_myself{*this, false};
    bool                         will_be_tip = false;
    float                        merge_lerp = 0;
    float                        merge_speed = 5;  // merge progress per second
    float                        fall_lerp = 0;
    float                        fall_speed = 9;
    bool                         destroyGrass = false;
    int                          born_from_row = 100;  // the generator that made the piece; 100 is none
    int                          born_from_col = 100;
    fe::Ref<Square>              gen_square;
    bool                         gen_falling = true;
    std::vector<fe::Ref<Square>> falling_path;

    // ---- looks and effects, set in the template --------------------------------------------------
    // The show-only children are empty until made: a show asks through MergeEffect, BlingEffects,
    // BlingEffect or LightingPoint; code that only hides them reads the Refs as they are.
    const ItemShowChildren*                showChildren = nullptr;
    fe::Ref<fe::SpriteRenderer>            merge_effect_01;
    fe::Ref<fe::SpriteRenderer>            merge_effect_03;
    fe::Ref<fe::SpriteRenderer>            merge_effect_04;
    fe::Ref<fe::SpriteRenderer>            SprRenderer;  // on the child "Sprite"
    fe::Ref<fe::GameObject>                onChooseItem;
    fe::Ref<fe::GameObject>                onChooseNeighborItem;
    fe::Ref<Item>                          switchItemOnSwitchingTemp;
    fe::Sprite                             tempSprite;
    fe::Template                           matchItem_phycics_effect;
    fe::Ref<fe::GameObject>                bling_effects;
    fe::Ref<fe::GameObject>                bling_effect_stripped;
    fe::Ref<fe::GameObject>                bling_effect_package;
    fe::Ref<fe::GameObject>                bling_effect_marmalade;
    fe::Ref<fe::GameObject>                bling_effect_bomb;
    std::shared_ptr<const ItemSprites>     sprites;
    std::vector<fe::Ref<Square>>           stripped_top_match_squares;
    std::vector<fe::Ref<Square>>           stripped_bottom_match_squares;
    std::vector<fe::Ref<Square>>           stripped_left_match_squares;
    std::vector<fe::Ref<Square>>           stripped_right_match_squares;
    std::vector<fe::Ref<Square>>           packageMatchSquares;
    std::vector<fe::Ref<Item>>             packageMatchItems;
    fe::Template                           packageEffect;
    fe::Ref<Square>                        target_square;  // the marmalade's target
    fe::Ref<Item>                          target_item;
    fe::Ref<BombManager>                   bombManager;
    bool                                   hasDestroyBomb = false;
    std::vector<fe::Template>              prefabs;  // optional figure per colour in place of the sprite
    std::array<fe::Ref<fe::GameObject>, 3> lightingPoint;

    // ---- drag, shake and swap --------------------------------------------------------------------
    UpdateInput<bool>          dragThis{*this, false};
    fe::Vector3                mousePos;
    fe::Vector3                deltaPos;
    fe::Vector3                switchDirection;
    fe::Vector3                originV3;  // rest position of the shake
    UpdateInput<bool>          shake{*this, false};
    float                      shakeMagnitude = 0.075f;
    fe::Ref<Square>            neighborSquare;
    fe::Ref<Item>              switchItem;
    std::vector<fe::Ref<Item>> marmaladeInThis_list;
    std::vector<fe::Ref<Item>> marmaladeInSwitch_list;
    fe::Ref<fe::Animator>      anim;  // triggers "appear", "stop", "tip" and the clearing ones
    bool                       destroying = false;
    bool                       match_destroying = false;
    bool                       appeared = false;  // the appear animation has reached its end once
    bool                       justCreatedItem = false;
    float                      xScale = 0;  // rest scale taken at start; the idle breathing moves it
    float                      yScale = 0;
    bool                       boost = false;
    fe::Vector2                moveDirection;

    // ---- show-only children, made on first use -------------------------------------------------
    // Null when the template makes no such children or the piece is being destroyed.
    enum class MergeFlash { Under01, Over03, Over04 };
    enum class Bling { Stripped, Package, Marmalade, Bomb };
    fe::SpriteRenderer* MergeEffect(MergeFlash which);
    fe::GameObject*     BlingEffects();
    fe::GameObject*     BlingEffect(Bling kind);
    fe::GameObject*     LightingPoint(std::size_t k);

    // ---- properties ------------------------------------------------------------------------------
    int                 color() const { return COLOR; }
    void                color(int value) { COLOR = value; }
    ItemsTypes          NextType() const { return nextType; }
    void                NextType(ItemsTypes value) { nextType = value; }
    fe::SpriteRenderer* sprRenderer() const;

    // ---- appearance ------------------------------------------------------------------------------
    // Draws a colour of the stage (never its last one with exceptColor) and sets the look by kind.
    void GenColor(bool exceptColor, bool onlyNONEType);
    void SetColor(int col);
    void HideSprite();
    // Becomes nextType, with its appear animation, sound and score when asked.
    void        ChangeType(bool showAni, bool add_score);
    void        SetAppeared() { appeared = true; }
    void        StartIdleAnim();
    fe::Routine AnimIdleStart();
    void        BlinkAnimation();
    void        GenRandomSprite();
    void        EnableBlingEffectByCurrentType();
    void        SetAnimationDestroyingFinished() {}

    // ---- neighbours ------------------------------------------------------------------------------
    Item*       GetLeftItem() const;
    Item*       GetTopItem() const;
    fe::Vector3 GetDeltaPositionFromSquare(const Square& sq, fe::Vector3 delta) const;
    void        CheckMatchSquareAndDestroyMatchBlocks(Square* square_val);

    // ---- swap ------------------------------------------------------------------------------------
    // The chooser's request to swap this piece with a side neighbour; refused for an old piece,
    // outside play and onto a wire cell.
    void        SwitchObject(Item* switchItemMethod);
    fe::Routine Switching();
    // A 2 x 2 block of this piece's colour around the target square, and of the partner's colour
    // around square; each fills its list when it finds one.
    bool CheckMarmaladeInThis();
    bool CheckMarmaladeInSwitch(Square& square);
    void SetStrippedExtra(fe::Vector3 dir);
    // The chooser's swipe number (1 up, 2 down, 3 left, 4 right, 0 none) as a Direction number.
    static int  GetDirectionSwitch(int temp_swipeDirectionInt);
    void        ResetDrag();
    fe::Vector3 GetMousePosition() const;
    // The piece's own drag reading, each frame while dragThis is set (the chooser is the game's
    // input path; nothing in the game sets dragThis). delta is the start point minus the pointer.
    void                   SwitchDirection(fe::Vector3 delta);
    static constexpr float kOwnDragThreshold = 0.1f;

    bool              backMove = false;
    int               matchesInThisItem = 0;
    int               matchesHereOneColor = 0;
    int               matchesInNeithborItem = 0;
    bool              thisItemHaveMatch = false;
    int               matchesHere = 0;
    double            startTime = 0;
    fe::Vector3       startPos;
    float             speed = 20;
    float             distCovered = 0;
    fe::RoutineHandle switchRoutine_;

    // ---- clearing and solo effects (powerups/Item_Clearing.cpp, powerups/Item_ColorBomb.cpp) -----
    // A hit on the piece's square takes it off the board: with waitfordestroy it waits, tagged
    // MATCH_ITEM, for its square's visible phase; otherwise it leaves by itself. A special piece
    // computes its effect and hits its cells at once, so a whole chain of specials resolves inside
    // this call; its show starts now when it was cleared directly, else at its cell's visible phase.
    void DestroyItem(bool waitfordestroy, bool destroyRoundBlock);
    void DestroyCor(bool waitfordestroy, bool destroyRoundBlock);
    // The solo effects; firstTrigger: cleared directly, so the effect starts its show too.
    void DestroyVertical(bool firstTrigger);
    void DestroyHorizontal(bool firstTrigger);
    void DestroyPackage(bool firstTrigger);
    void DestroyMarmalade(bool firstTrigger);
    // The colour bomb cleared alone: every piece of color is hit, and its show waits to shoot until
    // the bomb's own cell is finished, unless a skill or the stage's end set it off.
    void DirectDestroyBomb(Item& the_bomb_item, int color);
    // The colour clear centred on bombItem: the score, a waiting hit on every piece of colour p, and
    // the colour-bomb show, whose controller this piece keeps when it waits to shoot.
    void DestroyColor(Item& bombItem, int p, bool firstTrigger, bool destroy_grass_val);
    void DestroyColorCorWithOutDelay(Item& bombItem, int p, bool firstTrigger, bool destroy_grass_val);
    // The same as a routine that waits one physics step between collecting the cells and hitting them.
    fe::Routine DestroyColorCor(fe::Ref<Item> bombItem, int p, bool firstTrigger, bool destroy_grass_val);
    // Writes str followed by the piece's place.
    static void ShowLocationInfo(const Item& item, const std::string& str);
    static void ShowLocationInfo(const Square& /*square_val*/, const std::string& /*str*/) {}

    // ---- special pairs on a kept swap (powerups/Item_Pairs.cpp) ----------------------------------
    // The series a kept swap runs on the piece the player moved, with the piece it was swapped
    // with. Each check looks at both kinds itself; the one that applies hits the cells its pair
    // clears, starts the pair's show and resets the kinds, so no later check applies. The lists and
    // the target a check keeps are item1's, the piece the player moved.
    void        CheckSpecialPairs(Item& partner, int direction);
    void        CheckChocoBomb(Item& item1, Item& item2);
    void        DestroyCross(Item& item1, Item& item2, int direction, bool destroy_grass_able);
    void        CheckPackageAndStripped(Item& item1, Item& item2, int direction);
    void        CheckPackageAndPackage(Item& item1, Item& item2, int direction);
    void        CheckMarmaladeAndStripped(Item& item1, Item& item2, int direction);
    void        CheckMarmaladeAndPackage(Item& item1, Item& item2, int direction);
    void        CheckMarmaladeAndMarmalade(Item& item1, Item& item2, int direction);
    static bool IsStripe(ItemsTypes type);
    // The merge look a combination show gives a piece (powerups/Item_MergeLook.cpp): the kind's
    // bright sprite at sorting order 10, its three merge-effect sprites set and shown around it.
    void SetStrippedPositiveSpr();
    void SetPackagePositiveSpr();
    void SetMarmaladePositiveSpr();
    void SetBombPositiveSpr();
    // merge_effect_01 one sorting step under the piece's sprite, 03 one and 04 two over it; all
    // three shown or hidden.
    void EnableSpecialMergeEffect(bool is_enable);

    // ---- leaving the board (powerups/Item_Leaving.cpp) -------------------------------------------
    void        PlayDestroyAnimation(std::string_view anim_name);
    void        DelayPlayDestroyAnimation(std::string_view anim_name, float delay_time);
    fe::Routine DelayPlayDestroyAnimationCor(std::string anim_name, float delay_time);
    // The visible finish of a piece that waited: its fling or its shake, its own show when it is
    // special, its goal count and its removal.
    void DestroyMatchItem(ItemsTypes destroy_from_itemType, fe::Vector2 push, ParticleType particleType);
    fe::Routine        DestroyMatchItemCor(ItemsTypes destroy_from_itemType, fe::Vector2 push,
                                           ParticleType particleType);
    void               PlayAddForceAnimation(fe::Vector2 push, ParticleType particleType);
    static fe::Vector2 SetRandomForce(float x_min, float x_max, float y_min, float y_max, float x_powerUp);
    // The fall of a plain piece reached by colour-bomb stars; it counts the piece for the goal.
    void PlayNormalPhycicsAnimation();
    // The visible phase a leaving piece gives square_val: a pending hit there, a chain's wave.
    void CheckMatchSquareAndDestroyMatchBlock(Square* square_val, bool self_check);
    // Removals: smoothly with the disappear look (never an ingredient), quickly, or hidden.
    void SmoothDestroy(bool disappear_ani);
    void DirectDestroy();
    void HideDestroy(float life_time);
    // An ingredient on its exit leaves its cell and flies to its goal counter, where it counts.
    void        IngredientDestroy(bool ingredient_01);
    fe::Routine IngredientFlight(bool ingredient_01);
    // The extra-time pickup: a piece carrying "5sec" on a timed stage adds 5 seconds while playing.
    void DetermineLimitPlus5Obj();
    // Whatever look the piece plays: its goal count and its time pickup, once.
    void CountAsCleared();
    // The start of a falling cycle stops every piece's animation; a cut appear still counts as ended.
    void StopAnimation();

    // ---- falling along its path ------------------------------------------------------------------
    // One point of a fall: a square of the path, and where a teleport on it puts the piece.
    struct FallingPoint {
        fe::Vector3 vector3;
        bool        has_teleport = false;
        fe::Vector3 teleport_to;
    };
    // The logical move onto target_square: both links follow the piece. (-1, -1) from the fall
    // tracking marks a straight fall as pending.
    void CheckNeedToFall(Square& target_square, int row, int col);
    // Starts the fall along falling_path to the piece's square unless one runs; true when the piece
    // does not stand on its square yet.
    bool        StartFalling(float speed);
    fe::Routine FallingRoutine(float speed, bool animate);
    // The end of a fall: path emptied, shown, placed on its square, trigger area off.
    void                              LandOnSquare();
    bool                              FallRoutineRunning() const { return fallRoutine_.running(); }
    fe::Vector3                       FallRestPosition() const;  // its square's place, nearer the viewer
    fe::RoutineHandle                 fallRoutine_;
    static constexpr std::string_view kFallRoutine = "FallingRoutine";

    // ---- kinds -----------------------------------------------------------------------------------
    // The colour bomb and the colourless kinds carry the object's instance number as their colour.
    static bool HoldsInstanceColor(ItemsTypes type);
    static bool IsIngredient(ItemsTypes type) {
        return type == ItemsTypes::INGREDIENT_01 || type == ItemsTypes::INGREDIENT_02;
    }
    int InstanceColor() const;

    // The idle routine's name, so the clearing of a piece can stop it.
    static constexpr std::string_view kIdleRoutine = "AnimIdleStart";

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(fe::Collider2D& other) override;

  private:
    friend void WakeUpdateOf(Item& item);
    // Which show-only children were made; each kind is made once, so one destroyed since stays gone.
    enum ShowChildBit : unsigned { kMergeEffectsMade = 1u, kBlingMade = 2u, kLightingMade = 4u };
    unsigned          showChildrenMade_ = 0;
    bool              MakeShowChild(ShowChildBit bit, ItemShowChildren::Maker ItemShowChildren::*maker);
    fe::RoutineHandle changeRoutine_;
    fe::RoutineHandle idleRoutine_;
    bool              countedAsCleared_ = false;

    const ItemSprites&           Looks() const;
    bool                         FinishByOwnKind(ItemsTypes destroy_from_itemType);
    void                         ShowSprite(const fe::Sprite* sprite);
    const fe::Sprite*            SpriteOfType(ItemsTypes type, int color, bool closedEye) const;
    bool                         LookColorFor(ItemsTypes type, int& lookColor);
    std::vector<fe::Ref<Square>> ColourClearCells(Item& bombItem, int p, bool destroy_grass_val);
    void ColourClearHits(Item& bombItem, const std::vector<fe::Ref<Square>>& colourCells, bool firstTrigger);
    void BecomeIngredient(ItemsTypes type);
    void RemoveChildrenNamed(std::string_view name);
    void RepairKind();
    // True when the next Update would change nothing: it may sleep until an UpdateInput is written.
    bool        UpdateHasNothingToDo() const;
    void        StepShake();
    void        StepMerge();
    fe::Routine ChangeTypeRoutine(bool showAni, bool add_score);
    fe::Routine BlinkRoutine();
    fe::Routine GenRandomSpriteRoutine();
};

inline void WakeUpdateOf(Item& item) {
    item.WakeUpdate();
}

}  // namespace game
