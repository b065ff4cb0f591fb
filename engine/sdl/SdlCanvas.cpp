// SdlCanvas: DrawList commands as SDL geometry and text textures.
#include "engine/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlText.h"

namespace fe {
namespace {

// Text textures unused for this many frames are let go.
constexpr long kTextKeepFrames = 120;
// At most this many layouts are kept between sweeps.
constexpr std::size_t kMaxLayouts = 1024;

// Clamps before scaling, so values past 1 can't wrap round in the byte. 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Appends a plain value's bytes to a cache key.
template <typename T>
void AppendBytes(std::string& key, const T& value) {
    // Copying raw bytes makes sense only for such types. A std::string would put its pointer into
    // the key and not its text.
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// Everything a text command's layout depends on: its text or spans, its box and the style's layout fields.
std::string LayoutKey(const draw::Command& c) {
    std::string            key;
    const draw::TextStyle& s = c.style;
    // Numbers go in as fixed-size bytes, so neighbouring fields can't run together as printed
    // digits could.
    for (const auto value :
         {s.fontSize, s.lineSpacing, s.minSize, c.box.x, c.box.y, c.box.width, c.box.height})
        AppendBytes(key, value);
    for (const bool flag : {s.bold, s.italic, s.wrap, s.bestFit}) key += flag ? '1' : '0';
    AppendBytes(key, s.align);
    if (c.spans.empty()) {
        // The colour is part of the key because the laid-out pieces carry it, and a cached layout
        // would otherwise bring back the old colour. The text comes last, so it needs no length.
        AppendBytes(key, s.color);
        key += c.text;
        return key;
    }
    for (const draw::Span& span : c.spans) {
        AppendBytes(key, span.color);
        AppendBytes(key, span.size);
        key += span.bold ? '1' : '0';
        key += span.italic ? '1' : '0';
        // The length keeps span borders apart: without it, "ab" then "c" and "a" then "bc" in the
        // same style would read alike.
        AppendBytes(key, span.text.size());
        key += span.text;
    }
    return key;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer still exists, since the textures belong to it.
SdlCanvas::~SdlCanvas() {
    DropSprites();
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
}

void SdlCanvas::DropSprites() {
    // Entries may hold null for sprites that gave no texture. SDL_DestroyTexture does no harm
    // there.
    for (auto& [name, texture] : sprites_) SDL_DestroyTexture(texture);
    sprites_.clear();
}

void SdlCanvas::SweepTexts() {
    std::erase_if(texts_, [this](auto& entry) {
        // Together with a sweep every 120 frames, an unused text stays for 121 to 240 frames: last
        // used in frame 119 it goes at 240, last used in frame 120 it goes at 360.
        if (entry.second.lastUsed + kTextKeepFrames >= frame_) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(layouts_,
                  [this](const auto& entry) { return entry.second.lastUsed + kTextKeepFrames < frame_; });
}

void SdlCanvas::Draw(const DrawList& list) {
    ++frame_;
    // Sweeps before any command is drawn, so no texture or layout in use by this frame can be
    // freed.
    if (frame_ % kTextKeepFrames == 0) SweepTexts();
    const int generation = SpriteLibrary::Current().generation();
    // A new generation means the library's sprites have changed, so all textures are dropped and
    // made again when they are next drawn.
    if (generation != spriteGeneration_) {
        DropSprites();
        spriteGeneration_ = generation;
    }
    if (Fonts::Shared().generation() != fontGeneration_) {
        // Positions in a layout depend on the fonts, so a change of fonts makes the cached ones
        // stale.
        layouts_.clear();
        fontGeneration_ = Fonts::Shared().generation();
    }

    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, the bars and the background replace whatever the buffer held before.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color bars = ToSdl(list.letterbox);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    const Rect      screen = list.viewport.screenRect();
    const SDL_FRect area{screen.x, screen.y, screen.width, screen.height};
    const SDL_Color back = ToSdl(list.background);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderFillRectF(renderer_, &area);
    // Triangles without a sprite take the renderer's blend mode, so this is what lets them be
    // translucent. Textures carry a mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // Commands are drawn in list order, so later ones cover earlier ones.
    for (const draw::Command& c : list.commands) {
        SetClip(list, c);
        if (c.kind == draw::Command::Kind::Triangles)
            DrawTriangles(c);
        else
            DrawText(c);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::SetClip(const DrawList& list, const draw::Command& c) {
    // Nothing spills into the letterbox bars.
    Rect r = list.viewport.screenRect();
    if (c.clip) {
        const float x0 = std::max(r.x, c.clip->x), y0 = std::max(r.y, c.clip->y);
        const float x1 = std::min(r.x + r.width, c.clip->x + c.clip->width);
        const float y1 = std::min(r.y + r.height, c.clip->y + c.clip->height);
        // Where the command's clip and the screen don't overlap, the differences turn negative and
        // are held at 0.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Rounds outward so that no partly covered pixel is lost. With x = 10.6 and width 20.6 the
    // right edge is 31.2, giving 10 to 32 and a width of 22, where rounding up the width alone
    // would give 21.
    const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.x + r.width) - std::floor(r.x)),
                        static_cast<int>(std::ceil(r.y + r.height) - std::floor(r.y))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

SDL_Texture* SdlCanvas::SpriteTexture(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    const Bitmap& pixels = SpriteLibrary::Current().Pixels(name);
    SDL_Texture*  texture = nullptr;
    if (!pixels.empty()) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                    pixels.height);
        if (texture) {
            // The last argument is the length of a row in bytes, four per pixel.
            SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    // Null is stored as well, so a sprite without pixels is not tried again each frame but only
    // after the next DropSprites.
    sprites_.emplace(name, texture);
    return texture;
}

void SdlCanvas::DrawTriangles(const draw::Command& c) {
    if (c.vertices.empty() || c.indices.empty() || c.color.a <= 0) return;
    SDL_Texture* texture = c.sprite.empty() ? nullptr : SpriteTexture(c.sprite);
    // A sprite that has no texture draws nothing. Going on would paint its triangles as a plain
    // coloured shape.
    if (!c.sprite.empty() && !texture) return;
    const SDL_Color         tint = ToSdl(c.color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(c.vertices.size());
    for (const draw::Vertex& v : c.vertices)
        vertices.push_back({{v.position.x, v.position.y}, tint, {v.uv.x, v.uv.y}});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       c.indices.data(), static_cast<int>(c.indices.size()));
}

const SdlCanvas::TextTexture* SdlCanvas::PieceTexture(const TextPiece& piece, int outline) {
    std::string key = piece.text;
    // The separator marks the end of the text, and the fields after it tell apart size, weight,
    // slant and outline. Colour is left out because DrawText tints the texture as it copies it, so
    // a text that changes colour needs no new texture.
    key += '\x1f' + std::to_string(piece.size) + (piece.bold ? "b" : "") + (piece.italic ? "i" : "") + "o" +
           std::to_string(outline);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture  entry;
    SDL_Surface* surface = RasterizePiece(piece, outline);
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        // The texture has its own copy of the pixels, so the surface can go whether or not the
        // texture was made.
        SDL_FreeSurface(surface);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    // A failed piece is stored too, with a null texture, so it is not rasterized each frame but
    // tried again once a sweep has removed it.
    entry.lastUsed = frame_;
    const auto& stored = texts_.emplace(std::move(key), entry).first->second;
    return stored.texture ? &stored : nullptr;
}

const TextLayout& SdlCanvas::Layout(const draw::Command& c) {
    std::string key = LayoutKey(c);
    if (auto it = layouts_.find(key); it != layouts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.layout;
    }
    // A text that moves or changes every frame would fill the cache between sweeps.
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    CachedLayout entry{
        c.spans.empty() ? LayoutText(c.text, c.box, c.style) : LayoutSpans(c.spans, c.box, c.style), frame_};
    return layouts_.emplace(std::move(key), std::move(entry)).first->second.layout;
}

void SdlCanvas::DrawText(const draw::Command& c) {
    if (c.text.empty() && c.spans.empty()) return;
    const TextLayout& layout = Layout(c);
    // Rounded to whole pixels: a width of 0.4 gives no outline, and 1.5 gives 2.
    const int         outline = static_cast<int>(std::lround(c.style.outlineWidth));
    const auto        blit = [this](const TextTexture& t, float x, float y, Color tint) {
        const SDL_Color s = ToSdl(tint);
        // Colour and alpha stay set on the texture after the copy. Shadow and fill share one
        // texture, so both must be set before each copy or the fill would come out in the shadow's
        // colour.
        SDL_SetTextureColorMod(t.texture, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(t.texture, s.a);
        const SDL_FRect dst{x, y, static_cast<float>(t.width), static_cast<float>(t.height)};
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    };
    for (const TextPiece& piece : layout.pieces) {
        const float fade = piece.color.a;
        if (fade <= 0) continue;
        const TextTexture* fill = PieceTexture(piece, 0);
        if (!fill) continue;
        // Shadow, outline and fill are drawn in this order, each covering the one before. The
        // piece's alpha also scales the first two, so the whole text fades together: a shadow
        // alpha of 0.5 on a piece at 0.5 is drawn at 0.25.
        if (c.style.shadowOffset != Vector2{0, 0})
            blit(*fill, piece.x + c.style.shadowOffset.x, piece.y + c.style.shadowOffset.y,
                 c.style.shadowColor.WithAlpha(c.style.shadowColor.a * fade));
        if (outline > 0)
            if (const TextTexture* ring = PieceTexture(piece, outline))
                blit(*ring, piece.x - outline, piece.y - outline,
                     c.style.outlineColor.WithAlpha(c.style.outlineColor.a * fade));
        blit(*fill, piece.x, piece.y, piece.color);
    }
}

}  // namespace fe
