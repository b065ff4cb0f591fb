// Board construction: the parsed cells become squares with their chequer, base blocks, obstacle
// layers, generator figures, gravity and grass or road cover; the outline is drawn around holes and
// edges, and the board flies in from the right.
#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>

#include "board/Background.h"
#include "board/CreateSourceAnimation.h"
#include "board/GameFieldAnim.h"
#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// Drawing orders inside the board.
constexpr int kOutlineOrder = 1;
constexpr int kUndestroyableOrder = 2;
constexpr int kObstacleOrder = 5;
constexpr int kBlockOrder = 6;
constexpr int kBlockTopOrder = 7;

constexpr fe::Vector3 kBlockLayerPlace{0, 0, -0.01f};
constexpr fe::Vector3 kObstacleLayerPlace{0, 0, -0.5f};
constexpr fe::Vector3 kSourceFigurePlace{0, 0.2f, -0.5f};

// The fly-in: from 15 units right of the rest place, a little past it at 0.7 s, at rest at 0.8 s.
constexpr float kAppearSeconds = 1.0f;
constexpr float kAppearFromRight = 15.0f;
constexpr float kAppearOvershoot = 0.2f;
constexpr float kAppearOvershootAt = 0.7f;
constexpr float kAppearRestAt = 0.8f;
constexpr float kBoardRaise = 1.3f;
constexpr float kIngredientBoardRaise = 1.6f;
constexpr float kBoardSpread = 2.75f;  // the board's rest place is its size over this, off centre
constexpr float kBlurAlpha = 0.8f;
constexpr float kBlurSeconds = 1.6f;

// The outline: straight pieces stand off the square, corner pieces almost on it.
constexpr float kEdgeOffset = 0.425f;
constexpr float kHoleEdgeOffset = 0.395f;
constexpr float kCornerOffset = 0.015f;

// Board directions in the board's local space: up is a smaller row and a larger y.
constexpr fe::Vector3 kLeft{-1, 0, 0};
constexpr fe::Vector3 kRight{1, 0, 0};
constexpr fe::Vector3 kUp{0, 1, 0};
constexpr fe::Vector3 kDown{0, -1, 0};

fe::SpriteRenderer* RendererOf(fe::GameObject& go) {
    return go.GetComponent<fe::SpriteRenderer>();
}

const fe::Sprite* At(const std::vector<fe::Sprite>& sprites, const std::size_t index) {
    return index < sprites.size() && sprites[index] ? &sprites[index] : nullptr;
}

void PlaceOutline(fe::GameObject& piece, const fe::Sprite& sprite, const float zRot,
                  const fe::Vector3 local) {
    if (fe::SpriteRenderer* spr = RendererOf(piece)) spr->sprite = sprite;
    piece.transform().localEulerAngles.z = zRot;
    piece.transform().localPosition = local;
}

// The side an edge square's outline piece moves out by, from its angle.
fe::Vector3 Outward(const float zRot) {
    if (zRot == 90) return kDown;
    if (zRot == 180) return kRight;
    if (zRot == 270) return kUp;
    return kLeft;
}

// ---- obstacle layers by kind ---------------------------------------------------------------------

// How a kind's layers are built.
enum class LayerBuild {
    Stack,       // count layers, bottom first
    OneOfThree,  // one layer, its look drawn at random from the kind's three templates
    Figure,      // the truck and its target: kept beside the layer list
};

using L = LevelManager;
using S = SquareTypes;
// The stage controller's fields a row names: a template, three templates, layer sprites.
// clang-format off
using Template  = fe::Template L::*;
using Templates = std::array<fe::Template, 3> L::*;
using Sprites   = std::vector<fe::Sprite> L::*;
// clang-format on

// The layers of an obstacle kind: from one template (every layer) or from one template per layer,
// with the stage controller's layer sprites (bottom first), their drawing order, and whether the
// square's piece leaves for it.
struct ObstacleLayers {
    SquareTypes kind;
    LayerBuild  build;
    Template    one;      // or
    Templates   byLayer;  // one template per layer
    int         count;
    Sprites     sprites;  // none: the templates' own looks
    int         order;
    bool        takesPiece;
};

