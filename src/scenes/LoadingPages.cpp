// The start overlay and the loading dots (placeholder art).
#include "scenes/LoadingPages.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "flow/LoadPageAnimation.h"
#include "flow/LoadingAnimation.h"
#include "foundation/LinkManager.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

constexpr float       kDotInterval = 0.3f;
// From centre to centre; dots 36 wide leave 24 units between them.
constexpr float       kDotPitch = 60;
constexpr fe::Vector2 kDotSize{36, 36};
constexpr fe::Color   kDotColor = fe::Color::Hex(0xFFD54F);

}  // namespace

void BuildLoadingOverlay(fe::Scene& scene, LinkManager& hub) {
    // The canvas is shared with other pages and later children are drawn over earlier ones, so
    // call this after those pages are built.
    fe::RectTransform& rect = fe::ui::MakeRect(scenes::GlobalCanvas(scene).transform(), "Loading");
    fe::ui::Stretch(rect);
    fe::Image& image = rect.gameObject().AddComponent<fe::Image>();
    image.color = fe::Color(0, 0, 0, 1);
    image.raycastTarget = false;  // the map takes touches again at once, under the fading black
    LoadingAnimation& overlay = rect.gameObject().AddComponent<LoadingAnimation>();
    overlay._LinkManager = hub;
    rect.gameObject().SetActive(false);
}

// The row is 180 units wide, three times the pitch, and is centred on the given point.
LoadPageAnimation& AddLoadingDots(fe::Transform& parent, fe::Vector2 at) {
    fe::RectTransform&        row = fe::ui::MakeRect(parent, "dots", at, {kDotPitch * 3, kDotSize.y});
    std::array<fe::Image*, 3> dots{};
    const char*               names[] = {"img_left", "img_middle", "img_right"};
    for (int i = 0; i < 3; ++i) {
        // Subtracting 1 centres the row: the indices 0, 1 and 2 give x = -60, 0 and 60. The cast
        // makes the sum a float one.
        fe::RectTransform& dot = fe::ui::MakeRect(row.transform(), names[i],
                                                  {(static_cast<float>(i) - 1) * kDotPitch, 0}, kDotSize);
        fe::Image&         image = dot.gameObject().AddComponent<fe::Image>();
        image.SetSprite("star_mark");
        image.color = kDotColor;
        image.raycastTarget = false;
        // Only the image is switched off, not its object; the middle and right dots start unlit.
        image.SetEnabled(i == 0);
        // The images belong to their objects; the array just carries their addresses to the three
        // fields set below.
        dots[static_cast<std::size_t>(i)] = &image;
    }
    LoadPageAnimation& animation = row.gameObject().AddComponent<LoadPageAnimation>();
    // The interval and the three images are set before returning, so the caller gets a row that
    // needs no further wiring.
    animation.animator_interval = kDotInterval;
    animation.img_left = *dots[0];
    animation.img_middle = *dots[1];
    animation.img_right = *dots[2];
    return animation;
}

}  // namespace game
