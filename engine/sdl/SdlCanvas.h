// SdlCanvas: plays a DrawList on an SDL renderer — the window's, or a software one over a surface —
// keeping the textures of sprites and text pieces between frames.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlText.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace fe {

class SdlCanvas {
  public:
    explicit SdlCanvas(SDL_Renderer* renderer);  // not owned; must outlive this canvas
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears the output and draws the list; the caller presents.
    void Draw(const DrawList& list);

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int          width = 0, height = 0;
        long         lastUsed = 0;
    };

    struct CachedLayout {
        TextLayout layout;
        long       lastUsed = 0;
    };

    SDL_Renderer*                                 renderer_;
    std::unordered_map<std::string, SDL_Texture*> sprites_;
    std::unordered_map<std::string, TextTexture>  texts_;
    // Text laid out in earlier frames, by everything the layout reads: a text that stays as it was is
    // not measured again (measuring after another size was used reloads the glyphs).
    std::unordered_map<std::string, CachedLayout> layouts_;
    int                                           spriteGeneration_ = -1;
    int                                           fontGeneration_ = -1;
    long                                          frame_ = 0;

    SDL_Texture*       SpriteTexture(const std::string& name);
    const TextTexture* PieceTexture(const TextPiece& piece, int outline);
    void               DrawTriangles(const draw::Command& c);
    void               DrawText(const draw::Command& c);
    const TextLayout&  Layout(const draw::Command& c);
    void               SetClip(const DrawList& list, const draw::Command& c);
    void               DropSprites();
    void               SweepTexts();
};

}  // namespace fe
