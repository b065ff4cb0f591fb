// A square's new pieces: at the first fill, and at generators with their rhythms, ingredient rules
// and the time bonus.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/CreateSourceAnimation.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// A timed stage's bonus piece: one chance in (seconds left + this) per generated piece.
constexpr int   kTimeBonusSlack = 20;
constexpr int   kTimeBonusSlackAtTimer = 3;  // at an ADD_TIMER generator
constexpr int   kTimeBonusHit = 1;           // the draw that wins
constexpr float kTimeBonusScale = 2.0f;

constexpr float kPieceScale = 0.6f;
constexpr float kPieceNearer = 0.2f;  // pieces stand this much nearer the viewer than their square

// How a generator kind decides the kind of its pieces.
enum class Rhythm {
    Plain = 0,       // plain pieces only
    Ingredient = 1,  // an ingredient when the board and the goal call for one
    Always = 2,      // its special kind every time
    Timed = 3,       // its special kind every few moves, a few times
};

enum class IngredientWhen {
    AtStartAndAfter = 0,
    OnlyStart = 1,
    OnlyAfter = 2,
};

struct SourceRule {
    Rhythm         rhythm = Rhythm::Plain;
    ItemsTypes     kind = ItemsTypes::NONE;
    int            ingredient = 0;  // 1 or 2
    IngredientWhen when = IngredientWhen::AtStartAndAfter;
};

// The special kinds of the generator kinds from PACKAGE_ALWAYS on, four kinds each (_ALWAYS,
// _TWICE, _THIRD, _FOURTH).
constexpr ItemsTypes kSpecialOfSource[] = {
    ItemsTypes::PACKAGE,
    ItemsTypes::VERTICAL_STRIPPED,
    ItemsTypes::HORIZONTAL_STRIPPED,
    ItemsTypes::BOMB,
    ItemsTypes::MARMALADE,
    ItemsTypes::ROBOT,
    ItemsTypes::INFLUENZA,
    ItemsTypes::OLD,
};
constexpr int kFirstSpecialSource = static_cast<int>(CreateSource::PACKAGE_ALWAYS);
constexpr int kFirstIngredientSource = static_cast<int>(CreateSource::INGREDIENT_01_AT_START_AND_AFTER);
constexpr int kLastIngredientSource = static_cast<int>(CreateSource::INGREDIENT_02_ONLY_AFTER);
constexpr int kSourcesPerSpecial = 4;
constexpr int kSourcesPerIngredient = 3;

SourceRule RuleOf(const CreateSource source) {
    const int n = static_cast<int>(source);
    if (n >= kFirstIngredientSource && n <= kLastIngredientSource) {
        const int at = n - kFirstIngredientSource;
        return {Rhythm::Ingredient, ItemsTypes::NONE, 1 + at / kSourcesPerIngredient,
                static_cast<IngredientWhen>(at % kSourcesPerIngredient)};
    }
    const int special = n - kFirstSpecialSource;
    if (special >= 0 && special < kSourcesPerSpecial * static_cast<int>(std::size(kSpecialOfSource))) {
        const ItemsTypes kind = kSpecialOfSource[special / kSourcesPerSpecial];
        return {special % kSourcesPerSpecial == 0 ? Rhythm::Always : Rhythm::Timed, kind};
    }
    return {};
}

bool IsIngredientSource(const CreateSource source) {
    return RuleOf(source).rhythm == Rhythm::Ingredient;
}

