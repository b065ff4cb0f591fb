// The placeholder painter and the sprite library: pattern names, distinct pieces, files before paint;
// every sprite the game scene names is painted, each board family has a look of its own, and the
// board's rim runs round it outside its cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "board/GrassSquare.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneData.h"
#include "scenes/PlaceholderArt.h"
#include "scenes/Scenes.h"
#include "scenes/StageBackgrounds.h"

namespace fe {
namespace {

// Each case goes straight through the static Match, so no harness, painter or scene is needed
// here.
TEST(SpritePainterTable, MatchesExactNamesAndNumberedPatterns) {
    struct Case {
        const char*        pattern;
        const char*        name;
        // The value Match must return: the number read at the '#', 0 for a pattern without one
        // that fits exactly, and nullopt for no match.
        std::optional<int> number;
    };
    // The '#' must take at least one digit and nothing but digits, and the text on both sides must
    // fit to the end of the name. So "item_12" gives 12, while "item_-1" fails on the sign and
    // "item_3b" on the letter left over.
    const Case cases[] = {
        {"bomb", "bomb", 0},
        {"bomb", "bombs", std::nullopt},
        {"item_#", "item_3", 3},
        {"item_#", "item_12", 12},
        {"item_#", "item_", std::nullopt},
        {"item_#", "item_x", std::nullopt},
        {"item_#", "item_-1", std::nullopt},
        {"item_#", "item_3b", std::nullopt},
        {"block_#_top", "block_2_top", 2},
        {"stripe_h_#", "stripe_v_1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
        // Two optionals are compared here, and nullopt is not equal to 0. A name wrongly accepted
        // with number 0 therefore still fails a case that expects no match.
        EXPECT_EQ(SpritePainterTable::Match(c.pattern, c.name), c.number);
    }
}

// The share of pixels where two pictures differ clearly in colour or coverage.
double Difference(const Bitmap& a, const Bitmap& b, bool shapeOnly) {
    // Pictures of unequal size count as wholly different. The return also keeps b.At inside its
    // picture, since the loop below runs over a's width and height.
    if (a.width != b.width || a.height != b.height) return 1;
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            // A pixel is covered from alpha 129 up, so a soft edge that varies on one side of that
            // line does not count as a change of shape.
            const bool coverage = (p.a > 128) != (q.a > 128);
            // The three channel differences are summed, and the sum must pass 90: (200, 100, 50)
            // against (170, 70, 20) gives exactly 90 and still counts as alike.
            const bool colour = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90;
            differ += shapeOnly ? coverage : (coverage || colour);
        }
    // The cast comes before the division, which would otherwise cut the share down to 0 or 1. Both
    // pictures must have at least one pixel, as the area is the divisor.
    return static_cast<double>(differ) / (a.width * a.height);
}

// Shape and colour are measured apart, so that pieces can be told from one another by silhouette
// alone. The shape limit is low, 3% of the pixels, because solid pieces share most of their
// middle; with colour counted, 30% must differ.
TEST(PlaceholderArt, EveryPieceColourHasItsOwnColourAndItsOwnShape) {
    Harness h;
    game::InstallPlaceholderArt();
    std::vector<Bitmap> pieces;
    for (int color = 0; color < 6; ++color)
        pieces.push_back(SpriteLibrary::Current().Pixels("item_" + std::to_string(color)));
    // Starting j at i + 1 compares each pair once and no piece with itself: 15 pairs for six
    // colours.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            SCOPED_TRACE("item_" + std::to_string(i) + " vs item_" + std::to_string(j));
            EXPECT_GT(Difference(pieces[i], pieces[j], true), 0.03) << "silhouettes too alike";
            EXPECT_GT(Difference(pieces[i], pieces[j], false), 0.3) << "colours too alike";
        }
}

// Pictures told apart by a hash of their pixels.
std::uint64_t Hash(const Bitmap& b) {
    // Each byte is xored in and the result multiplied, so the order of the bytes matters; the
    // unsigned product wraps round by definition. Width and height are not mixed in: one-colour
    // pictures of 40 x 20 and 20 x 40 would hash alike.
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t byte : b.rgba) h = (h ^ byte) * 1099511628211ull;
    return h;
}