// One layer from its template; a kind that takes the square's piece away says so.
constexpr ObstacleLayers Single(S kind, Template one, bool takesPiece = false) {
    return {kind, LayerBuild::Stack, one, nullptr, 1, nullptr, kObstacleOrder, takesPiece};
}
// count layers from one template, with its layer sprites.
constexpr ObstacleLayers Same(S kind, Template one, int count, Sprites sprites) {
    return {kind, LayerBuild::Stack, one, nullptr, count, sprites, kObstacleOrder, false};
}
// count layers, layer i from template i, with its layer sprites.
constexpr ObstacleLayers PerLayer(S kind, Templates byLayer, int count, Sprites sprites = nullptr) {
    return {kind, LayerBuild::Stack, nullptr, byLayer, count, sprites, kObstacleOrder, false};
}
constexpr ObstacleLayers Figure(S kind, Template one) {
    return {kind, LayerBuild::Figure, one, nullptr, 1, nullptr, kObstacleOrder, true};
}
constexpr ObstacleLayers OneOfThree(S kind, Templates three, int order) {
    return {kind, LayerBuild::OneOfThree, nullptr, three, 1, nullptr, order, false};
}

constexpr bool kTakesPiece = true;

constexpr ObstacleLayers kObstacleLayers[] = {
    Single(S::WIREBLOCK, &L::wireBlockPrefab),
    Single(S::LITEWIREBLOCK, &L::liteWireBlockPrefab),
    Single(S::SOLIDBLOCK, &L::solidBlockPrefab),
    OneOfThree(S::UNDESTROYABLE, &L::undestroyBlockPrefabs, kUndestroyableOrder),
    Single(S::THRIVING, &L::thrivingBlockPrefab, kTakesPiece),
    Single(S::GRAVITYBLOCK, &L::gravityBlockPrefab, kTakesPiece),
    Single(S::TIMEBLOCK, &L::timeBlockPrefab, kTakesPiece),
    Single(S::EXCREMENTBLOCK, &L::excrementBlockPrefab),
    Same(S::DOUBLEEXCREMENTBLOCK, &L::doubleExcrementBlockPrefab, 2, &L::doubleExcrement),
    Same(S::TRIPLEEXCREMENTBLOCK, &L::doubleExcrementBlockPrefab, 3, &L::trippleExcrement),
    Figure(S::TRUCKBLOCK, &L::truckPrefab),
    Figure(S::TRUCK_TARGET_BLOCK, &L::truckTargetPrefab),
    PerLayer(S::ICE_BLOCK, &L::icePrefabs, 1),
    PerLayer(S::ICE_DOUBLEBLOCK, &L::icePrefabs, 2, &L::ice_doubleblock_spr),
    PerLayer(S::ICE_TRIPLEBLOCK, &L::icePrefabs, 3, &L::ice_doubleblock_spr),
    PerLayer(S::BLUE_CHAIN_BLOCK, &L::blueChainPrefabs, 1),
    PerLayer(S::BLUE_DOUBLE_CHAIN_BLOCK, &L::blueChainPrefabs, 2, &L::blue_chain_spr),
    PerLayer(S::BLUE_TRIPLE_CHAIN_BLOCK, &L::blueChainPrefabs, 3, &L::blue_chain_spr),
    PerLayer(S::RED_CHAIN_BLOCK, &L::redChainPrefabs, 1),
    PerLayer(S::RED_DOUBLE_CHAIN_BLOCK, &L::redChainPrefabs, 2, &L::red_chain_spr),
    PerLayer(S::RED_TRIPLE_CHAIN_BLOCK, &L::redChainPrefabs, 3, &L::red_chain_spr),
};

const ObstacleLayers* LayersOf(const SquareTypes kind) {
    for (const ObstacleLayers& layers : kObstacleLayers)
        if (layers.kind == kind) return &layers;
    return nullptr;
}

}  // namespace

