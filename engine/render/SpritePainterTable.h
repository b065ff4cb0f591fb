// SpritePainterTable: paints sprites by name pattern — "bomb" for one name, "item_#" for item_0, item_1...
// The game fills one with its placeholder art and hands it to the SpriteLibrary.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace fe {

class SpritePainterTable {
  public:
    // number is the digits that matched '#' (0 for a pattern without one).
    using PaintFn = std::function<void(Bitmap& out, int number)>;

    // Later entries win over earlier ones, so the game can override a look.
    void                     Add(std::string pattern, PaintFn paint);
    bool                     Paint(std::string_view name, Bitmap& out) const;
    bool                     Knows(std::string_view name) const;
    std::vector<std::string> patterns() const;

    // The number '#' stands for when name fits pattern; 0 for an exact name; nullopt when it does not fit.
    static std::optional<int> Match(std::string_view pattern, std::string_view name);
    // A painter for SpriteLibrary::SetPainter that reads this table (kept alive by the painter).
    SpritePainter AsPainter() const;

  private:
    struct Entry {
        std::string pattern;
        PaintFn     paint;
    };
    std::vector<Entry> entries_;

    const Entry* Find(std::string_view name, int& number) const;
};

}  // namespace fe