// The rows are walked with one set of hashes across all of them, so a piece must differ from those
// in other rows too. Listing the same name twice in the rows would also fail.
TEST(PlaceholderArt, PaintsEveryPieceOfTheTitleRowsAndDistinguishesSpecials) {
    Harness h;
    game::InstallPlaceholderArt();
    const auto              hash = Hash;
    std::set<std::uint64_t> seen;
    for (const auto& row : game::PlaceholderPieceRows())
        for (const std::string& name : row) {
            SCOPED_TRACE(name);
            // Asked separately because a name without a painter still yields a picture, the plain
            // tile, and the first such tile would pass the uniqueness check below.
            EXPECT_TRUE(game::PlaceholderArt().Knows(name));
            // The second member of insert's result is false when the hash was already in the set,
            // that is, when an earlier name has the same pixels.
            EXPECT_TRUE(seen.insert(hash(SpriteLibrary::Current().Pixels(name))).second)
                << "looks like another sprite";
        }
    SpriteLibrary& library = SpriteLibrary::Current();
    // Both are colour 0, so the measured difference comes from the direction of the stripes and
    // not from the piece's colour.
    EXPECT_GT(Difference(library.Pixels("stripe_h_0"), library.Pixels("stripe_v_0"), false), 0.03);
    // A blink and a glow are visible changes of the same piece; a special's blink keeps its look.
    EXPECT_GT(Difference(library.Pixels("item_2"), library.Pixels("item_closed_2"), false), 0.003);
    // The glow must change ten times as much of the picture as the blink above: 3% of the pixels
    // against 0.3%.
    EXPECT_GT(Difference(library.Pixels("item_2"), library.Pixels("item_positive_2"), false), 0.03);
    EXPECT_EQ(library.Pixels("package_closed_4"), library.Pixels("package_4"));
}

// The steps build on each other: first an unknown name, then a real file beside an installed
// painter, then a file that lies just outside the sprite folder.
TEST(SpriteLibrary, UnknownNamesGetAPlainTileAndAPngFileWinsOverPaint) {
    Harness        h;
    SpriteLibrary& library = SpriteLibrary::Current();
    // This is a reference into the library, so it is read at once, before the folder and the
    // painters are changed below.
    const Bitmap&  tile = library.Pixels("nobody_paints_this");
    EXPECT_FALSE(tile.empty());
    // The middle must be nearly opaque, so that a sprite with a mistyped name shows up on screen
    // instead of vanishing.
    EXPECT_GT(tile.At(tile.width / 2, tile.height / 2).a, 200);

    const auto dir = h.dataDir() / "sprites";
    std::filesystem::create_directories(dir);
    // One flat colour in a 40 x 20 picture: the uneven sides make swapped width and height show in
    // the size checks below.
    Bitmap picture(40, 20, {10, 200, 30, 255});
    ASSERT_TRUE(SavePng(picture, dir / "item_0.png"));
    // The folder is set before the painters are installed and before item_0 is first asked for, so
    // both sources are open to the library when it has to choose.
    library.SetAssetDirectory(dir.string());
    game::InstallPlaceholderArt();
    // Exact equality is fair here, as PNG keeps pixels without loss.
    EXPECT_EQ(library.Pixels("item_0"), picture);
    // The size is in world units, at 100 pixels to the unit: 40 pixels give 0.4, and the 20 of the
    // height give 0.2.
    EXPECT_FLOAT_EQ(Sprite::Named("item_0").size.x, 0.4f);
    EXPECT_FLOAT_EQ(Sprite::Named("item_0").size.y, 0.2f);

    // A name that would reach outside the sprite folder is painted, never read from disk.
    ASSERT_TRUE(SavePng(picture, h.dataDir() / "outside.png"));
    // From the sprites folder, "../outside" with ".png" added leads to the file just saved. The
    // file does exist, so equal pixels would mean that the library had followed the path.
    EXPECT_NE(library.Pixels("../outside"), picture);
}

// A file that exists but cannot be decoded must not stop the sprite from showing: the library
// reports it and still hands out a picture.
TEST(SpriteLibrary, ABrokenPngIsLoggedAndPaintedInstead) {
    Harness    h;
    const auto dir = h.dataDir() / "sprites";
    std::filesystem::create_directories(dir);
    std::FILE* f = std::fopen((dir / "bomb.png").c_str(), "wb");
    // An ASSERT is needed, not an EXPECT: it leaves the test before fputs is handed a null file.
    ASSERT_NE(f, nullptr);
    // The text lacks the signature a PNG starts with, so it cannot be decoded as one.
    std::fputs("not a png", f);
    std::fclose(f);
    SpriteLibrary::Current().SetAssetDirectory(dir.string());
    game::InstallPlaceholderArt();
    // The capture is emptied just before the sprite is asked for, so the message found below comes
    // from this load and not from the setup.
    Log::ClearCapture();
    const Bitmap& bomb = SpriteLibrary::Current().Pixels("bomb");
    EXPECT_FALSE(bomb.empty());
    EXPECT_TRUE(Log::Contains("Could not read the picture"));
}

