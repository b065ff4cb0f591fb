// Bitmap: a plain RGBA picture in memory (sprite pixels, screenshots), with PNG load and save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace fe {

struct Rgba {
    std::uint8_t   r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

// Rows run top to bottom, four bytes a pixel, straight (not premultiplied) alpha.
struct Bitmap {
    int                       width = 0;
    int                       height = 0;
    std::vector<std::uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h, Rgba fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba value);
    // Source-over blend of a colour with extra coverage (0..1), for antialiased painting.
    void Blend(int x, int y, Color color, float coverage = 1);

    bool operator==(const Bitmap&) const = default;
};

Rgba  ToRgba(Color c);
Color ToColor(Rgba c);

// PNG through libpng; errors are logged and give nullopt / false.
std::optional<Bitmap> LoadPng(const std::filesystem::path& path);
bool                  SavePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace fe
