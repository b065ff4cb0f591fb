// Screenshot: SDL's software renderer over an RGBA surface, which needs no video driver.
#include "engine/render/Screenshot.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SceneDraw.h"
#include "engine/sdl/SdlCanvas.h"

namespace fe {

Bitmap RenderToPixels(Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Write("Could not draw the screen: bad size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Write(std::string("Could not draw the screen: ") + SDL_GetError());
        return {};
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Write(std::string("Could not draw the screen: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return {};
    }
    {
        SdlCanvas canvas(renderer);
        canvas.Draw(BuildDrawList(scene, Viewport::Fit(width, height)));
        SDL_RenderPresent(renderer);
    }
    Bitmap out(width, height);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(
            out.rgba.data() + static_cast<std::size_t>(y) * width * 4,
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
            static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // The software renderer leaves alpha as it blended; a screenshot is opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool SaveScreenshot(Scene& scene, const std::filesystem::path& file, int width, int height) {
    const Bitmap pixels = RenderToPixels(scene, width, height);
    return !pixels.empty() && SavePng(pixels, file);
}

}  // namespace fe