fe::Vector3 LevelManager::SquareLocalPosition(const int col, const int row) const {
    return {firstSquarePosition.x + squareWidth * static_cast<float>(col),
            firstSquarePosition.y - squareHeight * static_cast<float>(row), 0};
}

// ---- squares -------------------------------------------------------------------------------------

void LevelManager::GenerateLevel() {
    const fe::Vector3 pos{-static_cast<float>(maxCols) / kBoardSpread,
                          static_cast<float>(maxRows) / kBoardSpread, -10};
    if (DebugSettings::Current().stage_create) fe::Log::Write("GenerateLevel()......");
    squaresArray.resize(static_cast<std::size_t>(maxCols * maxRows));
    // The chequer alternates along each row; square (0, 0) is light on even widths only.
    const int lightParity = maxCols % 2 == 1 ? 1 : 0;
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col) CreateSquare(col, row, (col + row) % 2 == lightParity);
    AnimateField(pos);
}

void LevelManager::CreateSquare(const int col, const int row, const bool chessColor) {
    if (DebugSettings::Current().stage_create) fe::Log::Write(fmt::format("CreateSquare ({},{})", row, col));
    if (!squarePrefab || !GameField) {
        fe::Log::Write("(ERROR) CreateSquare: the scene gave no square template or no board object");
        return;
    }
    fe::GameObject& go = fe::InstantiateLocal(squarePrefab, GameField->transform());
    go.transform().localPosition = SquareLocalPosition(col, row);
    fe::SpriteRenderer* const chequer = RendererOf(go);
    if (chessColor && chequer && squareSprite1) chequer->sprite = squareSprite1;
    Square* const square = go.GetComponent<Square>();
    if (!square) {
        fe::Log::Write("(ERROR) CreateSquare: the square template holds no Square");
        return;
    }

    const std::size_t index = static_cast<std::size_t>(col + row * maxCols);
    squaresArray[index] = *square;
    square->row = row;
    square->col = col;
    square->type = SquareTypes::EMPTY;
    go.name = fmt::format("({},{})Square", row, col);
    square->DisableSpecialItemAnimation();

    if (target == Target::PUSH) CreateRoad(row, col, *square);
    if (target == Target::GRASS) CreateGrass(row, col, *square);

    if (index >= levelSquaresFile.size()) {
        fe::Log::Write("levelSquaresFile[row*maxCols + col] == null");
        if (levelSquaresFile.empty()) fe::Log::Write("levelSquaresFile[0] == null");
        return;
    }
    const SquareBlocks& cell = levelSquaresFile[index];
    switch (cell.block) {
        case SquareTypes::NONE:
            if (chequer) chequer->SetEnabled(false);
            square->type = SquareTypes::NONE;
            square->PropertySwitch();
            break;
        case SquareTypes::EMPTY:
            CreateObstacles(col, row, *square, SquareTypes::NONE);
            break;
        case SquareTypes::BLOCK:
            AddLayer(*square, blockPrefab, kBlockLayerPlace, nullptr, kBlockOrder, true);
            square->type = SquareTypes::BLOCK;
            CreateObstacles(col, row, *square, SquareTypes::NONE);
            break;
        case SquareTypes::DOUBLEBLOCK:
            AddLayer(*square, blockPrefab, kBlockLayerPlace, At(doubleBlock, 0), kBlockOrder, false);
            AddLayer(*square, blockPrefab, kBlockLayerPlace, At(doubleBlock, 1), kBlockTopOrder, true);
            square->type = SquareTypes::DOUBLEBLOCK;
            CreateObstacles(col, row, *square, SquareTypes::NONE);
            break;
        default:
            // The parser refuses every other base; a cell that slipped through gets nothing.
            break;
    }
    CreateSource(col, row, *square, cell.source);
    square->gravityDir = cell.direction;
    if (square->grassSquare) square->grassSquare->_grass = cell.grass;
}