// ---- the board's looks -----------------------------------------------------------------------------

// Every sprite the game scene names for its board and pieces: the construction references, what its
// templates and resources draw (hidden parts too), the covers' looks and the pieces' looks.
std::set<std::string> GameSceneSpriteNames(game::LevelManager& level) {
    // A set, because several templates may draw the same sprite; each name is then checked once
    // and in a stable order.
    std::set<std::string> names;
    const auto            add = [&names](const Sprite& sprite) {
        // A sprite that tests false is skipped, so an unset reference does not enter the census as
        // a name nobody paints.
        if (sprite) names.insert(sprite.name);
    };
    const auto addAll = [&add](const std::vector<Sprite>& sprites) {
        for (const Sprite& sprite : sprites) add(sprite);
    };
    for (const Sprite* one : {&level.squareSprite1, &level.outline1, &level.outline2, &level.outline3})
        add(*one);
    // The braces need pointers of one type, so only members that are a std::vector of Sprite can
    // join this list.
    for (const auto* list :
         {&level.source_content, &level.doubleBlock, &level.doubleExcrement, &level.trippleExcrement,
          &level.ice_doubleblock_spr, &level.blue_chain_spr, &level.red_chain_spr, &level.road_sprites})
        addAll(*list);

    // The templates are held by address, the level's own ones included, so the level must not be
    // changed or destroyed until they have been instantiated below.
    std::vector<const Template*> templates = {&level.itemPrefab,
                                              &level.squarePrefab,
                                              &level.sourcePrefab,
                                              &level.blockPrefab,
                                              &level.wireBlockPrefab,
                                              &level.liteWireBlockPrefab,
                                              &level.solidBlockPrefab,
                                              &level.thrivingBlockPrefab,
                                              &level.excrementBlockPrefab,
                                              &level.doubleExcrementBlockPrefab,
                                              &level.gravityBlockPrefab,
                                              &level.timeBlockPrefab,
                                              &level.truckPrefab,
                                              &level.truckTargetPrefab,
                                              &level.teleport_Start,
                                              &level.teleport_End,
                                              Resources::Load("Prefabs/arrow_ingredients"),
                                              Resources::Load("Prefabs/5sec")};
    for (const auto* three :
         {&level.undestroyBlockPrefabs, &level.icePrefabs, &level.blueChainPrefabs, &level.redChainPrefabs})
        for (const Template& t : *three) templates.push_back(&t);
    // All instances hang under one holder, so a single walk down from it reaches every part of
    // every template.
    GameObject& holder = SceneManager::GetActiveScene().CreateObject("sprite census");
    // Null pointers and empty templates are passed over without a word. The caller's list of
    // expected names is what notices when a whole family drops out this way.
    for (const Template* t : templates)
        if (t && *t) InstantiateLocal(*t, holder.transform());
    holder.transform().Walk([&](Transform& t) {
        if (const auto* spr = t.gameObject().GetComponent<SpriteRenderer>()) add(spr->sprite);
        // A cover's renderer holds one look at a time, so the others are read from the component's
        // own list.
        if (const auto* cover = t.gameObject().GetComponent<game::GrassSquare>())
            for (const Sprite& look : cover->sprites) add(look);
    });

    // The looks of the pieces are made straight from the scene data, since an instantiated item
    // template would show few of them.
    const auto looks = game::GameSceneData::MakeItemSprites();
    for (const auto* list :
         {&looks->normal_origin_eye_open_items, &looks->normal_origin_eye_close_items,
          &looks->normal_positive_eye_open_items, &looks->normal_positive_eye_close_items,
          &looks->packageItems, &looks->packageItems_closeEye, &looks->marmaladeItems,
          &looks->marmaladeItems_closeEye, &looks->bombItems, &looks->bombItems_closeEye, &looks->robotItems,
          &looks->oldItems, &looks->influenzaItems, &looks->ingredientItems})
        addAll(*list);
    // These elements hold a horizontal and a vertical sprite each and are no Sprite themselves, so
    // addAll cannot take them.
    for (const auto* list : {&looks->stripedItems, &looks->stripedItems_closeEye})
        for (const game::StripedItem& striped : *list) {
            add(striped.horizontal);
            add(striped.vertical);
        }
    for (const Sprite* one : {&looks->stripped_positive_spr, &looks->stripped_merge_effect_outside,
                              &looks->stripped_merge_effect_total, &looks->package_positive_spr,
                              &looks->package_merge_effect_outside, &looks->package_merge_effect_total,
                              &looks->marmalade_positive_spr, &looks->marmalade_merge_effect_outside,
                              &looks->marmalade_merge_effect_total, &looks->bomb_positive_spr,
                              &looks->bomb_merge_effect_outside, &looks->bomb_merge_effect_total})
        add(*one);
    return names;
}

