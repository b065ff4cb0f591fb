// Builds the world map: the grounds of the three areas, the 160 stage icons and their paths, the area
// signs, the avatar, the map view on the main camera with its area panel, and the sprite catalogue.
#include "scenes/WorldMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/AreaClearAnimation.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapIconCtrl.h"
#include "flow/map/MapLevel.h"
#include "flow/map/StoryUI.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SpriteDataManager.h"
#include "online/Settings.h"
#include "scenes/AreaClearPanel.h"
#include "scenes/GameSceneData.h"
#include "scenes/GameSceneServices.h"
#include "scenes/SceneBuild.h"
#include "scenes/SettingsPanel.h"
#include "scenes/StoryPanel.h"

namespace game {
namespace {

using scenes::Child;
using scenes::Renderer;

// Also closes the third area, so raising the stage count lengthens that area and adds icons to it.
constexpr int         kStageCount = Common::APP_VERSION_MAX_STAGE_NO;
constexpr const char* kMapLayer = "Default";

// ---- layout (world units) ------------------------------------------------------------------------------

constexpr float              kFirstStageY = -4;  // stage 1 stands below the origin, so no icon is at (0, 0)
// Stage 1 is at -4, stage 2 at -2.5, stage 3 at -1.
constexpr float              kStageRise = 1.5f;  // each stage stands this much above the one before
// Added to the normal rise, so the step across an area border is 1.5 + 5 = 6.5 units.
constexpr float              kAreaGap = 5;       // and an area's first stage this much more
constexpr float              kSwing = 2.3f;      // the path winds this far to either side
// A full swing to both sides and back takes 2 pi / 0.5, about 12.6 stages.
constexpr float              kSwingPerStage = 0.5f;  // radians
constexpr float              kSwingPhase = 0.6f;
// The last stage of each area, in ascending order; AreaOf and FirstOfArea both depend on that
// order.
constexpr std::array<int, 3> kAreaLast = {MapCtrl::kJapanLast, MapCtrl::kKoreaLast, kStageCount};
constexpr std::array<std::string_view, 3> kAreaNames = {
    Common::COUNTRY_NAME_JAPAN, Common::COUNTRY_NAME_KOREAN, Common::COUNTRY_NAME_TAIWAN};
constexpr float kGroundTile = 10;  // the ground sprites' side
// Three tiles of 10 units, centred on x = 0, cover -15 to 15, well beyond the path's swing of 2.3.
constexpr int   kGroundColumns = 3;

// Drawing orders on the map's layer, back to front.
constexpr int kGroundOrder = 0;
constexpr int kSignOrder = 1;
constexpr int kLineOrder = 2;
constexpr int kIconOrder = 3;
// Above the icon's own sprite, which would otherwise cover them.
constexpr int kMarkOrder = 4;  // digits, stars, the lock
// Over the digits and stars, so the appear effect covers the whole icon while it plays.
constexpr int kAppearOrder = 5;
constexpr int kAvatarOrder = 6;

// Parts of an icon, from its centre.
constexpr float       kIconSize = 1.3f;
constexpr fe::Vector3 kStandingPoint{0, 0.75f, 0};
constexpr fe::Vector3 kStarsAt{0, -0.66f, 0};
constexpr fe::Vector3 kLockAt{0.48f, 0.46f, 0};
constexpr float       kDigitPitch = 0.34f;
constexpr float       kStarPitch = 0.4f;
constexpr float       kStarDip = 0.1f;  // the middle star hangs lower
// Both the clip's length and the time of its end event and last keys, so the three stay together
// when it changes.
constexpr float       kAppearSeconds = 1;

// ---- the view --------------------------------------------------------------------------------------

constexpr float kLimitDistance = 2.5f;
constexpr float kCameraMin = 5;
constexpr float kCameraMax = 10;

// ---- the area panel (canvas units on the 1080 x 1920 screen, from the centre) -------------------------

constexpr fe::Vector2 kPanelAt{0, 820};
constexpr fe::Vector2 kPanelSize{620, 150};
constexpr fe::Vector2 kArrowSize{120, 120};
// An arrow's outer edge is at 240 + 60 = 300, just inside the panel's half width of 310.
constexpr float       kArrowX = 240;
constexpr int         kAreaFontSize = 64;

// Counts the areas whose last stage lies before this one, so an area's last stage still belongs to
// it. The bound of 2 puts stages beyond the last one in the third area instead of reading past
// kAreaLast.
int AreaOf(int stage) {
    int area = 0;
    while (area < 2 && stage > kAreaLast[static_cast<std::size_t>(area)]) ++area;
    return area;
}

// The stage after the previous area's last; area 0 has no previous one and starts at 1. The area
// must be 0 to 2.
int FirstOfArea(int area) {
    return area == 0 ? 1 : kAreaLast[static_cast<std::size_t>(area - 1)] + 1;
}

// ---- icons ---------------------------------------------------------------------------------------------

std::shared_ptr<const fe::AnimationClip> AppearClip() {
    // Built on the first call and then shared by the players of all icons, which is possible
    // because the clip is const.
    static const std::shared_ptr<const fe::AnimationClip> clip = [] {
        auto made = std::make_shared<fe::AnimationClip>("appear", kAppearSeconds);
        // Grows from 0.3 to an overshoot of 1.2 at 0.6 s, then settles at the normal size.
        made->SetCurve(fe::AnimProperty::Scale, {{0, 0.3f}, {0.6f, 1.2f}, {kAppearSeconds, 1}});
        // Stays opaque until 0.7 s and fades out by the end, uncovering the icon beneath.
        made->SetCurve(fe::AnimProperty::Alpha, {{0, 1}, {0.7f, 1}, {kAppearSeconds, 0}});
        // The events are bound by name only, so a renamed handler would not be caught by the
        // compiler.
        made->AddEvent(0, "StageIconAnimationStart");
        made->AddEvent(kAppearSeconds, "StageIconAnimationEnd");
        return made;
    }();
    return clip;
}

// Gives the icon a recipe for its line, a name and a function that dresses an object; no line
// object is made here.
fe::Template LineTemplate() {
    return {"line", [](fe::GameObject& go) { Renderer(go, "map_path_line", kMapLayer, kLineOrder); }};
}

// The digit holders for one to four digits; each child a digit, child 0 the units on the right.
void BuildDigits(fe::GameObject& icon, MapLevel& level) {
    fe::GameObject&                               numbers = Child(icon, "numbers");
    // Pointers to the level's fields, ordered by digit count, so the loop below can fill them: the
    // holder with two digits goes to ten_num_spr.
    const std::array<fe::Ref<fe::GameObject>*, 4> holders = {&level.one_num_spr, &level.ten_num_spr,
                                                             &level.hundred_num_spr, &level.thousand_num_spr};
    for (int count = 1; count <= 4; ++count) {
        fe::GameObject& holder = Child(numbers, fmt::format("num_{}", count));
        for (int d = 0; d < count; ++d) {
            fe::GameObject& digit = Child(holder, fmt::format("digit_{}", d));
            // Centres the row and runs from right to left: with three digits, d = 0, 1, 2 stand at
            // 0.34, 0 and -0.34; with two, at 0.17 and -0.17.
            digit.transform().localPosition.x =
                (static_cast<float>(count - 1) / 2 - static_cast<float>(d)) * kDigitPitch;
            // Each digit starts as a zero; the sprites for the real number are put in number_spr
            // below, indexed by digit value.
            Renderer(digit, "map_num_0", kMapLayer, kMarkOrder);
        }
        *holders[static_cast<std::size_t>(count - 1)] = holder;
    }
    level.numbers = numbers;
    for (int d = 0; d <= 9; ++d)
        level.number_spr[static_cast<std::size_t>(d)] = fe::Sprite::Named(fmt::format("map_num_{}", d));
}

// Must run before BuildAppear, which copies level.stars.
void BuildStars(fe::GameObject& icon, MapLevel& level) {
    fe::GameObject& stars = Child(icon, "stars");
    stars.transform().localPosition = kStarsAt;
    const std::array<fe::Ref<fe::Transform>*, 3> slots = {&level.Star1, &level.Star2, &level.Star3};
    for (int s = 0; s < 3; ++s) {
        fe::GameObject& star = Child(stars, fmt::format("Star{}", s + 1));
        // The stars stand at x = -0.4, 0 and 0.4, the middle one 0.1 lower.
        star.transform().localPosition = {static_cast<float>(s - 1) * kStarPitch, s == 1 ? -kStarDip : 0, 0};
        Renderer(star, "map_star", kMapLayer, kMarkOrder);
        // Stars start hidden, so a new icon shows none until they are switched on through Star1 to
        // Star3.
        star.SetActive(false);
        *slots[static_cast<std::size_t>(s)] = star.transform();
    }
    level.stars = stars;
}

// Expects level.stars and level.numbers to be set already, since it hands both to the animation's
// event receiver along with the icon's own renderer.
void BuildAppear(fe::GameObject& icon, MapLevel& level, fe::SpriteRenderer& look) {
    fe::GameObject& appear = Child(icon, "stage_icon_animation");
    Renderer(appear, "map_icon_appear", kMapLayer, kAppearOrder);
    auto& player = appear.AddComponent<fe::Animation>();
    player.AddClip(AppearClip(), "appear");
    auto& events = appear.AddComponent<StageIconAnimation>();
    events.stage_icon_spr = look;
    events.stars = level.stars;
    events.numbers = level.numbers;
    // Hidden only once its clip and receiver are complete; the level keeps the reference through
    // which it can be shown.
    appear.SetActive(false);
    level.stage_icon_animation = appear;
}

// Builds one icon with everything its MapLevel refers to. The avatar and the hub are still missing
// afterwards: BuildWorldMap and ConnectWorldMap set them once they exist.
MapLevel& BuildIcon(fe::GameObject& root, int stage) {
    fe::GameObject&   icon = Child(root, fmt::format("Stage {}", stage));
    const fe::Vector2 at = WorldMap::StagePosition(stage);
    icon.transform().localPosition = {at.x, at.y, 0};
    fe::SpriteRenderer& look = Renderer(icon, "map_stage_icon", kMapLayer, kIconOrder);
    // The box is 1.3 high and stages are at least 1.5 apart in height, so neighbouring icons never
    // compete for a tap.
    icon.AddComponent<fe::BoxCollider2D>().size = {kIconSize, kIconSize};

    MapLevel& level = icon.AddComponent<MapLevel>();
    level.Number = stage;
    // The first stage has no stage before it to be joined to.
    level.has_line = stage > 1;
    level.line = LineTemplate();
    fe::GameObject& standing = Child(icon, "map_icon_pos");
    standing.transform().localPosition = kStandingPoint;
    level.map_icon_pos = standing.transform();
    BuildDigits(icon, level);
    BuildStars(icon, level);
    fe::GameObject& lock = Child(icon, "lock");
    lock.transform().localPosition = kLockAt;
    Renderer(lock, "map_lock", kMapLayer, kMarkOrder);
    lock.SetActive(false);
    level.lock = lock;
    // Comes last because it reads the digits and stars built above.
    BuildAppear(icon, level, look);
    return level;
}

// ---- grounds and signs ---------------------------------------------------------------------------------

void BuildGrounds(fe::GameObject& map) {
    fe::GameObject& grounds = Child(map, "Grounds");
    for (int area = 0; area < 3; ++area) {
        // Each ground starts half an area gap below its first icon and has to reach half a gap
        // above its last. For the first area the bottom is -4 - 2.5 = -6.5.
        const float bottom = WorldMap::StagePosition(FirstOfArea(area)).y - kAreaGap / 2;
        const float top = WorldMap::StagePosition(kAreaLast[static_cast<std::size_t>(area)]).y + kAreaGap / 2;
        // y is a tile's centre. The first tile's lower edge lies on bottom, and rows are added
        // while a row's lower edge is still below top, so the last row covers top and may rise
        // past it by less than one tile.
        for (float y = bottom + kGroundTile / 2; y - kGroundTile / 2 < top; y += kGroundTile)
            for (int column = 0; column < kGroundColumns; ++column) {
                // All tiles of an area share one name, so a lookup by name cannot tell them apart.
                fe::GameObject& tile = Child(grounds, fmt::format("ground_{}", area));
                tile.transform().localPosition = {(static_cast<float>(column) - 1) * kGroundTile, y, 0};
                Renderer(tile, fmt::format("map_ground_{}", area), kMapLayer, kGroundOrder);
            }
        // The area's name where its path begins.
        fe::GameObject& sign = Child(grounds, fmt::format("sign_{}", area));
        // Just above the ground's lower edge, which is 2.2 units below the area's first icon.
        sign.transform().localPosition = {0, bottom + 0.3f, 0};
        auto& text = sign.AddComponent<fe::TextMesh>();
        text.text = std::string(kAreaNames[static_cast<std::size_t>(area)]);
        text.fontSize = 90;
        text.characterSize = 0.012f;
        text.bold = true;
        text.color = fe::Color::Hex(0xFFFDE7);
        text.outlineWidth = 6;
        text.outlineColor = fe::Color::Hex(0x5D4037);
        text.sortingOrder = kSignOrder;
    }
}

// ---- the avatar and the view ---------------------------------------------------------------------------

MapIconCtrl& BuildAvatar(fe::GameObject& map) {
    fe::GameObject&   avatar = Child(map, "MapIconCtrl");
    const fe::Vector2 first = WorldMap::StagePosition(1);
    // Starts at stage 1's standing point, about (1.30, -3.25): the icon's place plus the same
    // offset that map_icon_pos has.
    avatar.transform().localPosition = fe::Vector3{first.x, first.y, 0} + kStandingPoint;
    avatar.transform().localScale = {MapIconCtrl::kStandingScale, MapIconCtrl::kStandingScale, 1};
    MapIconCtrl& ctrl = avatar.AddComponent<MapIconCtrl>();
    // The first friend's first look serves until another sprite is set.
    ctrl.spr = Renderer(avatar, SpriteDataManager::MapIconFriendName(1, 1), kMapLayer, kAvatarOrder);
    return ctrl;
}

fe::Button& AddArrow(fe::Transform& panel, std::string name, float x, std::string_view sprite) {
    fe::RectTransform& rect = fe::ui::MakeRect(panel, std::move(name), {x, 0}, kArrowSize);
    rect.gameObject().AddComponent<fe::Image>().SetSprite(sprite);
    return rect.gameObject().AddComponent<fe::Button>();
}

// The canvas is made under the map object, so it is hidden and removed along with the map.
void BuildAreaPanel(fe::GameObject& map, MapCtrl& view) {
    fe::Canvas&        canvas = fe::ui::MakeCanvas(map.scene(), "CanvasMap", 0, &map.transform());
    fe::RectTransform& panel = fe::ui::MakeRect(canvas.transform(), "country_mover", kPanelAt, kPanelSize);
    fe::Image&         back = panel.gameObject().AddComponent<fe::Image>();
    back.SetSprite("panel");
    // Sliced drawing keeps the sprite's borders undistorted at the panel's wide shape.
    back.type = fe::Image::Type::Sliced;
    fe::Text& name = fe::ui::MakeRect(panel.transform(), "txt_country_name", {0, 0}, kPanelSize)
                         .gameObject()
                         .AddComponent<fe::Text>();
    name.fontSize = kAreaFontSize;
    name.fontStyle = fe::FontStyle::Bold;
    name.alignment = fe::TextAnchor::MiddleCenter;
    name.color = fe::Color::Hex(0x4E342E);
    // The text is as large as the whole panel, so it must not take the taps meant for the arrows.
    name.raycastTarget = false;

    const fe::Ref<MapCtrl> self(view);
    fe::Button&            left = AddArrow(panel.transform(), "btn_left", -kArrowX, "map_arrow_left");
    left.onClick.AddListener(view, [self] { self->Btn_CountryMoverLeft(); });
    fe::Button& right = AddArrow(panel.transform(), "btn_right", kArrowX, "map_arrow_right");
    right.onClick.AddListener(view, [self] { self->Btn_CountryMoverRight(); });

    view.country_mover = panel.gameObject();
    view.country_mover_btn_left = left.gameObject();
    view.country_mover_btn_right = right.gameObject();
    view.txt_country_name = name;
}

// Needs the main camera's object to exist already, because the view is added to that object and
// not to the map.
void BuildView(fe::Scene& scene, fe::GameObject& map) {
    fe::GameObject* holder = &scenes::MainCameraObject(scene);
    fe::Camera*     camera = holder->GetComponent<fe::Camera>();
    // Without a camera component the view is still added, with an empty camera reference and the
    // size left alone.
    if (camera) camera->orthographicSize = AdaptiveUIManager::kMapCameraSize;
    MapCtrl& view = holder->AddComponent<MapCtrl>();
    view.camera = camera;
    view.limit_dis = kLimitDistance;
    view.cameraMinSize = kCameraMin;
    view.cameraMaxSize = kCameraMax;
    // Follows the view's creation because the arrows' listeners call into it.
    BuildAreaPanel(map, view);
}

// The catalogue's piece sprites are the looks the pieces themselves are drawn with.
void SetPuzzleSprites(SpriteDataManager& catalogue, const ItemSprites& looks) {
    // Each run holds the open-eyed sprites first and the closed-eyed ones kColours further on:
    // colour 2 goes to slots 2 and kColours + 2. A list shorter than kColours leaves its remaining
    // slots as they were.
    const auto fill = [](SpriteDataManager::ColourRun& run, const auto& open, const auto& closed, auto pick) {
        for (std::size_t c = 0; c < SpriteDataManager::kColours; ++c) {
            if (c < open.size()) run[c] = pick(open[c]);
            if (c < closed.size()) run[c + SpriteDataManager::kColours] = pick(closed[c]);
        }
    };
    const auto same = [](const fe::Sprite& sprite) { return sprite; };
    fill(catalogue.puzzle_normal, looks.normal_origin_eye_open_items, looks.normal_origin_eye_close_items,
         same);
    // Both striped runs read the same two lists; only the picked direction differs.
    fill(catalogue.puzzle_horizontal_stripped, looks.stripedItems, looks.stripedItems_closeEye,
         [](const StripedItem& striped) { return striped.horizontal; });
    fill(catalogue.puzzle_vertical_stripped, looks.stripedItems, looks.stripedItems_closeEye,
         [](const StripedItem& striped) { return striped.vertical; });
    fill(catalogue.puzzle_package, looks.packageItems, looks.packageItems_closeEye, same);
    fill(catalogue.puzzle_marmalade, looks.marmaladeItems, looks.marmaladeItems_closeEye, same);
    // These pieces have one look for all colours, so the first sprite is taken, or an empty one if
    // the list has none.
    const auto first = [](const std::vector<fe::Sprite>& sprites) {
        return sprites.empty() ? fe::Sprite{} : sprites.front();
    };
    catalogue.puzzle_bomb_openEye = first(looks.bombItems);
    catalogue.puzzle_bomb_closeEye = first(looks.bombItems_closeEye);
    // The robot, the infected and the old piece blink with their eyes open.
    catalogue.puzzle_robot_openEye = catalogue.puzzle_robot_closeEye = first(looks.robotItems);
    catalogue.puzzle_influenza_openEye = catalogue.puzzle_influenza_closeEye = first(looks.influenzaItems);
    catalogue.puzzle_old_openEye = catalogue.puzzle_old_closeEye = first(looks.oldItems);
}

// Friends and steps count from 1 in the sprite names, while the catalogue's arrays are flat and
// start at 0, hence the subtractions below.
void BuildSpriteCatalogue(fe::Scene& scene) {
    auto& catalogue = scene.CreateObject("SpriteDataManager").AddComponent<SpriteDataManager>();
    for (int f = 1; f <= SpriteDataManager::kFriends; ++f) {
        for (int s = 1; s <= SpriteDataManager::kFriendIconSteps; ++s) {
            // All steps of one friend lie together: friend 1 step 1 is entry 0, and friend 2 step
            // 1 is entry kFriendIconSteps. The skill icons use the same index.
            const auto at = static_cast<std::size_t>((f - 1) * SpriteDataManager::kFriendIconSteps + s - 1);
            catalogue.friend_icons[at] = fe::Sprite::Named(SpriteDataManager::FriendIconName(f, s));
            catalogue.friend_skill_icons[at] =
                fe::Sprite::Named(SpriteDataManager::FriendSkillIconName(f, s));
        }
        // Map icons have their own number of steps, so the index is computed with that stride and
        // cannot reuse the one above.
        for (int s = 1; s <= SpriteDataManager::kMapIconSteps; ++s)
            catalogue.map_icon_friends[static_cast<std::size_t>((f - 1) * SpriteDataManager::kMapIconSteps +
                                                                s - 1)] =
                fe::Sprite::Named(SpriteDataManager::MapIconFriendName(f, s));
        catalogue.friend_skill_small_icons[static_cast<std::size_t>(f - 1)] =
            fe::Sprite::Named(SpriteDataManager::FriendSkillSmallIconName(f));
    }
    // The looks are needed only during this call, because the catalogue stores its own sprite
    // values.
    SetPuzzleSprites(catalogue, *GameSceneData::MakeItemSprites());
}

}  // namespace

// The one source of the path's shape: icons, grounds and the avatar's start all ask it, so they
// move together. n counts from 0, giving stage 1 the place (2.3 sin 0.6, -4), about (1.30, -4).
// Every area border crossed adds one more gap to the height.
fe::Vector2 WorldMap::StagePosition(int stage) {
    const float n = static_cast<float>(stage - 1);
    return {kSwing * std::sin(n * kSwingPerStage + kSwingPhase),
            kFirstStageY + n * kStageRise + static_cast<float>(AreaOf(stage)) * kAreaGap};
}

void BuildWorldMap(fe::Scene& scene) {
    fe::GameObject& map = scene.CreateObject(std::string(WorldMap::kLevelsMapName));
    map.AddComponent<LevelsMap>();
    // The stage-icon root comes first: other pages hide and show the map's icons through it.
    fe::GameObject&                root = Child(map, std::string(WorldMap::kStageIconRootName));
    // Remembers the icons, since the avatar they need is built after them.
    std::vector<fe::Ref<MapLevel>> icons;
    // Ascending order matters: child i of the root has to be the icon of stage i + 1.
    for (int stage = 1; stage <= kStageCount; ++stage) icons.emplace_back(BuildIcon(root, stage));
    BuildGrounds(map);
    MapIconCtrl& avatar = BuildAvatar(map);
    for (const fe::Ref<MapLevel>& icon : icons) icon->_MapIconCtrl = avatar;
    BuildView(scene, map);
    BuildSpriteCatalogue(scene);
    BuildStoryPanel(scene);
    BuildSettingsPanel(scene);
    BuildAreaClearPanel(scene);
    // Done last, when the map and its pages exist; without a stage controller the wiring is
    // skipped.
    if (LevelManager* level = LevelManager::THIS().get()) GameScene::WireMapServices(*level);
}

// Looks everything up in the scene instead of taking it from BuildWorldMap. Whatever is not found
// leaves its hub field untouched, so each reference is tested before use.
void ConnectWorldMap(fe::Scene& scene, LinkManager& hub) {
    if (LevelsMap* map = scene.FindObjectOfType<LevelsMap>()) hub.LevelsMap = *map;
    if (MapCtrl* view = scene.FindObjectOfType<MapCtrl>()) hub.MapCtrl = *view;
    if (MapIconCtrl* avatar = scene.FindObjectOfType<MapIconCtrl>()) hub.MapIconCtrl = *avatar;
    if (StoryUI* story = scene.FindObjectOfType<StoryUI>()) hub.StoryUI = *story;
    if (SpriteDataManager* catalogue = scene.FindObjectOfType<SpriteDataManager>())
        hub.SpriteDataManager = *catalogue;
    // A scene without a map ends here: no behaviour or page is given the hub.
    if (!hub.LevelsMap) return;

    if (hub.MapCtrl) hub.MapCtrl->_LinkManager = hub;
    if (hub.MapIconCtrl) hub.MapIconCtrl->_LinkManager = hub;
    // The argument true includes inactive icons, so the hub reaches them even while the map is
    // hidden.
    for (MapLevel* icon : hub.LevelsMap->gameObject().GetComponentsInChildren<MapLevel>(true))
        icon->_LinkManager = hub;
    // The pages the story player opens at a story's end are on the hub before it is given them.
    if (Settings* settings =
            scenes::HiddenPage<Settings>(scene, SettingsPanel::kCanvasName, SettingsPanel::kPanelName))
        ConnectSettingsPanel(*settings, hub);
    if (AreaClearAnimation* show = scenes::HiddenPage<AreaClearAnimation>(scene, AreaClearPanel::kCanvasName,
                                                                          AreaClearPanel::kPanelName))
        ConnectAreaClearPanel(*show, hub);
    // Stays after the settings and area clear pages, because the story panel is handed what the
    // hub holds at this moment.
    if (StoryUI* story = hub.StoryUI.get()) ConnectStoryPanel(*story, hub);
}

}  // namespace game