fe::GameObject* LevelManager::AddLayer(Square& square, const fe::Template& layerTemplate,
                                       const fe::Vector3 local, const fe::Sprite* sprite, const int order,
                                       const bool shown) {
    if (!layerTemplate) {
        fe::Log::Write(
            fmt::format("(ERROR) ({},{}) : the scene gave no layer template", square.row, square.col));
        return nullptr;
    }
    fe::GameObject& layer = fe::InstantiateLocal(layerTemplate, square.transform());
    layer.transform().localPosition = local;
    if (fe::SpriteRenderer* spr = RendererOf(layer)) {
        if (sprite) spr->sprite = *sprite;
        spr->sortingOrder = order;
    }
    layer.SetActive(shown);
    square.block.emplace_back(layer);
    return &layer;
}

void LevelManager::CreateGrass(const int row, const int col, Square& square) {
    const std::size_t index = static_cast<std::size_t>(col + row * maxCols);
    if (index >= levelSquaresFile.size() || levelSquaresFile[index].grass != Grass::GRASS) return;
    if (DebugSettings::Current().stage_create) fe::Log::Write(fmt::format("CreateGrass ({},{})", row, col));
    GrassSquare* const cover = square.grassSquare.get();
    if (!cover) return;
    cover->_grass = Grass::GRASS;
    cover->has_calculate = true;  // starts covered and is never counted
    cover->switchTextureByGrassType();
    if (cover->spr) cover->spr->SetEnabled(true);
}

void LevelManager::CreateRoad(const int row, const int col, Square& square) {
    const std::size_t index = static_cast<std::size_t>(col + row * maxCols);
    if (index >= levelSquaresFile.size()) return;
    const int road = static_cast<int>(levelSquaresFile[index].grass);
    if (road < static_cast<int>(Grass::ROAD_U2D)) return;
    if (DebugSettings::Current().stage_create) fe::Log::Write(fmt::format("CreateRoad ({},{})", row, col));
    GrassSquare* const cover = square.grassSquare.get();
    if (!cover) return;
    cover->_grass = static_cast<Grass>(road);
    if (!cover->spr) return;
    if (const fe::Sprite* look = At(road_sprites, static_cast<std::size_t>(road))) cover->spr->sprite = *look;
    cover->spr->SetEnabled(true);
}

// ---- obstacles -----------------------------------------------------------------------------------

void LevelManager::CreateObstacles(const int col, const int row, Square& square, const SquareTypes type) {
    SquareTypes kind = type;
    if (kind == SquareTypes::NONE) {
        const std::size_t index = static_cast<std::size_t>(col + row * maxCols);
        kind = index < levelSquaresFile.size() ? levelSquaresFile[index].obstacle : SquareTypes::NONE;
    }
    const ObstacleLayers* const layers = LayersOf(kind);
    if (!layers) {
        // No obstacle of this number: the square keeps its kind.
        square.PropertySwitch();
        return;
    }
    if (layers->takesPiece) {
        if (Item* piece = square.item.get()) fe::Destroy(piece->gameObject());
        square.item.reset();
    }
    const auto templateOf = [&](const int layer) -> const fe::Template& {
        if (layers->one) return this->*layers->one;
        const std::array<fe::Template, 3>& three = this->*layers->byLayer;
        if (layers->build != LayerBuild::OneOfThree) return three[static_cast<std::size_t>(layer)];
        return three[static_cast<std::size_t>(fe::Random::Presentation().Range(0, 3))];
    };
    for (int layer = 0; layer < layers->count; ++layer) {
        // Bottom first: the lower layers carry the first sprites and are hidden.
        const bool        top = layer + 1 == layers->count;
        const fe::Sprite* sprite =
            layers->sprites ? At(this->*layers->sprites, static_cast<std::size_t>(layer)) : nullptr;
        fe::GameObject* made =
            AddLayer(square, templateOf(layer), kObstacleLayerPlace, sprite, layers->order, top);
        // The truck and its target stand beside the layer list: a hit moves them, it never breaks them.
        if (made && layers->build == LayerBuild::Figure) {
            square.block.pop_back();
            square.truck_Obj = *made;
        }
    }
    // A block under the obstacle keeps only its layer object: once the obstacle's last layer
    // breaks, the square is EMPTY and the block no longer counts (the win check recounts the goal).
    square.type = kind;
    square.PropertySwitch();
}

