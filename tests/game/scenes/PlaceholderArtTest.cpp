// The placeholder painter and the sprite library: pattern names, distinct pieces, files before paint.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"
#include "scenes/PlaceholderArt.h"

namespace fe {
namespace {

TEST(SpritePainterTable, MatchesExactNamesAndNumberedPatterns) {
    struct Case {
        const char*        pattern;
        const char*        name;
        std::optional<int> number;
    };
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
        EXPECT_EQ(SpritePainterTable::Match(c.pattern, c.name), c.number);
    }
}

// The share of pixels where two pictures differ clearly in colour or coverage.
double Difference(const Bitmap& a, const Bitmap& b, bool shapeOnly) {
    if (a.width != b.width || a.height != b.height) return 1;
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            const bool coverage = (p.a > 128) != (q.a > 128);
            const bool colour = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90;
            differ += shapeOnly ? coverage : (coverage || colour);
        }
    return static_cast<double>(differ) / (a.width * a.height);
}

TEST(PlaceholderArt, EveryPieceColourHasItsOwnColourAndItsOwnShape) {
    Harness h;
    game::InstallPlaceholderArt();
    std::vector<Bitmap> pieces;
    for (int color = 0; color < 6; ++color)
        pieces.push_back(SpriteLibrary::Current().Pixels("item_" + std::to_string(color)));
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            SCOPED_TRACE("item_" + std::to_string(i) + " vs item_" + std::to_string(j));
            EXPECT_GT(Difference(pieces[i], pieces[j], true), 0.03) << "silhouettes too alike";
            EXPECT_GT(Difference(pieces[i], pieces[j], false), 0.3) << "colours too alike";
        }
}

TEST(PlaceholderArt, PaintsEveryPieceOfTheTitleRowsAndDistinguishesSpecials) {
    Harness h;
    game::InstallPlaceholderArt();
    // Pictures told apart by a hash of their pixels.
    const auto hash = [](const Bitmap& b) {
        std::uint64_t h = 1469598103934665603ull;
        for (const std::uint8_t byte : b.rgba) h = (h ^ byte) * 1099511628211ull;
        return h;
    };
    std::set<std::uint64_t> seen;
    for (const auto& row : game::PlaceholderPieceRows())
        for (const std::string& name : row) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(game::PlaceholderArt().Knows(name));
            EXPECT_TRUE(seen.insert(hash(SpriteLibrary::Current().Pixels(name))).second)
                << "looks like another sprite";
        }
    SpriteLibrary& library = SpriteLibrary::Current();
    EXPECT_GT(Difference(library.Pixels("stripe_h_0"), library.Pixels("stripe_v_0"), false), 0.03);
    // A blink and a glow are visible changes of the same piece; a special's blink keeps its look.
    EXPECT_GT(Difference(library.Pixels("item_2"), library.Pixels("item_closed_2"), false), 0.003);
    EXPECT_GT(Difference(library.Pixels("item_2"), library.Pixels("item_positive_2"), false), 0.03);
    EXPECT_EQ(library.Pixels("package_closed_4"), library.Pixels("package_4"));
}

TEST(SpriteLibrary, UnknownNamesGetAPlainTileAndAPngFileWinsOverPaint) {
    Harness        h;
    SpriteLibrary& library = SpriteLibrary::Current();
    const Bitmap&  tile = library.Pixels("nobody_paints_this");
    EXPECT_FALSE(tile.empty());
    EXPECT_GT(tile.At(tile.width / 2, tile.height / 2).a, 200);

    const auto dir = h.dataDir() / "sprites";
    std::filesystem::create_directories(dir);
    Bitmap picture(40, 20, {10, 200, 30, 255});
    ASSERT_TRUE(SavePng(picture, dir / "item_0.png"));
    library.SetAssetDirectory(dir.string());
    game::InstallPlaceholderArt();
    EXPECT_EQ(library.Pixels("item_0"), picture);
    EXPECT_FLOAT_EQ(Sprite::Named("item_0").size.x, 0.4f);
    EXPECT_FLOAT_EQ(Sprite::Named("item_0").size.y, 0.2f);

    // A name that would reach outside the sprite folder is painted, never read from disk.
    ASSERT_TRUE(SavePng(picture, h.dataDir() / "outside.png"));
    EXPECT_NE(library.Pixels("../outside"), picture);
}

TEST(SpriteLibrary, ABrokenPngIsLoggedAndPaintedInstead) {
    Harness    h;
    const auto dir = h.dataDir() / "sprites";
    std::filesystem::create_directories(dir);
    std::FILE* f = std::fopen((dir / "bomb.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a png", f);
    std::fclose(f);
    SpriteLibrary::Current().SetAssetDirectory(dir.string());
    game::InstallPlaceholderArt();
    Log::ClearCapture();
    const Bitmap& bomb = SpriteLibrary::Current().Pixels("bomb");
    EXPECT_FALSE(bomb.empty());
    EXPECT_TRUE(Log::Contains("Could not read the picture"));
}

}  // namespace
}  // namespace fe
