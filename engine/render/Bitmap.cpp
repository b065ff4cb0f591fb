// Bitmap: pixel access, blending and PNG files through libpng.
#include "engine/render/Bitmap.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace fe {

// Keeps a picture as rows of four bytes per pixel in r, g, b, a order, and reads, writes, blends,
// loads and saves it. Negative sizes become 0, and pixel calls outside the picture change nothing.
// LoadPng and SavePng pass the same buffer straight to libpng, so its byte order and row length
// must match the format and stride given there.
Bitmap::Bitmap(int w, int h, Rgba fill) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

Rgba Bitmap::At(int x, int y) const {
    if (!Contains(x, y)) return {};
    // Widened before multiplying so a large picture does not overflow int. With width 10, pixel
    // (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Bitmap::Set(int x, int y, Rgba value) {
    if (!Contains(x, y)) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    rgba[i] = value.r;
    rgba[i + 1] = value.g;
    rgba[i + 2] = value.b;
    rgba[i + 3] = value.a;
}

void Bitmap::Blend(int x, int y, Color color, float coverage) {
    if (!Contains(x, y)) return;
    const float srcA = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (srcA <= 0) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    const float       dstA = rgba[i + 3] / 255.0f;
    // Source-over blending with alpha stored unmultiplied, hence the division by outA below. White
    // at half coverage over opaque black gives outA 1 and v 0.5, stored as 128; over a fully
    // transparent pixel the source colour comes through unchanged.
    const float       outA = srcA + dstA * (1 - srcA);
    const float       src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float dst = rgba[i + c] / 255.0f;
        const float v = outA > 0 ? (src[c] * srcA + dst * dstA * (1 - srcA)) / outA : 0;
        rgba[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    rgba[i + 3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

Rgba ToRgba(Color c) {
    const auto byte = [](float v) {
        // Clamped first, as a value above 1 would wrap in the cast to a byte.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color ToColor(Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::optional<Bitmap> LoadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        Log::Write("Could not read the picture " + path.string() + ": " + image.message);
        return std::nullopt;
    }
    // Set after the header read, which fills in the file's own format; libpng then converts the
    // pixels to RGBA while reading.
    image.format = PNG_FORMAT_RGBA;
    constexpr png_uint_32 kMaxSide = 16384;
    // Checked before the pixel buffer is allocated: at the limit it already takes 16384 * 16384 *
    // 4 bytes, 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        // The begun read holds libpng memory until it is finished or freed, so leaving early must
        // free it.
        png_image_free(&image);
        Log::Write("Could not read the picture " + path.string() + ": bad size");
        return std::nullopt;
    }
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    // The stride is one row without padding, as the buffer has none.
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), out.width * 4, nullptr) == 0) {
        Log::Write("Could not read the picture " + path.string() + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    if (bitmap.empty()) {
        Log::Write("Could not write the picture " + path.string() + ": it is empty");
        return false;
    }
    // libpng's own writer with its fast settings: a screenshot is written in a few milliseconds
    // rather than tens, for a somewhat larger file.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const bool ok =
        png_image_write_to_file(&image, path.c_str(), 0, bitmap.rgba.data(), bitmap.width * 4, nullptr) != 0;
    if (!ok) Log::Write("Could not write the picture " + path.string() + ": " + image.message);
    png_image_free(&image);
    return ok;
}

}  // namespace fe