// ---- generators ----------------------------------------------------------------------------------

void LevelManager::CreateSource(const int /*col*/, const int /*row*/, Square& square,
                                const game::CreateSource type) {
    if (type == game::CreateSource::NONE || type == game::CreateSource::EMPTY) return;
    if (!sourcePrefab) {
        fe::Log::Write(
            fmt::format("(ERROR) ({},{}) : the scene gave no generator template", square.row, square.col));
        return;
    }
    fe::GameObject& figure = fe::InstantiateLocal(sourcePrefab, square.transform());
    figure.transform().localPosition = kSourceFigurePlace;
    square.source = type;
    square.source_animation = figure.GetComponent<CreateSourceAnimation>();
    if (square.source_animation && square.source_animation->content_spr)
        if (const fe::Sprite* look = At(source_content, static_cast<std::size_t>(type)))
            square.source_animation->content_spr->sprite = *look;

    // The special generators come in groups of four: always, every second, third and fourth move.
    const int  n = static_cast<int>(type);
    const bool special = (n >= static_cast<int>(game::CreateSource::PACKAGE_ALWAYS) &&
                          n <= static_cast<int>(game::CreateSource::ROBOT_FOURTH)) ||
                         n >= static_cast<int>(game::CreateSource::OLD_ALWAYS);
    if (!special) return;
    struct Rhythm {
        int quantity;
        int interval;  // 0: left as it is
    };
    constexpr std::array<Rhythm, 4> kRhythms{{{10, 0}, {5, 2}, {3, 3}, {2, 4}}};
    const Rhythm&                   rhythm =
        kRhythms[static_cast<std::size_t>((n - static_cast<int>(game::CreateSource::PACKAGE_ALWAYS)) % 4)];
    square.gen_special_items_quantity = rhythm.quantity;
    if (rhythm.interval != 0) square.gen_special_items_Interval = rhythm.interval;
}

// ---- outline -------------------------------------------------------------------------------------

void LevelManager::GenerateOutline() {
    for (int row = 0; row < maxRows; ++row) SetOutline(0, row, 0);
    for (int col = 0; col < maxCols; ++col) SetOutline(col, maxRows - 1, 90);
    for (int row = maxRows - 1; row >= 0; --row) SetOutline(maxCols - 1, row, 180);
    for (int col = maxCols - 1; col >= 0; --col) SetOutline(col, 0, 270);
    for (int row = 1; row < maxRows - 1; ++row)
        for (int col = 1; col < maxCols - 1; ++col) SetOutline(col, row, 0);
}

fe::GameObject& LevelManager::CreateOutline(Square& square) {
    fe::GameObject& piece = square.gameObject().scene().CreateObject("outline", &square.transform());
    auto&           spr = piece.AddComponent<fe::SpriteRenderer>();
    spr.sprite = outline1;
    // The outline draws on the cells' sorting layer.
    if (const fe::SpriteRenderer* cell = RendererOf(square.gameObject()))
        spr.sortingLayerName = cell->sortingLayerName;
    spr.sortingOrder = kOutlineOrder;
    return piece;
}

