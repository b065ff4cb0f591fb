// The clipboard stand-in: the player's short id is copied through it.
#pragma once

#include <string>
#include <string_view>

namespace fe {

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    virtual void        SetText(std::string_view text) = 0;
    virtual std::string GetText() const = 0;
};

// In the window: the system clipboard through SDL. Headless, or when SDL refuses: kept in memory.
class DesktopClipboard final : public IClipboard {
  public:
    explicit DesktopClipboard(bool windowed) : windowed(windowed) {}
    void        SetText(std::string_view text) override;
    std::string GetText() const override;

  private:
    bool        windowed;
    bool        inSystem = false;
    std::string recorded;
};

class FakeClipboard final : public IClipboard {
  public:
    void        SetText(std::string_view text) override { recorded = text; }
    std::string GetText() const override { return recorded; }

    std::string recorded;
};

}  // namespace fe
