// Builds the area-clear show's objects and the helicopter's flight.
#include "scenes/AreaClearPanel.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/AreaClearAnimation.h"
#include "foundation/LinkManager.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

// Over the map and its panels, under the story panel and the error popup.
constexpr int kAreaClearSortingOrder = 25;

// Canvas units on the 1080 x 1920 screen, from the centre.
constexpr fe::Vector2                kBannerSize{900, 900};
// These places count from the banner's centre. The picture, 360 high and centred at 170, reaches
// up to 350, inside the banner's half height of 450.
constexpr fe::Vector2                kPictureAt{0, 170};
constexpr fe::Vector2                kPictureSize{480, 360};
constexpr fe::Vector2                kTitleAt{0, -90};
constexpr fe::Vector2                kLine1At{0, -210};
constexpr fe::Vector2                kLine2At{0, -300};
constexpr fe::Vector2                kLineSize{840, 100};
constexpr int                        kTitleFontSize = 96;
constexpr int                        kLineFontSize = 60;
constexpr fe::Vector2                kHelicopterSize{300, 200};
constexpr fe::Vector2                kSparkleSize{90, 90};
// All six stay on the 1080-wide screen: the farthest centre is 470 to the side, and half a sparkle
// more makes 515 of the 540 available.
constexpr std::array<fe::Vector2, 6> kSparklesAt = {
    {{-420, 470}, {400, 430}, {-470, -80}, {460, -160}, {-330, -500}, {350, -480}}};

// The helicopter crosses the screen from left to right, bobbing, in the three seconds before the fade.
constexpr float kFlightSeconds = 3;
// Both ends lie off the screen: at -800 the 300-wide helicopter's right edge is at -650, beyond
// the screen's left edge at -540. A wider picture or a nearer start could make it pop into view.
constexpr float kFlightFromX = -800, kFlightToX = 800;
constexpr float kFlightY = 560, kFlightBob = 50;

constexpr fe::Color kInk{0.3f, 0.2f, 0.08f, 1};
constexpr fe::Color kTitleInk{0.85f, 0.3f, 0.1f, 1};

// The clip is built on the first call and shared by every later one; it is const, so no panel can
// change another's flight.
std::shared_ptr<const fe::AnimationClip> FlightClip() {
    static const std::shared_ptr<const fe::AnimationClip> clip = [] {
        auto made = std::make_shared<fe::AnimationClip>("helicopter_fly", kFlightSeconds);
        made->SetCurve(fe::AnimProperty::LocalPositionX, {{0, kFlightFromX}, {kFlightSeconds, kFlightToX}});
        // Two bobs in one crossing: height 560 at 0 s, 610 at 0.75 s, 560 at 1.5 s, 610 at 2.25 s
        // and 560 again at 3 s.
        made->SetCurve(fe::AnimProperty::LocalPositionY, {{0, kFlightY},
                                                          {kFlightSeconds / 4, kFlightY + kFlightBob},
                                                          {kFlightSeconds / 2, kFlightY},
                                                          {kFlightSeconds * 3 / 4, kFlightY + kFlightBob},
                                                          {kFlightSeconds, kFlightY}});
        return made;
    }();
    return clip;
}

// The title and both lines share one box size, so a longer text has to fit 840 by 100 at its own
// font size.
fe::Text& AddText(fe::Transform& parent, std::string name, fe::Vector2 at, int fontSize, fe::Color color) {
    return scenes::Label(parent, std::move(name), at, kLineSize, fontSize, color);
}

fe::Image& AddImage(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                    std::string_view sprite) {
    fe::Image& image =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    image.SetSprite(sprite);
    // Pictures take no touches themselves; that is left to the full-screen fade image on the
    // panel's root.
    image.raycastTarget = false;
    return image;
}