void LevelManager::SetOutline(const int col, const int row, const float zRot) {
    Square* const square = GetSquare(col, row, false);
    if (!square) return;
    // Clamped: off the board a square is its own neighbour.
    const auto hole = [this](const int c, const int r) {
        const Square* s = GetSquare(c, r, true);
        return !s || s->type == SquareTypes::NONE;
    };
    const bool left = hole(col - 1, row), right = hole(col + 1, row);
    const bool up = hole(col, row - 1), down = hole(col, row + 1);

    if (!square->IsNone()) {
        const bool edge = col == 0 || row == 0 || col == maxCols - 1 || row == maxRows - 1;
        if (edge) {
            fe::GameObject& piece = CreateOutline(*square);
            PlaceOutline(piece, outline1, zRot, Outward(zRot) * kEdgeOffset);
            const bool top = row == 0, bottom = row == maxRows - 1, first = col == 0,
                       last = col == maxCols - 1;
            if (top && first) PlaceOutline(piece, outline3, 180, (kLeft + kUp) * kCornerOffset);
            if (top && last) PlaceOutline(piece, outline3, 90, (kRight + kUp) * kCornerOffset);
            if (bottom && first) PlaceOutline(piece, outline3, -90, (kLeft + kDown) * kCornerOffset);
            if (bottom && last) PlaceOutline(piece, outline3, 0, (kRight + kDown) * kCornerOffset);
            return;
        }
        struct Corner {
            int         dCol, dRow;
            fe::Vector3 at;
            float       zRot;
        };
        const Corner corners[] = {{-1, -1, kLeft + kUp, 180},
                                  {1, -1, kRight + kUp, 90},
                                  {-1, 1, kLeft + kDown, 270},
                                  {1, 1, kRight + kDown, 0}};
        for (const Corner& c : corners)
            if (hole(col + c.dCol, row + c.dRow) && hole(col + c.dCol, row) && hole(col, row + c.dRow))
                PlaceOutline(CreateOutline(*square), outline3, c.zRot, c.at * kCornerOffset);
        return;
    }

    // A hole: inner corners where two sides meet a square, else straight edges.
    struct InnerCorner {
        bool  applies;
        float zRot;
    };
    const InnerCorner inner[] = {
        {!left && !up, 0}, {!right && !down, 180}, {!right && !up, 270}, {!left && !down, 90}};
    bool cornered = false;
    for (const InnerCorner& c : inner) {
        if (!c.applies) continue;
        PlaceOutline(CreateOutline(*square), outline2, c.zRot, fe::Vector3::zero());
        cornered = true;
    }
    if (cornered) return;
    struct Edge {
        bool        applies;
        fe::Vector3 side;
        float       zRot;
    };
    const Edge edges[] = {{!up, kUp, 90}, {!down, kDown, 90}, {!left, kLeft, 0}, {!right, kRight, 0}};
    for (const Edge& e : edges)
        if (e.applies) PlaceOutline(CreateOutline(*square), outline1, e.zRot, e.side * kHoleEdgeOffset);
}

// ---- fly-in --------------------------------------------------------------------------------------

void LevelManager::AnimateField(const fe::Vector3 pos) {
    if (!GameField) return;
    const float y = pos.y + (target == Target::INGREDIENT ? kIngredientBoardRaise : kBoardRaise);
    auto        clip = std::make_shared<fe::AnimationClip>("appear", kAppearSeconds);
    clip->SetCurve(fe::AnimProperty::LocalPositionX,
                   {{0, pos.x + kAppearFromRight},
                    {kAppearOvershootAt, pos.x - kAppearOvershoot},
                    {kAppearRestAt, pos.x}},
                   fe::CurveMode::Flat);
    clip->SetCurve(fe::AnimProperty::LocalPositionY, {{0, y}, {kAppearSeconds, y}}, fe::CurveMode::Flat);
    clip->AddEvent(kAppearSeconds, "EndAnimGamField");

    fe::Animation* animation = GameField->GetComponent<fe::Animation>();
    if (!animation) animation = &GameField->AddComponent<fe::Animation>();
    animation->AddClip(clip, "appear");
    animation->Play("appear");
    GameField->transform().localPosition = {pos.x + kAppearFromRight, y, 0};
    if (gameFieldAnim) gameFieldAnim->originV3 = {pos.x, y, 0};
    if (background) background->SetBlurBackGroundAlpha(kBlurAlpha, kBlurSeconds);
}

bool LevelManager::HasSpecialGravity() const {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square && square->gravityDir != Direction::DOWN) return true;
    return false;
}

}  // namespace game