// The names come from the built board and not from a list kept by hand, so a sprite newly named in
// a walked member or template is checked without a change here.
TEST(PlaceholderArt, PaintsEverySpriteTheGameSceneNames) {
    Harness h;
    game::InstallPlaceholderArt();
    // BuildBoard is called without a stage file, as the census reads the level's references and
    // templates and not the squares of a played board.
    game::LevelManager&         level = game::GameScene::BuildBoard(SceneManager::GetActiveScene());
    const std::set<std::string> names = GameSceneSpriteNames(level);
    // The census reaches every family: the pieces, the layers, the covers, generators and markers.
    for (const char* expected : {"item_closed_3", "chain_red_link", "road_14", "source_42", "generator_2",
                                 "grass_0", "teleport_end", "hint_arrow", "time_plus_5", "bomb_merge_total"})
        EXPECT_TRUE(names.contains(expected)) << expected;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(game::PlaceholderArt().Knows(name)) << "drawn as the plain fallback tile";
    }
}

// The share of a picture's pixels that are clearly painted.
double Coverage(const Bitmap& b) {
    // Alpha counts from 41 of 255, about 16%, a much lower bar than the 128 in Difference, so that
    // faint glows and overlays count as painted.
    int painted = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) painted += b.At(x, y).a > 40;
    return static_cast<double>(painted) / (b.width * b.height);
}

// Both ends are included: Numbered("road_", 3, 14) gives twelve names, road_3 to road_14. If first
// is greater than last, the list is empty.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

// Sprites are first checked one by one, against all the names before them in any family. Then the
// families are compared in pairs by a stricter measure, since a single changed pixel is enough to
// give a new hash.
TEST(PlaceholderArt, EveryBoardFamilyPaintsALookOfItsOwn) {
    Harness h;
    game::InstallPlaceholderArt();
    SpriteLibrary& library = SpriteLibrary::Current();
    struct Family {
        const char*              name;
        // Must not be empty: the first name stands for the whole family when families are compared
        // in pairs.
        std::vector<std::string> sprites;
    };
    const Family families[] = {
        {"chequer", Numbered("cell_", 0, 1)},
        {"rim", Numbered("outline_", 1, 3)},
        {"block", Numbered("block_", 1, 3)},
        {"ice", Numbered("ice_", 1, 3)},
        {"excrement", Numbered("excrement_", 1, 3)},
        {"blue chain", {"chain_blue_1", "chain_blue_2", "chain_blue_3", "chain_blue_link"}},
        {"red chain", {"chain_red_1", "chain_red_2", "chain_red_3", "chain_red_link"}},
        {"wire", {"wire", "lite_wire"}},
        {"solid", {"solid"}},
        {"thriving", {"thriving"}},
        {"gravity", {"gravity_block"}},
        {"time", {"time_block"}},
        {"undestroyable", Numbered("undestroyable_", 0, 2)},
        {"truck", {"truck", "truck_target"}},
        {"grass", Numbered("grass_", 0, 2)},
        {"road", Numbered("road_", 3, 14)},
        {"generator", Numbered("generator_", 0, 2)},
        {"source", Numbered("source_", 2, 42)},
        {"teleport", {"teleport_start", "teleport_end"}},
        {"piece kinds", {"robot", "old", "influenza", "ingredient_01", "ingredient_02"}},
        {"square marks", {"square_mask", "square_focus", "hint_arrow", "arrow_ingredients"}},
        {"piece marks", {"time_plus_5", "bling"}},
        {"stripe flashes", {"stripe_positive", "stripe_merge_outside", "stripe_merge_total"}},
        {"package flashes", {"package_positive", "package_merge_outside", "package_merge_total"}},
        {"marmalade flashes", {"marmalade_positive", "marmalade_merge_outside", "marmalade_merge_total"}},
        {"bomb flashes", {"bomb_positive", "bomb_merge_outside", "bomb_merge_total"}},
    };
    // Keyed by the picture's hash with the name as value, so that a failure can say which earlier
    // sprite looks the same.
    std::map<std::uint64_t, std::string> seen;
    for (const Family& family : families)
        for (const std::string& name : family.sprites) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(game::PlaceholderArt().Knows(name));
            const Bitmap& pixels = library.Pixels(name);
            EXPECT_GT(Coverage(pixels), 0.02) << "paints almost nothing";
            // emplace leaves an existing entry as it is, so on a clash fresh is false and at
            // points to the sprite that was there first.
            const auto [at, fresh] = seen.emplace(Hash(pixels), name);
            EXPECT_TRUE(fresh) << "looks exactly like " << at->second;
        }
    // Families of one size are told apart by much more than a detail.
    for (std::size_t i = 0; i < std::size(families); ++i)
        for (std::size_t j = i + 1; j < std::size(families); ++j) {
            const std::string& a = families[i].sprites.front();
            const std::string& b = families[j].sprites.front();
            SCOPED_TRACE(a + " vs " + b);
            // Difference returns 1 for pictures of unequal size, so such pairs pass at once and
            // the 5% limit bears on families drawn at the same size.
            EXPECT_GT(Difference(library.Pixels(a), library.Pixels(b), false), 0.05);
        }
    // A special's closed eye is its open one; the bomb has no eyes to close.
    EXPECT_EQ(library.Pixels("bomb_closed"), library.Pixels("bomb"));
}

