// Text and UI on screen: Japanese through the CJK font (world and canvas text), image fills, draw order.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/SdlText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace fe::rendertest {
namespace {

// Pixels in the output box [x0, x1) × [y0, y1) that differ from the background.
int Inked(const Bitmap& frame, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(frame.At(x, y), kBackground, 40)) ++n;
    return n;
}

#define REQUIRE_CJK_FONT() \
    if (!Fonts::Shared().HasGlyph(U'日')) GTEST_SKIP() << "no font with Japanese glyphs was found"

TEST_F(RenderTest, JapaneseWorldTextDrawsInkWhereItIsAnchored) {
    REQUIRE_CJK_FONT();
    GameObject& object = scene().CreateObject("Label");
    auto&       mesh = object.AddComponent<TextMesh>();
    mesh.text = "日本語のテキスト";
    mesh.fontSize = 100;
    mesh.characterSize = 0.01f;  // a 1-unit line, 10 output pixels
    mesh.anchor = draw::Align::UpperLeft;
    object.transform().localPosition = {-5, 5, 0};  // output (4, 46)

    const Bitmap frame = Draw();
    EXPECT_GT(Inked(frame, 4, 46, 90, 62), 60);
    EXPECT_EQ(Inked(frame, 0, 0, kOutW, 40), 0);
    EXPECT_EQ(Inked(frame, 0, 70, kOutW, kOutH), 0);
}

// World text reads the same tags as canvas text: the tagged word comes out red, the rest white, and
// the mesh's own alpha fades the tagged word with the rest.
TEST_F(RenderTest, WorldTextReadsRichTagsAndFadesThemWithTheMesh) {
    REQUIRE_CJK_FONT();
    GameObject& object = scene().CreateObject("Label");
    auto&       mesh = object.AddComponent<TextMesh>();
    mesh.text = "<color=#ff0000>日本</color>語";
    mesh.fontSize = 100;
    mesh.characterSize = 0.02f;  // a 2-unit line, 20 output pixels
    mesh.anchor = draw::Align::UpperLeft;
    object.transform().localPosition = {-5, 5, 0};  // output (4, 46)

    const auto count = [](const Bitmap& frame, Color wanted) {
        int n = 0;
        for (int y = 46; y < 72; ++y)
            for (int x = 4; x < kOutW; ++x) n += Near(frame.At(x, y), wanted, 40);
        return n;
    };
    const Bitmap shown = Draw();
    EXPECT_GT(count(shown, Color(1, 0, 0, 1)), 10);
    EXPECT_GT(count(shown, Color::white()), 5);
    mesh.color = Color::white().WithAlpha(0);
    EXPECT_EQ(Inked(Draw(), 0, 0, kOutW, kOutH), 0);
}

TEST_F(RenderTest, CanvasTextOutlinesAndDrawsOverSprites) {
    REQUIRE_CJK_FONT();
    AddSprite("Behind", "white", {0, 0, 0}, 30, Color(0, 0, 1, 1));
    Canvas&        canvas = ui::MakeCanvas(scene(), "Canvas");
    RectTransform& rect = ui::MakeRect(canvas.transform(), "Title", {0, 0}, {1000, 300});
    Text&          text = rect.gameObject().AddComponent<Text>();
    text.text = "フェルモ <color=#ff0000>한국</color> 中文";
    text.fontSize = 120;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    rect.gameObject().AddComponent<Outline>().effectColor = Color::black();
    h.Step();

    const Bitmap frame = Draw();
    int          white = 0, black = 0, red = 0;
    for (int y = 80; y < 112; ++y)
        for (int x = 0; x < kOutW; ++x) {
            const Rgba c = frame.At(x, y);
            white += Near(c, Color::white(), 30);
            black += Near(c, Color::black(), 30);
            red += Near(c, Color(1, 0, 0, 1), 30);
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    EXPECT_GT(red, 5);
    EXPECT_TRUE(Near(frame.At(54, 20), Color(0, 0, 1, 1)));  // the sprite still shows away from the text
}

struct FillCase {
    const char*       what;
    Image::FillMethod method;
    int               origin;
    float             amount;
    bool              filled[4];  // quadrants: upper-left, upper-right, lower-left, lower-right
};

class ImageFill : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ShowsTheFilledShareOfTheImage) {
    const FillCase c = GetParam();
    SCOPED_TRACE(c.what);
    Canvas&        canvas = ui::MakeCanvas(scene(), "Canvas");
    RectTransform& rect = ui::MakeRect(canvas.transform(), "Gauge", {0, 0}, {800, 800});
    Image&         image = rect.gameObject().AddComponent<Image>();
    image.color = Color(0, 1, 0, 1);
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    h.Step();

    const Bitmap frame = Draw();
    // The image spans output x 14..94 and y 56..136; probe the middle of each quadrant.
    const int probes[4][2] = {{34, 76}, {74, 76}, {34, 116}, {74, 116}};
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(Near(frame.At(probes[q][0], probes[q][1]), Color(0, 1, 0, 1)), c.filled[q])
            << "quadrant " << q;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(FillCase{"horizontal half from the left",
                               Image::FillMethod::Horizontal,
                               0,
                               0.5f,
                               {true, false, true, false}},
                      FillCase{"horizontal half from the right",
                               Image::FillMethod::Horizontal,
                               1,
                               0.5f,
                               {false, true, false, true}},
                      FillCase{"vertical half from the bottom",
                               Image::FillMethod::Vertical,
                               0,
                               0.5f,
                               {false, false, true, true}},
                      FillCase{"radial quarter from the top, clockwise",
                               Image::FillMethod::Radial360,
                               2,
                               0.25f,
                               {false, true, false, false}},
                      FillCase{"radial three quarters from the top",
                               Image::FillMethod::Radial360,
                               2,
                               0.75f,
                               {false, true, true, true}},
                      FillCase{"empty", Image::FillMethod::Radial360, 0, 0, {false, false, false, false}},
                      FillCase{"full", Image::FillMethod::Radial360, 0, 1, {true, true, true, true}}));

TEST_F(RenderTest, HigherCanvasOrderDrawsOnTop) {
    const auto square = [&](int order, Color color) {
        Canvas&        canvas = ui::MakeCanvas(scene(), "Canvas " + std::to_string(order), order);
        RectTransform& rect = ui::MakeRect(canvas.transform(), "Square", {0, 0}, {400, 400});
        rect.gameObject().AddComponent<Image>().color = color;
    };
    square(5, Color(1, 0, 0, 1));
    square(1, Color(0, 0, 1, 1));
    h.Step();
    EXPECT_TRUE(Near(Draw().At(54, 96), Color(1, 0, 0, 1)));
}

}  // namespace
}  // namespace fe::rendertest
