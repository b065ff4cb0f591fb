// Sprite and SpriteLibrary: sizes by name, and pixels from files, the painter or the fallback tile.
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteRenderer.h"

namespace fe {
namespace {

// Painted bitmaps are made at their native size, one pixel per pixel of the 1080 x 1920 logical screen:
// sharp on a full-size screen, and a quarter of the painting and memory of twice the size.
constexpr float kPaintOversample = 1;
constexpr int   kMinPaintPixels = 32;
constexpr int   kMaxPaintPixels = 512;

// The same name gives the same hash in every run, so a fallback tile keeps its colour. The cast
// stops bytes above 127 from sign-extending into the upper bits where char is signed.
std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

Sprite Sprite::Named(std::string_view name) {
    return SpriteLibrary::Current().Get(name);
}

SpriteLibrary::SpriteLibrary() : assetDir_(std::string(FERRUMO_ASSET_DIR) + "/sprites") {}

SpriteLibrary& SpriteLibrary::Current() {
    return App::Current().Service<SpriteLibrary>();
}

// Replaces any earlier definition of the name. The old pixels go first, and the new generation
// tells renderers that textures made from them are out of date.
void SpriteLibrary::Define(Sprite sprite) {
    if (sprite.name.empty()) return;
    pixels_.erase(sprite.name);
    ++generation_;
    // A picture from a file keeps its own size; a defined size is for painted stand-ins.
    if (HasFile(sprite.name))
        if (auto loaded = LoadPng(FilePath(sprite.name)); loaded && !loaded->empty()) {
            // A 200 x 100 file at 100 pixels per unit gives a size of 2 x 1 units, whatever size
            // the caller passed.
            sprite.size =
                Vector2(loaded->width / sprite.pixelsPerUnit, loaded->height / sprite.pixelsPerUnit);
            // The file is already decoded, so its pixels are kept and the next Pixels call does
            // not read it again.
            pixels_[sprite.name] = std::make_unique<Bitmap>(std::move(*loaded));
        }
    // The key is a copy because moving the sprite into the map moves its name away too.
    std::string key = sprite.name;
    defined_[std::move(key)] = std::move(sprite);
}

// A defined sprite comes back as it was stored. For any other name with a file, the picture is
// loaded to learn its size, and its pixels stay in pixels_; without a file the size stays 1 x 1.
Sprite SpriteLibrary::Get(std::string_view name) {
    if (auto it = defined_.find(std::string(name)); it != defined_.end()) return it->second;
    Sprite sprite;
    sprite.name = std::string(name);
    if (!name.empty() && HasFile(name)) {
        const Bitmap& px = Pixels(name);
        if (!px.empty())
            sprite.size = Vector2(px.width / sprite.pixelsPerUnit, px.height / sprite.pixelsPerUnit);
    }
    return sprite;
}

void SpriteLibrary::SetPainter(SpritePainter painter, std::string version) {
    painter_ = std::move(painter);
    painterVersion_ = std::move(version);
    // The cache's folder depends on the version, so it is closed here and Cache() opens it again
    // with the new one.
    cache_.reset();
    pixels_.clear();
    ++generation_;
}

const SpriteCache& SpriteLibrary::Cache() {
    if (!cache_) cache_.emplace(App::Current().config().dataDir, painterVersion_);
    return *cache_;
}

void SpriteLibrary::SetAssetDirectory(std::string directory) {
    assetDir_ = std::move(directory);
    // Painted pixels go too, not only those from files: the new directory may hold a file for a
    // name that had to be painted before.
    pixels_.clear();
    hasFile_.clear();
    ++generation_;
}

std::string SpriteLibrary::FilePath(std::string_view name) const {
    return assetDir_ + "/" + std::string(name) + ".png";
}

bool SpriteLibrary::HasFile(std::string_view name) {
    // Names come from scene wiring, but a path separator would let one escape the sprite folder.
    if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) return false;
    const std::string key(name);
    // Both answers are remembered, so a file that appears later is noticed only after
    // SetAssetDirectory clears the map.
    if (auto it = hasFile_.find(key); it != hasFile_.end()) return it->second;
    std::error_code ec;
    const bool      exists = std::filesystem::is_regular_file(FilePath(name), ec);
    hasFile_[key] = exists;
    return exists;
}

// The reference stays valid while other sprites are added. It ends when Define drops this name, or
// when SetPainter or SetAssetDirectory drops them all.
const Bitmap& SpriteLibrary::Pixels(std::string_view name) {
    const std::string key(name);
    if (auto it = pixels_.find(key); it != pixels_.end()) return *it->second;
    auto bitmap = std::make_unique<Bitmap>(Make(name));
    return *pixels_.emplace(key, std::move(bitmap)).first->second;
}

// Tries the cheapest faithful source first: the file, then the disk cache, then painting. A file
// that exists but does not load falls through to the other two.
Bitmap SpriteLibrary::Make(std::string_view name) {
    if (HasFile(name))
        if (auto loaded = LoadPng(FilePath(name))) return std::move(*loaded);
    const auto   it = defined_.find(std::string(name));
    const Sprite sprite = it != defined_.end() ? it->second : Sprite{std::string(name)};
    const auto   pixels = [](float native) {
        // The lower limit applies to each side alone, so a very thin sprite loses its aspect: 1000
        // x 20 shrinks to 512 x 10 and ends as 512 x 32.
        return std::clamp(static_cast<int>(std::lround(native * kPaintOversample)), kMinPaintPixels,
                            kMaxPaintPixels);
    };
    const Vector2 native = sprite.pixelSize();
    // Keep the aspect when the longer side hits the cap.
    const float longest = std::max(native.x, native.y);
    // For 1080 x 540 the factor is 512 / 1080, which gives 512 x 256; clamping each side alone
    // would have made it a square.
    const float shrink =
        longest * kPaintOversample > kMaxPaintPixels ? kMaxPaintPixels / (longest * kPaintOversample) : 1;
    const int width = pixels(native.x * shrink), height = pixels(native.y * shrink);
    // The size has to be settled before this call, since a stored entry of another size does not
    // count.
    if (auto kept = Cache().Load(name, width, height)) return std::move(*kept);
    Bitmap out = Paint(name, width, height);
    Cache().Store(name, out);
    return out;
}

Bitmap SpriteLibrary::Paint(std::string_view name, int width, int height) {
    ++painted_;
    Bitmap out(width, height);
    if (painter_ && painter_(name, out)) return out;
    // A painter may have drawn on the bitmap before it returned false, so the tile starts from a
    // new one.
    out = Bitmap(width, height);
    PaintFallbackSprite(name, out);
    return out;
}

void SpriteLibrary::Prepare(const std::vector<std::string>& names) {
    if (App::Current().backend().headless()) return;
    for (const std::string& name : names)
        if (!name.empty()) Pixels(name);
}

// Names may repeat when several renderers share a sprite; Pixels then finds the bitmap already
// made.
void SpriteLibrary::OnSceneLoaded(Scene& scene) {
    if (App::Current().backend().headless()) return;
    std::vector<std::string> names;
    for (Transform* root : scene.roots())
        for (const SpriteRenderer* r : root->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
            names.push_back(r->sprite.name);
    Prepare(names);
}

void PaintFallbackSprite(std::string_view name, Bitmap& out) {
    using namespace paint;
    const std::uint32_t h = NameHash(name);
    // Each channel gets 0 to 0x7f added to 0x40, so it lies between 0x40 and 0xbf and never
    // carries into the next one. A masked hash of 0x7f007f gives 0xbf40bf.
    const Color         base = Color::Hex(0x404040 + (h & 0x7f7f7f));
    const Vector2       extent = Extent(out);
    const Vector2       center = extent / 2;
    FillOutlined(out, Box(center, center - Vector2(0.04f, 0.04f), 0.12f),
                 VerticalGradient(Lighter(base, 0.3f), base), 0.05f, Darker(base, 0.5f));
    // The character functions are undefined for negative values, hence the casts to unsigned char.
    const bool        plain = !name.empty() && std::isalnum(static_cast<unsigned char>(name[0]));
    const std::string initial(
        1, plain ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) : '?');
    Label(out, initial, center, 0.45f, Color::white(), true, 0.04f, Darker(base, 0.6f));
}

}  // namespace fe
