// The browser stand-in: opens a web page (terms, support, privacy policy, store page).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fe {

class IBrowser {
  public:
    virtual ~IBrowser() = default;
    // Only http and https addresses are opened; false when refused or the system could not open it.
    virtual bool OpenURL(std::string_view url) = 0;
};

// In the window: the system browser through SDL_OpenURL. Headless: the address is recorded and logged.
class DesktopBrowser final : public IBrowser {
  public:
    explicit DesktopBrowser(bool windowed) : windowed(windowed) {}
    bool OpenURL(std::string_view url) override;

    std::vector<std::string> opened;

  private:
    bool windowed;
};

class FakeBrowser final : public IBrowser {
  public:
    bool OpenURL(std::string_view url) override;

    std::vector<std::string> opened;
};

// The scheme check both share: "http://" or "https://", any case.
bool IsWebAddress(std::string_view url);

}  // namespace fe