template <class T>
const T* At(const std::vector<T>& list, const int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

// The look a generator gives its piece at once; the piece sets its final look when it starts.
void ShowLook(Item& piece, const fe::Sprite* sprite) {
    if (sprite && piece.SprRenderer) piece.SprRenderer->sprite = *sprite;
}

void SetSpriteShown(Item& piece, const bool shown) {
    if (piece.SprRenderer) piece.SprRenderer->SetEnabled(shown);
}

// A new piece from the stage controller's piece template; a pending time bonus of the controller
// goes with it.
Item* MakePiece(LevelManager& level, const fe::Vector3 position, fe::Transform* parent) {
    if (!level.itemPrefab) {
        fe::Log::Write("(ERROR) Square can not gen item without the piece template");
        return nullptr;
    }
    fe::GameObject& go = fe::Instantiate(level.itemPrefab, position, {}, parent);
    Item*           piece = go.GetComponent<Item>();
    if (!piece) {
        fe::Log::Write("(ERROR) Square can not gen item: the piece template has no Item");
        fe::Destroy(go);
        return nullptr;
    }
    if (level.genItemAddSec) {
        level.genItemAddSec = false;
        piece->shouldAdd5sec = true;
    }
    go.transform().localScale = {kPieceScale, kPieceScale, 0};
    return piece;
}

// The way pieces queue up outside the board: against the gravity of the square they fall in by.
fe::Vector3 AgainstGravity(const Direction gravity) {
    switch (gravity) {
        case Direction::DOWN:
            return {0, 1, 0};
        case Direction::UP:
            return {0, -1, 0};
        case Direction::LEFT:
            return {1, 0, 0};
        case Direction::RIGHT:
            return {-1, 0, 0};
        case Direction::NONE:
            break;
    }
    return {0, 0, 0};
}

// The timed test of a generator: enough moves since its last special piece and some left to make.
bool TimedTestHolds(const Square& source) {
    return source.can_gen_special_items_round >= source.gen_special_items_Interval &&
           source.gen_special_items_quantity >= 1;
}

bool TimedTestPasses(Square& source) {
    if (!TimedTestHolds(source)) return false;
    --source.gen_special_items_quantity;
    source.can_gen_special_items_round = 0;
    return true;
}

// An ingredient of kind k is made while the board holds none of that kind and the goal still
// needs one.
bool IngredientCalledFor(const LevelManager& level, const int k) {
    const std::optional<std::vector<Item*>> onBoard = level.GetIngredients(k);
    return onBoard && onBoard->empty() && level.CheckIngredientNeedGenByTarget(k);
}

void BecomeKind(Item& piece, const ItemsTypes kind) {
    piece.currentType = piece.debugType = kind;
}

void GiveSpecialKind(Item& piece, const ItemsTypes kind) {
    BecomeKind(piece, kind);
    const ItemSprites* looks = piece.sprites.get();
    if (!looks) return;
    switch (kind) {
        case ItemsTypes::PACKAGE:
            ShowLook(piece, At(looks->packageItems, piece.COLOR));
            break;
        case ItemsTypes::VERTICAL_STRIPPED:
            if (const StripedItem* striped = At(looks->stripedItems, piece.COLOR))
                ShowLook(piece, &striped->vertical);
            break;
        case ItemsTypes::HORIZONTAL_STRIPPED:
            if (const StripedItem* striped = At(looks->stripedItems, piece.COLOR))
                ShowLook(piece, &striped->horizontal);
            break;
        case ItemsTypes::BOMB:
            ShowLook(piece, At(looks->bombItems, 0));
            piece.COLOR = piece.InstanceColor();
            break;
        case ItemsTypes::MARMALADE:
            ShowLook(piece, At(looks->marmaladeItems, piece.COLOR));
            break;
        default:
            break;  // ROBOT, INFLUENZA and OLD get their look when they start
    }
}

// The kind a generator's rule gives its new piece. The source's gen_item_count already counts
// this piece, so 1 means the square's first piece ever, the first fill's included.
void GiveGeneratedKind(Square& source, Item& piece, const LevelManager& level) {
    const SourceRule rule = RuleOf(source.source);
    switch (rule.rhythm) {
        case Rhythm::Plain:
            if (source.source == CreateSource::NONE || source.source == CreateSource::EMPTY)
                piece.nextType = ItemsTypes::NONE;
            if (source.source == CreateSource::OLD && TimedTestHolds(source))
                fe::Log::Write("ERROR : 錯誤的CreateSource內容");
            if (static_cast<int>(source.source) < 0 || static_cast<int>(source.source) >= kCreateSourceCount)
                fe::Log::Write(fmt::format("(ERROR) {} CreateSource {} is unknown, a plain piece made",
                                           PlaceOf(source), static_cast<int>(source.source)));
            return;
        case Rhythm::Ingredient: {
            const bool first = source.gen_item_count == 1;
            const bool inTurn = rule.when == IngredientWhen::AtStartAndAfter ||
                                (rule.when == IngredientWhen::OnlyStart && first) ||
                                (rule.when == IngredientWhen::OnlyAfter && !first);
            if (!inTurn || !IngredientCalledFor(level, rule.ingredient)) return;
            BecomeKind(piece, rule.ingredient == 1 ? ItemsTypes::INGREDIENT_01 : ItemsTypes::INGREDIENT_02);
            if (piece.sprites) ShowLook(piece, At(piece.sprites->ingredientItems, rule.ingredient - 1));
            return;
        }
        case Rhythm::Always:
            GiveSpecialKind(piece, rule.kind);
            return;
        case Rhythm::Timed:
            if (TimedTestPasses(source)) GiveSpecialKind(piece, rule.kind);
            return;
    }
}

}  // namespace

