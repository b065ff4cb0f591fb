// Image: the rectangles a renderer draws for aspect-kept and filled images, and the fill amount's range.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace fe::uitest {
namespace {

class ImageTest : public UiTest {
  protected:
    Image* image = nullptr;

    // A 400 x 400 image in the screen's centre (x 340..740, y 760..1160) showing a 4:1 bar.
    void SetUp() override {
        UiTest::SetUp();
        SpriteLibrary::Current().Define(Sprite{"progress_bar", {4, 1}});
        image = &MakeImage(root(), "Bar", {0, 0}, {400, 400});
        image->SetSprite("progress_bar");
    }
};

TEST_F(ImageTest, KeepsTheSpritesProportionsWhenAsked) {
    ExpectRect(image->DrawRect(), {340, 760, 400, 400});
    image->preserveAspect = true;
    ExpectRect(image->DrawRect(), {340, 910, 400, 100});
    image->SetNativeSize();
    ExpectRect(image->DrawRect(), {340, 910, 400, 100});
}

TEST_F(ImageTest, AFilledImageShowsItsShareFromTheOrigin) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    ExpectRect(image->FilledRect(), {340, 760, 100, 400});
    image->fillOrigin = 1;  // from the right
    ExpectRect(image->FilledRect(), {640, 760, 100, 400});
    image->fillMethod = Image::FillMethod::Vertical;
    ExpectRect(image->FilledRect(), {340, 1060, 400, 100});

    for (const auto& [given, kept] :
         {std::pair{1.5f, 1.0f}, std::pair{-2.0f, 0.0f}, std::pair{std::nanf(""), 0.0f}}) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->GetFillAmount(), kept);
    }
}

}  // namespace
}  // namespace fe::uitest