void BuildBanner(fe::Transform& root, AreaClearAnimation& show) {
    fe::Image& banner = AddImage(root, "area_clear_ui", {0, 0}, kBannerSize, "panel");
    banner.type = fe::Image::Type::Sliced;
    // The picture and texts hang under the banner, so they are scaled, shown and hidden together
    // with it.
    fe::Transform& inside = banner.transform();
    show.img_icon = AddImage(inside, "img_icon", kPictureAt, kPictureSize, "area_clear_0");
    show.img_icon->preserveAspect = true;
    fe::Text& title = AddText(inside, "txt_title", kTitleAt, kTitleFontSize, kTitleInk);
    title.fontStyle = fe::FontStyle::Bold;
    show.txt_title = title;
    show.txt_content01 = AddText(inside, "txt_content01", kLine1At, kLineFontSize, kInk);
    show.txt_content02 = AddText(inside, "txt_content02", kLine2At, kLineFontSize, kInk);
    // The banner starts both at scale zero and inactive, so showing it takes two steps: activating
    // the object and scaling it up.
    banner.transform().localScale = {0, 0, 0};
    banner.gameObject().SetActive(false);
    show.area_clear_ui = banner.gameObject();
}

}  // namespace

// Builds the whole tree hidden and hands each part to the show's fields. The returned show has no
// links to the hub yet; ConnectAreaClearPanel sets them.
AreaClearAnimation& BuildAreaClearPanel(fe::Scene& scene) {
    fe::Canvas& canvas =
        fe::ui::MakeCanvas(scene, std::string(AreaClearPanel::kCanvasName), kAreaClearSortingOrder);
    fe::RectTransform& root = fe::ui::MakeRect(canvas.transform(), std::string(AreaClearPanel::kPanelName));
    fe::ui::Stretch(root);
    // Hidden before the behaviour comes, so that nothing of it runs until a show starts.
    root.gameObject().SetActive(false);
    // The fade; it also keeps touches off the map while the show plays.
    root.gameObject().AddComponent<fe::Image>().color = fe::Color(0, 0, 0, 0);
    AreaClearAnimation& show = root.gameObject().AddComponent<AreaClearAnimation>();
    // The order here is the area number: index 2 fills spr_taiwan with "area_clear_2". Moving an
    // entry would give areas each other's pictures.
    fe::Sprite* const pictures[] = {&show.spr_japan, &show.spr_korean, &show.spr_taiwan, &show.spr_continue};
    for (int area = 0; area < 4; ++area)
        *pictures[area] = fe::Sprite::Named(fmt::format("area_clear_{}", area));

    // The holder fills the panel, so the sparkles' places count from the screen's centre, and one
    // SetActive on it shows or hides all six.
    fe::GameObject& sparkles = fe::ui::MakeRect(root.transform(), "open_ui_particle").gameObject();
    fe::ui::Stretch(*sparkles.GetComponent<fe::RectTransform>());
    for (std::size_t i = 0; i < kSparklesAt.size(); ++i)
        AddImage(sparkles.transform(), fmt::format("sparkle_{}", i), kSparklesAt[i], kSparkleSize,
                 "area_sparkle");
    sparkles.SetActive(false);
    show.open_ui_particle = sparkles;

    BuildBanner(root.transform(), show);

    // Placed at the flight's first key, so the helicopter doesn't jump when the clip starts.
    fe::Image& helicopter = AddImage(root.transform(), "helicoper_obj", {kFlightFromX, kFlightY},
                                     kHelicopterSize, "area_helicopter");
    auto&      flight = helicopter.gameObject().AddComponent<fe::Animation>();
    // Activating the helicopter alone doesn't start the flight; the clip has to be played, under
    // the name it is added with below.
    flight.playAutomatically = false;
    flight.AddClip(FlightClip(), "helicopter_fly");
    helicopter.gameObject().SetActive(false);
    show.helicoper_obj = helicopter.gameObject();
    return show;
}

// Links the panel and the hub both ways. The hub's MapIconCtrl is read at this moment, so it must
// be set before this call; one set later doesn't reach the show through here.
void ConnectAreaClearPanel(AreaClearAnimation& show, LinkManager& hub) {
    hub.AreaClearAnimation = show;
    show._LinkManager = hub;
    show._MapIconCtrl = hub.MapIconCtrl;
}

}  // namespace game
