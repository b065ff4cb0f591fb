// Builds the result page: the dimmed page, its stars and particles, the counted score with its badge and
// the rank label, and the Next, Ranking and Share buttons.
#include "scenes/ResultPage.h"

#include <array>
#include <functional>
#include <string>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "flow/MenuComplete.h"
#include "foundation/LinkManager.h"
#include "scenes/OnlinePages.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;

constexpr int         kPageCanvasOrder = 100;  // the page canvas of the game scene, over map and board
constexpr fe::Color   kDim{0, 0, 0, 0.8f};
constexpr fe::Color   kInk{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kGold{1, 0.8f, 0.2f, 1};
constexpr fe::Vector2 kPanelSize{960, 1300};
constexpr fe::Vector2 kStarSize{220, 220};
constexpr fe::Vector2 kButtonSize{280, 130};
// Offsets from the panel's centre, y upwards, the middle star 70 units higher than its neighbours.
// The building loop reads this table, the next one and the page's reference arrays with one index,
// so all need an entry for each star.
constexpr std::array<fe::Vector2, 3> kStarPlaces{{{-260, 330}, {0, 400}, {260, 330}}};
constexpr std::array<fe::Vector2, 3> kEntrancePlaces{{{-360, 560}, {360, 560}, {0, -100}}};

using scenes::Picture;

// The name becomes the last part of the object's path, so it has to match the path constants of
// the header. The click is a member pointer, which lets one helper serve every button of the page.
void Button(fe::Transform& parent, std::string name, fe::Vector2 at, std::string text, MenuComplete& page,
            void (MenuComplete::*click)()) {
    fe::Image& face = Picture(parent, std::move(name), at, kButtonSize, "button");
    face.type = fe::Image::Type::Sliced;
    face.raycastTarget = true;
    // The listener keeps its own Ref to the page and a copy of the member pointer, since both
    // parameters are gone by the time of a click.
    face.gameObject().AddComponent<fe::Button>().onClick.AddListener(
        page, [self = fe::Ref<MenuComplete>(page), click] { (self.get()->*click)(); });
    scenes::Label(face.transform(), "Label", {0, 0}, kButtonSize, 48, fe::Color::white(), std::move(text))
        .fontStyle = fe::FontStyle::Bold;
}

// Looks the canvas up by name first, so the page joins a canvas that is already there. The sorting
// order applies only when the canvas is made here.
fe::Transform& PageCanvas(fe::Scene& scene) {
    if (fe::GameObject* found = fe::GameObject::Find(std::string(OnlinePages::kCanvas)))
        return found->transform();
    return fe::ui::MakeCanvas(scene, std::string(OnlinePages::kCanvas), kPageCanvasOrder).transform();
}

}  // namespace

void BuildResultPage(fe::Scene& scene) {
    fe::RectTransform& rect = MakeRect(PageCanvas(scene), "MenuComplete");
    fe::Transform&     root = rect.gameObject().transform();
    rect.gameObject().SetActive(false);  // wakes at its first opening, with every reference set
    root.SetAsFirstSibling();            // the pages opened over it (the ranking) draw above it
    fe::ui::Stretch(rect);
    rect.gameObject().AddComponent<fe::Image>().color = kDim;
    // Added while the object is inactive, which leaves the rest of this function time to fill the
    // references.
    MenuComplete& page = rect.gameObject().AddComponent<MenuComplete>();

    fe::Image& panel = Picture(root, "Panel", {0, 0}, kPanelSize, "panel");
    panel.type = fe::Image::Type::Sliced;
    panel.raycastTarget = true;
    fe::Transform& body = panel.transform();
    scenes::Label(body, "Title", {0, 570}, {900, 100}, 72, kInk, "ステージクリア！").fontStyle =
        fe::FontStyle::Bold;
    // Pointers to the page's separately named fields, so that the loop can fill them by index:
    // entry 0 is star1, star1_particle and openUI_particle_01.
    const std::array<fe::Ref<fe::GameObject>*, 3> stars{&page.star1, &page.star2, &page.star3};
    const std::array<fe::Ref<fe::GameObject>*, 3> sparkles{&page.star1_particle, &page.star2_particle,
                                                           &page.star3_particle};
    const std::array<fe::Ref<fe::GameObject>*, 3> entrance{&page.openUI_particle_01, &page.openUI_particle_02,
                                                           &page.openUI_particle_03};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // Later siblings draw on top: the grey frame lies lowest, then the sparkle at 1.4 times
        // the star's size (308 units), then the gold star. With the gold star hidden, the frame
        // still marks its place. The page gets no reference to the frame.
        Picture(body, "star_frame" + n, kStarPlaces[i], kStarSize, "star", fe::Color(0.4f, 0.4f, 0.4f, 1));
        *sparkles[i] =
            Picture(body, "star" + n + "_particle", kStarPlaces[i], kStarSize * 1.4f, "sparkle").gameObject();
        *stars[i] = Picture(body, "star" + n, kStarPlaces[i], kStarSize, "star", kGold).gameObject();
        *entrance[i] =
            Picture(body, "openUI_particle_0" + n, kEntrancePlaces[i], {300, 300}, "sparkle").gameObject();
    }
    page.txt_scores = scenes::Label(body, "txt_scores", {0, 120}, {800, 140}, 96, kInk);
    // Spans y 175 to 265, while the third star reaches down to 220, so the two overlap. Made after
    // the stars, the badge draws over them.
    fe::Image& badge =
        Picture(body, "best_score", {300, 220}, {260, 90}, "button", fe::Color(0.9f, 0.2f, 0.2f, 1));
    scenes::Label(badge.transform(), "Label", {0, 0}, {260, 90}, 40, fe::Color::white(), "ハイスコア！");
    // The page holds the badge's object, so switching it also switches the label, its child.
    page.best_score = badge.gameObject();
    fe::Text& rank = scenes::Label(body, "show_rank", {0, -20}, {800, 90}, 52, kInk);

    // Buttons 280 wide at a pitch of 310 leave gaps of 30, and the row ends at 450 on either side,
    // inside the panel's half width of 480.
    Button(body, "Btn_Ranking", {-310, -450}, "ランキング", page, &MenuComplete::Btn_Ranking);
    Button(body, "Btn_Next", {0, -450}, "つぎへ", page, &MenuComplete::Btn_Next);
    Button(body, "Btn_Share", {310, -450}, "シェア", page, &MenuComplete::Btn_Share);

    // Without a hub or a stage controller in the scene the page is still built, but that link
    // stays unset, as nothing here looks again later.
    if (LinkManager* hub = scene.FindObjectOfType<LinkManager>()) {
        hub->MenuComplete = page;
        page._LinkManager = *hub;
    }
    if (LevelManager* level = scene.FindObjectOfType<LevelManager>()) level->show_rank = rank;
}

}  // namespace game
