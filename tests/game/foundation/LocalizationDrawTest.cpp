// The shipped texts of every language reach the screen as glyphs: each is drawn headless through a scene
// text that shows its key, and leaves ink where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/sdl/SdlText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/LocalizationKeys.h"
#include "foundation/LocalizationManager.h"
#include "foundation/UILocalization.h"

namespace game {
namespace {

constexpr int       kOutW = 270, kOutH = 480;  // a quarter of the logical screen
constexpr fe::Color kBackground{0.1f, 0.1f, 0.1f, 1};

int Inked(const fe::Bitmap& frame) {
    const fe::Rgba back = fe::ToRgba(kBackground);
    int            n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const fe::Rgba c = frame.At(x, y);
            n += std::abs(c.r - back.r) + std::abs(c.g - back.g) + std::abs(c.b - back.b) > 60 ? 1 : 0;
        }
    return n;
}

// The code points of a UTF-8 text (the tables are checked to be UTF-8 when they load).
std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int  n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t   c = n == 1 ? lead : lead & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

// A missing glyph would still draw (a box), so the font is asked for every character of every text.
TEST(LocalizedTextOnScreen, TheFontHasEveryCharacterOfEveryText) {
    fe::Harness h;
    for (const std::string_view code : LocalizationManager::kLanguageColumns) {
        LocalizationService& common = *LocalizationManager::Instance().LocalizationList.front();
        common.Localization(code);
        for (const std::string_view key : localization::kCommonKeys)
            for (const char32_t c : CodePoints(common.GetTextByKey(key)))
                EXPECT_TRUE(c == U' ' || fe::Fonts::Shared().HasGlyph(c))
                    << code << " " << key << ": U+" << std::hex << static_cast<int>(c) << " not in "
                    << fe::Fonts::Shared().file();
    }
}

TEST(LocalizedTextOnScreen, ATextOfEachLanguageDrawsInk) {
    for (const std::string_view code : LocalizationManager::kLanguageColumns) {
        SCOPED_TRACE(code);
        fe::Harness h;
        fe::Screen::SetSize(1080, 1920);
        fe::Scene&      scene = fe::SceneManager::GetActiveScene();
        fe::GameObject& holder = scene.CreateObject("Main Camera");
        holder.tag = "MainCamera";
        holder.AddComponent<fe::Camera>().backgroundColor = kBackground;

        LocalizationManager& manager = LocalizationManager::Instance();
        manager.LocalizationList.front()->Localization(code);
        fe::Canvas&        canvas = fe::ui::MakeCanvas(scene, "Canvas");
        fe::RectTransform& rect = fe::ui::MakeRect(canvas.transform(), "Label", {0, 0}, {1000, 400});
        fe::Text&          text = rect.gameObject().AddComponent<fe::Text>();
        text.fontSize = 90;
        text.color = fe::Color::white();
        text.alignment = fe::TextAnchor::MiddleCenter;
        rect.gameObject().AddComponent<UILocalization>()._key = std::string(localization::kMailNone);
        h.Step();

        ASSERT_EQ(text.text,
                  manager.GetLocalizationText(localization::kCommonTable, localization::kMailNone));
        EXPECT_GT(Inked(fe::RenderToPixels(scene, kOutW, kOutH)), 200) << text.text;
    }
}

}  // namespace
}  // namespace game