// A pixel of the shot at a point given in a square's own space.
Rgba PixelAt(const Bitmap& shot, const Camera& camera, const Transform& square, Vector3 local) {
    // The point goes from the square's space to the world and then to the screen, so offsets given
    // as parts of a cell stay right at whatever scale the board is shown.
    const Vector3 screen = camera.WorldToScreenPoint(square.TransformPoint(local));
    const int     x = static_cast<int>(screen.x * shot.width / Screen::width());
    // Screen y grows upwards while the picture's rows run downwards, hence the flip: with a height
    // of 1920, screen y 0 lands in row 1919, the last one.
    const int     y = shot.height - 1 - static_cast<int>(screen.y * shot.height / Screen::height());
    // A point outside the shot gives a default colour instead of a read beyond the picture.
    return shot.Contains(x, y) ? shot.At(x, y) : Rgba{};
}

bool Near(Rgba a, Rgba b, int tolerance) {
    // Each channel is held to the tolerance by itself, with the limit included, and alpha is
    // ignored. For red 75 and a tolerance of 24, 99 is near and 100 is not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The test writes its own small stage, runs it past the fly-in and renders it, then samples points
// going outwards from edge cells and finally scans the top edge column by column.
TEST(PlaceholderArt, TheRimRunsRoundTheBoardOutsideItsCells) {
    Harness h;
    game::RegisterScenes();
    // A 5 x 6 grass stage whose left and bottom-right edge cells start covered.
    std::string text = "MODE 5\nSIZE 5/6\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\n";
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Covers the whole left column and the bottom-right corner, 7 of the 30 cells, so that
            // the rim is checked beside covered and open cells alike.
            const bool covered = col == 0 || (col == 4 && row == 5);
            // Cells are parted by a space, with none before the first. Column 0 of row 0 becomes
            // "1,0,0,1,10,0,1,0", and column 1 of row 1 becomes "1,0,0,0,10,0,0,0"; the last field
            // but one is the cover.
            text += std::string(col ? " " : "") + (row == 0 ? "1,0,0,1" : "1,0,0,0") + ",10,0," +
                    (covered ? "1" : "0") + ",0";
        }
        text += "\n";
    }
    const std::string file = (h.dataDir() / "rim_stage.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the scene reads it. Binary mode keeps the line ends as written.
    std::ofstream(file, std::ios::binary) << text;
    SceneManager::Register("art_stage", [&file](Scene& scene) {
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        game::BuildGameScene(scene, file);
    });
    SceneManager::LoadSceneNow("art_stage");
    h.Step(120);  // past the fly-in
    // The rim is measured against a plain backdrop: the stage's pictures behind the board are put away.
    for (const std::string_view name : {game::StageBackgrounds::kPlain, game::StageBackgrounds::kBlurred})
        if (GameObject* picture = SceneManager::GetActiveScene().Find(name)) picture->SetActive(false);
    const game::LevelManager& level = *game::LevelManager::THIS();
    const Camera*             camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Bitmap shot = RenderToPixels(SceneManager::GetActiveScene(), 1080, 1920);
    const Rgba   background = ToRgba(camera->backgroundColor);
    // Red 75, green 90, blue 138: the colour the rim is expected to have. Painting the rim in
    // another colour means changing this value too.
    const Rgba   rim = ToRgba(Color::Hex(0x4B5A8A));

    // One square on each side of the board, corners and covered cells included, and the way out.
    struct Side {
        int     col, row;
        // A direction in the square's own space, where y points up: the way out is {0, 1} from the
        // top row 0 and {0, -1} from the bottom row 5.
        Vector3 out;
    };
    // A corner cell has two free sides, so cells 0,0 and 4,5 appear twice, once for each way out.
    const Side sides[] = {{0, 2, {-1, 0}}, {4, 3, {1, 0}}, {2, 0, {0, 1}},  {1, 5, {0, -1}}, {0, 0, {-1, 0}},
                          {0, 0, {0, 1}},  {4, 5, {1, 0}}, {4, 5, {0, -1}}, {0, 5, {0, -1}}};
    for (const Side& side : sides) {
        SCOPED_TRACE(std::to_string(side.col) + "," + std::to_string(side.row));
        const Transform& square = level.GetSquare(side.col, side.row, false)->transform();
        // The cell shows to its very side, grass and all; the band starts there and ends a little out.
        EXPECT_FALSE(Near(PixelAt(shot, *camera, square, side.out * 0.55f), rim, 24));
        // Together the three distances bracket the band: it starts between 0.55 and 0.64 of a unit
        // from the square's centre and has ended by 0.85.
        EXPECT_TRUE(Near(PixelAt(shot, *camera, square, side.out * 0.64f), rim, 24));
        // Compared exactly and not with Near: the backdrop is one flat colour here, so even a
        // faint trace of the rim this far out is an error.
        EXPECT_EQ(PixelAt(shot, *camera, square, side.out * 0.85f), background);
    }
    // Round a corner the band runs on outside the cell's own corner, with nothing behind it.
    for (const Side& corner : {Side{0, 0, {-1, 1}}, Side{4, 5, {1, -1}}}) {
        const Transform& square = level.GetSquare(corner.col, corner.row, false)->transform();
        // Both axes are scaled, so the corner of cell 0,0 is sampled at (-0.63, 0.63), past the
        // cell's left side and its top side at once.
        EXPECT_TRUE(Near(PixelAt(shot, *camera, square, corner.out * 0.63f), rim, 24));
    }

    // Along the top edge the rim's outer side is one straight line, corner pieces and straight pieces
    // alike: the first pixel that is not background stands in the same row at every column. The scan
    // starts a little over the top row's squares, where only background is (checked above), so that the
    // display and the running stage above the board are not taken for the rim.
    const Vector3 over = camera->WorldToScreenPoint(
        level.GetSquare(0, 0, false)->transform().TransformPoint(Vector3{0, 0.85f, 0}));
    // The scan's first row, turned from screen y to a picture row in the same way as in PixelAt.
    const int  start = shot.height - 1 - static_cast<int>(over.y * shot.height / Screen::height());
    const auto rowOfRim = [&](int x) {
        for (int y = start; y < shot.height; ++y)
            if (shot.At(x, y) != background) return y;
        // A column of nothing but background gives -1, which no real row can equal, so a gap in
        // the rim fails the checks below.
        return -1;
    };
    const Vector3 left = camera->WorldToScreenPoint(level.GetSquare(0, 0, false)->transform().position());
    const Vector3 right = camera->WorldToScreenPoint(level.GetSquare(4, 0, false)->transform().position());
    // The scan runs from the centre of the first top square to the centre of the last, which takes
    // in the joins between rim pieces but leaves out the outer half of each corner cell.
    const int     from = static_cast<int>(left.x * shot.width / Screen::width());
    const int     to = static_cast<int>(right.x * shot.width / Screen::width());
    const int     expected = rowOfRim(from);
    // Must be strictly greater: a hit in the start row itself would mean that the scan did not
    // begin on background, and the rows found would say nothing about the rim.
    ASSERT_GT(expected, start);
    // Every column must agree to the pixel with the first one, so a corner piece standing one
    // pixel higher than its straight neighbour is reported with its column.
    for (int x = from; x <= to; ++x) EXPECT_EQ(rowOfRim(x), expected) << "column " << x;
}

}  // namespace
}  // namespace fe