// ---- new pieces ----------------------------------------------------------------------------------

Item* Square::PrepareGame_GenItem(const bool show_sprRenderer) {
    ++gen_item_count;
    if (IsNone() && !accessible) return nullptr;
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return nullptr;

    fe::Vector3 position = transform().position();
    position.z -= kPieceNearer;
    Item* piece = MakePiece(*level, position, transform().parent());
    if (!piece) return nullptr;
    piece->square = *this;
    piece->gen_falling = false;
    if (piece->_BoxCollider2D) piece->_BoxCollider2D->SetEnabled(false);
    item = *piece;
    SetSpriteShown(*piece, show_sprRenderer);
    return piece;
}

Item* Square::GenItem(Square& source_square, Square& target_square) {
    // Only a generator makes pieces.
    if (!source_square.can_gen_item) {
        fe::Log::Write("(ERROR) " + PlaceOf(source_square) + " can NOT gen item!");
        return nullptr;
    }
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return nullptr;

    // The move counter rises once for the first piece made after each change of the limit.
    ++source_square.gen_item_count;
    ++source_square.gen_item_count_this_round;
    if (source_square.gen_item_limit != level->limit) ++source_square.can_gen_special_items_round;
    source_square.gen_item_limit = level->limit;

    if (DebugSettings::Current().fall)
        fe::Log::Write(PlaceOf(source_square) + " will gen item to " + PlaceOf(target_square));

    // The piece queues up outside the board, hidden until it passes the generator's
    // mask. A square without gravity has no outside: its piece starts on the generator.
    fe::Vector3 position = source_square.transform().position();
    position.z -= kPieceNearer;
    position =
        position + AgainstGravity(gravityDir) *
                       (kGenQueueSpacing * static_cast<float>(source_square.gen_item_count_this_round));
    fe::Transform* board =
        level->GameField ? &level->GameField->transform() : source_square.transform().parent();
    Item* piece = MakePiece(*level, position, board);
    if (!piece) return nullptr;
    piece->falling_path.push_back(source_square);
    SetSpriteShown(*piece, false);
    piece->square = target_square;
    piece->born_from_row = source_square.row;
    piece->born_from_col = source_square.col;
    piece->gen_square = source_square;

    // At most one time-bonus piece between two settles of a timed stage.
    if (level->limitType == LIMIT::TIME && level->can_gen_extra_item_this_round) {
        const int slack =
            source_square.source == CreateSource::ADD_TIMER ? kTimeBonusSlackAtTimer : kTimeBonusSlack;
        const int n = level->limit + slack;
        if (fe::Random::Range(0, n) == kTimeBonusHit && level->GameStatus == GameState::Playing) {
            if (const fe::Template* mark = fe::Resources::Load("Prefabs/5sec")) {
                fe::GameObject& bonus = fe::InstantiateLocal(*mark, piece->transform());
                bonus.name = "5sec";
                bonus.transform().localPosition = fe::Vector3::zero();
                bonus.transform().localScale = {kTimeBonusScale, kTimeBonusScale, kTimeBonusScale};
                level->can_gen_extra_item_this_round = false;
            }
        }
    }

    if (DebugSettings::Current().fall && gravityDir == Direction::DOWN)
        fe::Log::Write(fmt::format(
            "{}GenItem() => gen_item_count_this_round:{},pos = ({:.2f}, {:.2f}, {:.2f})", PlaceOf(*this),
            source_square.gen_item_count_this_round, position.x, position.y, position.z));

    piece->justCreatedItem = true;
    target_square.item = *piece;

    // The kind from the generator's rule, then a colour of the stage for every kind.
    GiveGeneratedKind(source_square, *piece, *level);
    const int colours = std::min(level->colorLimit, static_cast<int>(level->color_list.size()));
    if (colours > 0)
        piece->COLOR = level->color_list[static_cast<std::size_t>(fe::Random::Range(0, colours))];

    // The generator's figure says what comes next.
    if (CreateSourceAnimation* figure = source_square.source_animation.get()) {
        CreateMechineCondition shown = CreateMechineCondition::Creatable;
        if (!IsIngredientSource(source_square.source) &&
            source_square.can_gen_special_items_round >= source_square.gen_special_items_Interval - 1)
            shown = CreateMechineCondition::WillFall;
        if (source_square.gen_special_items_quantity <= 0) shown = CreateMechineCondition::Uncreatable;
        figure->SetMechineActive(shown);
    }

    return target_square.item.get();
}

}  // namespace game
