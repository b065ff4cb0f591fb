// Screenshots written as RGB PNGs compressed in bands: every size reads back as the same opaque pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/headless/Harness.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screenshot.h"

namespace fe {
namespace {

// Noise with flat stretches, so that both literal and run-length output cross the bands' joins.
Bitmap Picture(int width, int height, unsigned seed) {
    Bitmap       out(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool flat = (x / 7 + y / 5) % 3 == 0;
            const auto v = static_cast<std::uint8_t>(random());
            out.Set(x, y, flat ? Rgba{10, 20, 30, 77} : Rgba{v, static_cast<std::uint8_t>(v * 3), 200, v});
        }
    return out;
}

TEST(ScreenshotPng, EverySizeReadsBackAsTheSameOpaquePixels) {
    Harness h;
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {3, 63}, {17, 64}, {5, 129}, {540, 960}, {33, 1001}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Bitmap picture = Picture(size.width, size.height, size.width * 31u + size.height);
        const std::filesystem::path file = h.dataDir() / "shot.png";
        ASSERT_TRUE(SaveOpaquePng(picture, file));
        const auto read = LoadPng(file);
        ASSERT_TRUE(read.has_value());
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
        EXPECT_TRUE(*read == picture);
    }
}

TEST(ScreenshotPng, RefusesAnEmptyPictureAndAFolderItCannotWriteIn) {
    Harness h;
    EXPECT_FALSE(SaveOpaquePng(Bitmap{}, h.dataDir() / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "empty.png"));
    EXPECT_FALSE(SaveOpaquePng(Picture(4, 4, 1), h.dataDir() / "missing" / "shot.png"));
}

}  // namespace
}  // namespace fe
