// A headless app with a camera (one world unit = 100 logical pixels) and test sprites of known pixels,
// drawn small to keep the software renderer quick: the output is a tenth of the logical screen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/headless/Harness.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace fe::rendertest {

inline constexpr int   kOutW = 108, kOutH = 192;
inline constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};

// "white" is solid white; "halves" is red on its left half and green on its right.
inline bool PaintTestSprite(std::string_view name, Bitmap& out) {
    if (name != "white" && name != "halves") return false;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.Set(x, y,
                    name == "white"     ? Rgba{255, 255, 255, 255}
                    : x < out.width / 2 ? Rgba{255, 0, 0, 255}
                                        : Rgba{0, 255, 0, 255});
    return true;
}

class RenderTest : public ::testing::Test {
  protected:
    Harness h;
    Camera* camera = nullptr;

    void SetUp() override {
        Screen::SetSize(1080, 1920);
        SpriteLibrary::Current().SetPainter(PaintTestSprite);
        GameObject& object = scene().CreateObject("Main Camera");
        object.tag = "MainCamera";
        object.transform().localPosition = {0, 0, -10};
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = kBackground;
    }

    static Scene& scene() { return SceneManager::GetActiveScene(); }

    SpriteRenderer& AddSprite(const std::string& name, const char* sprite, Vector3 at, float scale,
                              Color color = Color::white()) {
        GameObject& object = scene().CreateObject(name);
        object.transform().localPosition = at;
        object.transform().localScale = {scale, scale, 1};
        auto& r = object.AddComponent<SpriteRenderer>(sprite);
        r.color = color;
        return r;
    }

    Bitmap Draw() { return RenderToPixels(scene(), kOutW, kOutH); }

    // The output pixel that shows a world point.
    Rgba At(const Bitmap& frame, Vector2 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(s.x / 10), static_cast<int>((1920 - s.y) / 10));
    }
};

inline bool Near(Rgba a, Color b, int tolerance = 12) {
    const Rgba e = ToRgba(b);
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance;
}

inline std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace fe::rendertest
