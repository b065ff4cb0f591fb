// Bitmap: pixel access, blending and PNG files through SDL2_image.
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace fe {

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
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color ToColor(Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::optional<Bitmap> LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Write("Could not read the picture " + path.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Write("Could not convert the picture " + path.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    Bitmap out(converted->w, converted->h);
    SDL_LockSurface(converted);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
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
