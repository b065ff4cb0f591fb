// The desktop clipboard: SDL's when a window exists, else a recorded text.
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace fe {

void DesktopClipboard::SetText(std::string_view text) {
    recorded = text;
    inSystem = false;
    if (!windowed || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(recorded.c_str()) == 0) {
        inSystem = true;
    } else {
        Log::Write("clipboard: " + std::string(SDL_GetError()));
    }
}

std::string DesktopClipboard::GetText() const {
    if (!inSystem || SDL_WasInit(SDL_INIT_VIDEO) == 0) return recorded;
    char* const text = SDL_GetClipboardText();
    std::string out = text != nullptr ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace fe
