// SdlBackend: the window — the logical portrait screen letterboxed in a resizable SDL2 window, the mouse
// as the finger, the wheel as a pinch, keys and typed text, frame pacing to the target frame rate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace fe {

class SdlCanvas;

class SdlBackend final : public Backend {
  public:
    struct Options {
        int         width = 540;
        int         height = 960;
        std::string title = "ferrumo";
    };

    // nullptr and an error text when no window can be opened (no display, say).
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string& error);
    ~SdlBackend() override;

    double NextFrameDelta(int targetFrameRate) override;
    void   PumpEvents() override;
    void   Present(Scene& scene) override;
    bool   headless() const override { return false; }

    // Draws the scene once more with the window's renderer and writes what it shows as a PNG.
    bool               SaveScreenshot(Scene& scene, const std::filesystem::path& file);
    const std::string& rendererName() const { return rendererName_; }

  private:
    SdlBackend() = default;

    SDL_Window*                window_ = nullptr;
    SDL_Renderer*              renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::string                rendererName_;
    std::uint64_t              lastCounter_ = 0;
    std::uint64_t              nextCounter_ = 0;
    bool                       pointerHeld_ = false;
    bool                       minimized_ = false;

    Viewport CurrentViewport() const;
    // Window coordinates (as mouse events give them) to the logical screen, origin bottom-left.
    Vector2 ToScreen(int x, int y) const;
    void    Handle(const SDL_Event& event);
    void    HandleWindow(std::uint8_t windowEvent);
    // The logical screen takes the window's shape, within the range of phone screens.
    void FitScreenToWindow();
    void Draw(Scene& scene);
};

}  // namespace fe
