// The browser stand-ins: SDL_OpenURL in the window, a record headless.
#include "engine/platform/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace fe {

// Screens an address by its scheme before it is used: both OpenURL methods turn away what
// IsWebAddress rejects and keep a copy of the rest in opened.
bool IsWebAddress(std::string_view url) {
    const auto starts = [url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return starts("http://") || starts("https://");
}

bool DesktopBrowser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Write("OpenURL refused (not a web address): " + std::string(url));
        return false;
    }
    // Recorded before SDL is tried, so an address SDL fails to open is listed too.
    opened.emplace_back(url);
    if (!windowed) {
        Log::Write("OpenURL: " + std::string(url));
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Write("OpenURL failed: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

bool FakeBrowser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    opened.emplace_back(url);
    return true;
}

}  // namespace fe
