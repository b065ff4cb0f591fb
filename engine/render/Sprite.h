// Sprite: a picture by name with a size in world units, and the library that knows their sizes and pixels.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteCache.h"

namespace fe {

struct Sprite {
    std::string name;
    Vector2     size{1, 1};         // world units; a UI image's native size is size * pixelsPerUnit
    Vector2     pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
    float       pixelsPerUnit = 100;
    float       border = 0;  // nine-slice border in native pixels, for panels and buttons

    explicit operator bool() const { return !name.empty(); }
    bool     operator==(const Sprite&) const = default;
    Vector2  pixelSize() const { return size * pixelsPerUnit; }

    // The sprite of that name as the library knows it (defined size, a PNG's size, or 1 x 1).
    static Sprite Named(std::string_view name);
};

// Paints a sprite by name into a bitmap already sized for it; false when it does not know the name.
using SpritePainter = std::function<bool(std::string_view name, Bitmap& out)>;

// Where sprite pixels come from: assets/sprites/NAME.png when present, else the game's placeholder
// painter, else a plain labelled tile so that a missing picture is visible but harmless.
//
// Painted pixels are kept on disk in the data directory when the painter has a version (bump it when a
// look changes; a new build repaints in any case), and a backend that draws can have a scene's sprites
// made when it loads, so that no frame of play stops to paint.
class SpriteLibrary final : public FrameSystem {
  public:
    SpriteLibrary();

    // Sets a sprite's size, pivot and border; a sprite drawn from a file keeps the file's size.
    void   Define(Sprite sprite);
    Sprite Get(std::string_view name);

    // version names the painter's looks for the disk cache; empty keeps nothing on disk.
    void SetPainter(SpritePainter painter, std::string version = {});
    // Where NAME.png files are looked for; the build's assets/sprites by default.
    void SetAssetDirectory(std::string directory);

    // Pixels of the named sprite, made once and kept.
    const Bitmap& Pixels(std::string_view name);
    // Makes the pixels of these sprites now, while a backend draws; headless runs never need them.
    void Prepare(const std::vector<std::string>& names);
    // How many sprites were painted rather than read from a file or the disk cache.
    int paintedCount() const { return painted_; }

    // Prepares the sprites of every renderer in the loaded scene, shown or not.
    void OnSceneLoaded(Scene& scene) override;
    // Changes whenever pixels may have changed, so renderers know to drop their textures.
    int generation() const { return generation_; }

    static SpriteLibrary& Current();

  private:
    std::unordered_map<std::string, Sprite>                  defined_;
    std::unordered_map<std::string, std::unique_ptr<Bitmap>> pixels_;
    std::unordered_map<std::string, bool>                    hasFile_;
    SpritePainter                                            painter_;
    std::string                                              painterVersion_;
    std::optional<SpriteCache>                               cache_;  // opened on first use
    std::string                                              assetDir_;
    int                                                      generation_ = 0;
    int                                                      painted_ = 0;

    std::string        FilePath(std::string_view name) const;
    bool               HasFile(std::string_view name);
    Bitmap             Make(std::string_view name);
    Bitmap             Paint(std::string_view name, int width, int height);
    const SpriteCache& Cache();
};

// The plain stand-in for a sprite nobody paints: a tile in a colour from the name, with its initial.
void PaintFallbackSprite(std::string_view name, Bitmap& out);

}  // namespace fe
