// Painted sprites kept on disk between runs, and sprites made when a scene loads in a drawing run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace fe {
namespace {

// A data directory that outlives one run, as a player's does.
struct DataDir {
    // Only the name is chosen here; the random number keeps runs of the tests out of each other's
    // files.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ferrumo-sprites-" + std::to_string(std::random_device{}()));
    // The error_code overload reports a failure instead of throwing, which a destructor must not
    // do.
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Paints every sprite one colour, counting what it paints.
SpritePainter Counting(int& painted, Rgba colour = {200, 30, 30, 255}) {
    // The count is held by reference, so the caller's variable must outlive the use of the
    // painter; the colour is copied.
    return [&painted, colour](std::string_view, Bitmap& out) {
        ++painted;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.Set(x, y, colour);
        return true;
    };
}

// One run of the game on the data directory: the painter installed, then the named sprite's pixels.
Bitmap RunOnce(const DataDir& dir, const std::string& version, int& painted, Vector2 size = {1, 1},
               Rgba colour = {200, 30, 30, 255}) {
    Harness::Options options;
    options.dataDir = dir.path;
    // The harness lives only as long as this function, so returning ends the run, and whatever the
    // next call finds can only come from the data directory.
    Harness        h(options);
    SpriteLibrary& library = SpriteLibrary::Current();
    library.SetPainter(Counting(painted, colour), version);
    library.Define({"piece", size});
    return library.Pixels("piece");
}

// The path carries the version and the name but not the size.
std::filesystem::path CacheFile(const DataDir& dir, const std::string& version) {
    return dir.path / "sprites" / version / "piece.rgba";
}

TEST(SpriteCache, APaintedSpriteIsReadBackInTheNextRunUntilItsVersionOrSizeChanges) {
    DataDir      dir;
    int          painted = 0;
    const Bitmap first = RunOnce(dir, "art-1", painted);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(first.width, 100);  // a unit is 100 pixels
    EXPECT_TRUE(std::filesystem::exists(CacheFile(dir, "art-1")));

    painted = 0;
    // This run's painter would give transparent pixels, so equality with the first picture shows
    // that they came from the disk, as does the count of 0.
    EXPECT_EQ(RunOnce(dir, "art-1", painted, {1, 1}, {0, 0, 0, 0}), first);  // what the first run painted
    EXPECT_EQ(painted, 0);

    struct Repaint {
        const char* name;
        std::string version;
        // Size is in world units: {2, 1} asks for 200 by 100 pixels, which the stored 100 by 100
        // picture cannot serve even though the version is the same.
        Vector2     size;
    } const repaints[] = {{"a new version", "art-2", {1, 1}}, {"a new size", "art-1", {2, 1}}};
    for (const Repaint& r : repaints) {
        SCOPED_TRACE(r.name);
        painted = 0;
        const Bitmap again = RunOnce(dir, r.version, painted, r.size, {0, 90, 0, 255});
        EXPECT_EQ(painted, 1);
        EXPECT_EQ(again.At(0, 0), (Rgba{0, 90, 0, 255}));
    }
}

TEST(SpriteCache, ADamagedFileIsPaintedAgainAndReplaced) {
    DataDir dir;
    int     painted = 0;
    RunOnce(dir, "art-1", painted);
    const std::uintmax_t whole = std::filesystem::file_size(CacheFile(dir, "art-1"));
    // A file cut short, one overwritten with other text, and one with extra bytes at its end. In
    // the last the original bytes are all still there, yet it must be refused too.
    const std::function<void(const std::filesystem::path&)> damages[] = {
        [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 100); },
        [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "not a sprite"; },
        [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << "tail"; },
    };
    for (const auto& damage : damages) {
        // Each damage is done to the file that the previous round repaired.
        damage(CacheFile(dir, "art-1"));
        painted = 0;
        EXPECT_EQ(RunOnce(dir, "art-1", painted).At(5, 5), (Rgba{200, 30, 30, 255}));
        EXPECT_EQ(painted, 1);
        // The length shows that the file was written anew; a tail that was merely ignored would
        // leave it longer.
        EXPECT_EQ(std::filesystem::file_size(CacheFile(dir, "art-1")), whole);
    }
}

TEST(SpriteCache, NothingIsKeptWithoutAVersionOrForANameThatIsNotAFileName) {
    DataDir dir;
    int     painted = 0;
    RunOnce(dir, "", painted);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "sprites"));

    Harness::Options options;
    // One level below the temporary directory, so that a file that climbs out of the data
    // directory would still be found and removed with it.
    options.dataDir = dir.path / "data";
    Harness        h(options);
    SpriteLibrary& library = SpriteLibrary::Current();
    library.SetPainter(Counting(painted), "art-1");
    // The sprite is still painted and handed out; only the storing is refused. Joined to
    // sprites/art-1, the name would lead to sprites/escape.rgba, the first place checked below.
    EXPECT_FALSE(library.Pixels("../escape").empty());
    EXPECT_FALSE(std::filesystem::exists(options.dataDir / "sprites" / "escape.rgba"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "escape.rgba"));
}

// A backend that draws: the library prepares sprites for it.
struct DrawingBackend final : Backend {
    double NextFrameDelta(int) override { return 1.0 / 60; }
    // This answer is what makes the library prepare sprites ahead; the headless backend in the
    // same test gets none.
    bool   headless() const override { return false; }
};

TEST(SpritePreparing, ALoadedSceneHasItsSpritesMadeOnlyWhenSomethingDraws) {
    for (const bool draws : {false, true}) {
        SCOPED_TRACE(draws ? "drawing" : "headless");
        Harness h({}, draws ? std::unique_ptr<Backend>(std::make_unique<DrawingBackend>())
                            : std::make_unique<HeadlessBackend>());
        int     painted = 0;
        SpriteLibrary::Current().SetPainter(Counting(painted));
        SceneManager::Register("board", [](Scene& scene) {
            scene.CreateObject("shown").AddComponent<SpriteRenderer>("cell");
            GameObject& hidden = scene.CreateObject("hidden");
            hidden.AddComponent<SpriteRenderer>("mask");
            // An inactive object's sprite is prepared as well, so the drawing run paints both cell
            // and mask: 2.
            hidden.SetActive(false);
        });
        SceneManager::LoadSceneNow("board");
        EXPECT_EQ(painted, draws ? 2 : 0);
        // The cell is already made and is not painted again, so only the stripe is added: 2
        // becomes 3. A headless run stays at 0 even when asked directly.
        SpriteLibrary::Current().Prepare({"stripe", "cell"});  // what the stage may show later
        EXPECT_EQ(painted, draws ? 3 : 0);
    }
}

}  // namespace
}  // namespace fe
