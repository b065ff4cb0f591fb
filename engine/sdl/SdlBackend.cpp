// SdlBackend: window, renderer, events and pacing.
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/Screenshot.h"
#include "engine/sdl/SdlCanvas.h"

namespace fe {
namespace {

// Runs the game in an SDL2 window: it opens the window, turns SDL events into input and app calls,
// paces frames and shows the scene. Create builds window, renderer and canvas in that order, and
// the destructor takes them down in reverse. PumpEvents passes events to Handle, which feeds Input
// and App. Drawing and mouse positions both use Viewport::Fit on the renderer's current output
// size, so a click lands on what is seen there. The minimized_ flag pairs each pause with one
// resume and stops presenting in between.
constexpr int kDefaultFrameRate = 60;

// Keys whose auto-repeat matters (editing text); other keys count once per press.
bool Repeats(const std::string& key) {
    return key == "Backspace" || key == "Delete" || key == "Left" || key == "Right";
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing: a window nobody can see is no
    // window. A driver named in SDL_VIDEODRIVER is the user's own choice and stands.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char*       asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (!asked || !*asked)) {
        error = "no display to open a window on (SDL fell back to its \"" + driver + "\" video driver)";
        // No SdlBackend exists yet whose destructor would do this, so the subsystems are given
        // back by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A long composition comes whole rather than cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The constructor is private, which rules out make_unique. From here on an early return
    // destroys b, and its destructor cleans up whatever has been made so far.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, 90, 160);
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
    // Tries software rendering when no accelerated renderer can be had, so a machine without
    // usable graphics drivers can still show the game.
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0 && info.name) b->rendererName_ = info.name;
    b->canvas_ = std::make_unique<SdlCanvas>(b->renderer_);
    // Needs the renderer, since it is the output size in pixels that shapes the logical screen.
    b->FitScreenToWindow();
    SDL_StartTextInput();
    // Both counters start at the present moment. Left at 0, they would make the first delta span
    // the counter's whole past.
    b->lastCounter_ = b->nextCounter_ = SDL_GetPerformanceCounter();
    Log::Write("Window " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               ", renderer " + b->rendererName_);
    return b;
}

SdlBackend::~SdlBackend() {
    // The canvas holds textures that belong to the renderer, so it goes first, then the renderer,
    // then its window. The null checks cover a Create that failed halfway.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The window is the last of SDL the game holds; this also lets go of the desktop bus SDL opened.
    SDL_Quit();
}

// Waits until the next frame is due and returns the real seconds since the last call, not the
// nominal period, so a slow frame gives a larger delta. A target of 0 or less means 60 frames a
// second.
double SdlBackend::NextFrameDelta(int targetFrameRate) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const int           fps = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(fps);
    // The due time advances by whole periods and not from the moment of waking, so small delays
    // don't add up. A frame late by less than a period is followed by a shorter wait.
    nextCounter_ += period;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < nextCounter_) {
        // Sleep most of the wait, then spin the last millisecond for an even pace.
        const std::uint64_t waitMs = (nextCounter_ - now) * 1000 / frequency;
        // SDL_Delay may oversleep, so it is asked for 1 ms less: a wait of 10 ms sleeps 9, and the
        // loop below watches the counter for the rest.
        if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
        while ((now = SDL_GetPerformanceCounter()) < nextCounter_) {
        }
    } else if (now - nextCounter_ > period) {
        // The subtraction in the condition is unsigned, but this branch has now at or past
        // nextCounter_, so it can't wrap.
        nextCounter_ = now;  // fell behind (a hitch, a drag of the window): do not rush to catch up
    }
    const double delta = static_cast<double>(now - lastCounter_) / static_cast<double>(frequency);
    lastCounter_ = now;
    return delta;
}

Viewport SdlBackend::CurrentViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Viewport::Fit(w, h);
}

Vector2 SdlBackend::ToScreen(int x, int y) const {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Mouse events count window units while the viewport counts output pixels, and the two differ
    // on high-density displays. With a window 540 wide and an output 1080 wide, sx is 2 and x =
    // 100 becomes 200.
    const float sx = winW > 0 ? static_cast<float>(outW) / winW : 1,
                sy = winH > 0 ? static_cast<float>(outH) / winH : 1;
    return Viewport::Fit(outW, outH).ToScreen({x * sx, y * sy});
}

void SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            App::Current().Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const Vector2 at = ToScreen(event.button.x, event.button.y);
                // A press in the letterbox bars touches nothing.
                if (!Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}
                         .Contains(at))
                    break;
                // Remembers that the press was accepted, so that a release is passed on only for a
                // press the game has seen.
                pointerHeld_ = true;
                Input::InjectPointerDown(at);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The release counts wherever it happens, even over the bars, since a drag that began
            // on the screen must also end.
            if (event.button.button == SDL_BUTTON_LEFT && pointerHeld_) {
                pointerHeld_ = false;
                Input::InjectPointerUp(ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            Input::InjectPointerMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // preciseY carries the fractions of smooth scrolling. When it is 0, the whole steps in
            // y are used.
            const float amount =
                event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            // A flipped wheel reports its values with the opposite sign, and negating them gives
            // both settings the same direction.
            Input::InjectScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -amount : amount);
            break;
        }
        case SDL_KEYDOWN: {
            const std::string key = SDL_GetKeyName(event.key.keysym.sym);
            // A held A arrives once, while a held Backspace arrives again with each repeat. Keys
            // SDL has no name for give an empty string and are skipped.
            if (!key.empty() && (!event.key.repeat || Repeats(key))) Input::InjectKeyDown(key);
            break;
        }
        case SDL_KEYUP: {
            const std::string key = SDL_GetKeyName(event.key.keysym.sym);
            if (!key.empty()) Input::InjectKeyUp(key);
            break;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(event.text.text);
            break;
        // What an input method composes (kana before they become kanji) shows in the focused field.
        case SDL_TEXTEDITING:
            Input::InjectComposition(event.edit.text);
            break;
        case SDL_TEXTEDITING_EXT:
            if (event.editExt.text) {
                // SDL allocates this text and leaves it to the receiver to free, so it is released
                // once Input has been given it.
                Input::InjectComposition(event.editExt.text);
                SDL_free(event.editExt.text);
            }
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window.event);
            break;
        default:
            break;
    }
}

// Minimising stands in for the phone sending the game to the background, restoring for bringing it back;
// closing the window (SDL_QUIT) ends the run.
void SdlBackend::HandleWindow(std::uint8_t windowEvent) {
    App& app = App::Current();
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag lets a repeated minimise event pause the app just once.
            if (!minimized_) {
                minimized_ = true;
                app.Pause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // Restored and shown can both arrive for one return to the screen. The first clears
            // the flag and resumes, the second finds it cleared. A shown event without a minimise
            // before it does nothing.
            if (minimized_) {
                minimized_ = false;
                app.Pause(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.Focus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            app.Focus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitScreenToWindow();
            break;
        default:
            break;
    }
}

void SdlBackend::FitScreenToWindow() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // An output without area is ignored, so the logical screen keeps its last shape.
    if (w > 0 && h > 0) Screen::FitToWindow(w, h);
}

void SdlBackend::Draw(Scene& scene) {
    // The viewport is worked out anew for each draw, so a resize shows in the next picture without
    // any stored state to update.
    canvas_->Draw(BuildDrawList(scene, CurrentViewport()));
}

void SdlBackend::Present(Scene& scene) {
    // Nothing is drawn while minimised, since there is no one to see it.
    if (minimized_) return;
    Draw(scene);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::SaveScreenshot(Scene& scene, const std::filesystem::path& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Bails out before a bitmap without pixels is made.
    if (w <= 0 || h <= 0) return false;
    Draw(scene);
    Bitmap     pixels(w, h);
    // The pixels are read before SDL_RenderPresent because the back buffer's content is undefined
    // afterwards. A row takes w * 4 bytes, one each for red, green, blue and alpha.
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4) == 0;
    // Presents even when reading failed, so the frame just drawn is completed either way.
    SDL_RenderPresent(renderer_);
    if (!read) {
        Log::Write(std::string("Could not read the window's pixels: ") + SDL_GetError());
        return false;
    }
    return SaveOpaquePng(pixels, file);
}

}  // namespace fe
