// Sprite and SpriteLibrary: sizes by name, and pixels from files, the painter or the fallback tile.
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/render/Paint.h"

namespace fe {
namespace {

// Painted bitmaps are made at twice the native size so a full-screen screenshot stays sharp.
constexpr float kPaintOversample = 2;
constexpr int   kMinPaintPixels = 32;
constexpr int   kMaxPaintPixels = 512;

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

void SpriteLibrary::Define(Sprite sprite) {
    if (sprite.name.empty()) return;
    pixels_.erase(sprite.name);
    ++generation_;
    // A picture from a file keeps its own size; a defined size is for painted stand-ins.
    if (HasFile(sprite.name))
        if (auto loaded = LoadPng(FilePath(sprite.name)); loaded && !loaded->empty()) {
            sprite.size =
                Vector2(loaded->width / sprite.pixelsPerUnit, loaded->height / sprite.pixelsPerUnit);
            pixels_[sprite.name] = std::make_unique<Bitmap>(std::move(*loaded));
        }
    std::string key = sprite.name;
    defined_[std::move(key)] = std::move(sprite);
}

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

void SpriteLibrary::SetPainter(SpritePainter painter) {
    painter_ = std::move(painter);
    pixels_.clear();
    ++generation_;
}

void SpriteLibrary::SetAssetDirectory(std::string directory) {
    assetDir_ = std::move(directory);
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
    if (auto it = hasFile_.find(key); it != hasFile_.end()) return it->second;
    std::error_code ec;
    const bool      exists = std::filesystem::is_regular_file(FilePath(name), ec);
    hasFile_[key] = exists;
    return exists;
}

const Bitmap& SpriteLibrary::Pixels(std::string_view name) {
    const std::string key(name);
    if (auto it = pixels_.find(key); it != pixels_.end()) return *it->second;
    auto bitmap = std::make_unique<Bitmap>(Make(name));
    return *pixels_.emplace(key, std::move(bitmap)).first->second;
}

Bitmap SpriteLibrary::Make(std::string_view name) {
    if (HasFile(name))
        if (auto loaded = LoadPng(FilePath(name))) return std::move(*loaded);
    const auto   it = defined_.find(std::string(name));
    const Sprite sprite = it != defined_.end() ? it->second : Sprite{std::string(name)};
    const auto   pixels = [](float native) {
        return std::clamp(static_cast<int>(std::lround(native * kPaintOversample)), kMinPaintPixels,
                            kMaxPaintPixels);
    };
    const Vector2 native = sprite.pixelSize();
    // Keep the aspect when the longer side hits the cap.
    const float longest = std::max(native.x, native.y);
    const float shrink =
        longest * kPaintOversample > kMaxPaintPixels ? kMaxPaintPixels / (longest * kPaintOversample) : 1;
    Bitmap out(pixels(native.x * shrink), pixels(native.y * shrink));
    if (painter_ && painter_(name, out)) return out;
    out = Bitmap(out.width, out.height);
    PaintFallbackSprite(name, out);
    return out;
}

void PaintFallbackSprite(std::string_view name, Bitmap& out) {
    using namespace paint;
    const std::uint32_t h = NameHash(name);
    const Color         base = Color::Hex(0x404040 + (h & 0x7f7f7f));
    const Vector2       extent = Extent(out);
    const Vector2       center = extent / 2;
    FillOutlined(out, Box(center, center - Vector2(0.04f, 0.04f), 0.12f),
                 VerticalGradient(Lighter(base, 0.3f), base), 0.05f, Darker(base, 0.5f));
    const bool        plain = !name.empty() && std::isalnum(static_cast<unsigned char>(name[0]));
    const std::string initial(
        1, plain ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) : '?');
    Label(out, initial, center, 0.45f, Color::white(), true, 0.04f, Darker(base, 0.6f));
}

}  // namespace fe
