// The title scene's layout (placeholder art, Japanese texts in the CJK font) and its wiring.
#include "scenes/TitleScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "online/LifeTimer.h"
#include "online/LoginManager.h"
#include "scenes/LoadingPages.h"
#include "scenes/SceneBuild.h"
#include "scenes/TitleBackupPages.h"

namespace game {
namespace {

using fe::ui::MakeRect;

constexpr float       kCameraSize = 9.6f;
constexpr fe::Color   kSkyColor = fe::Color::Hex(0x1B2440);
constexpr fe::Color   kTitleColor = fe::Color::Hex(0xFFD54F);
constexpr fe::Color   kLabelColor = fe::Color::Hex(0xE3F2FD);
constexpr fe::Color   kCoverColor{0, 0, 0, 0.55f};
constexpr fe::Color   kBarBackColor = fe::Color::Hex(0x3B2A18);
constexpr fe::Color   kBarColor = fe::Color::Hex(0xFFC928);
constexpr fe::Color   kGreenBar = fe::Color::Hex(0x5BCB5B);
constexpr fe::Vector2 kTitleAt{0, 520};
constexpr fe::Vector2 kPiecesAt{0, 180};
// The pictures are 130 wide, so a step of 150 leaves a gap of 20.
constexpr float       kPieceStep = 150;
constexpr fe::Vector2 kPlayAt{0, -520};
constexpr fe::Vector2 kPlaySize{560, 190};
constexpr fe::Vector2 kVersionAt{860, -60};  // from the top left; the expand fit moves them left
constexpr fe::Vector2 kPlayerIdAt{860, -120};
constexpr fe::Vector2 kBarSize{760, 56};
// Canvas orders from back to front: the title at 0, its buttons at 10, the backup pages at 50 (set
// in their own file) and the scene load's cover at 100. A new canvas has to fit into this row.
constexpr int         kTitleCanvasOrder = 0;
constexpr int         kTopCanvasOrder = 10;
constexpr int         kCoverCanvasOrder = 100;  // the covers lie over the title, under the error popup

fe::Text& AddText(fe::Transform& parent, std::string name, std::string text, fe::Vector2 at, fe::Vector2 size,
                  int fontSize, fe::Color color, bool bold = false) {
    fe::Text& label = scenes::Label(parent, std::move(name), at, size, fontSize, color, std::move(text));
    if (bold) label.fontStyle = fe::FontStyle::Bold;
    return label;
}

// A label anchored at the canvas's top-left corner.
fe::Text& AddCornerLabel(fe::Transform& parent, std::string name, fe::Vector2 at) {
    fe::Text&          label = AddText(parent, std::move(name), "", at, {400, 56}, 34, kLabelColor);
    fe::RectTransform* rect = label.gameObject().GetComponent<fe::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    // The offset is set again once the anchors are at the top-left corner, so that it counts from
    // there and not from the centre where the label was made. A negative y therefore means down
    // from the top edge.
    rect->SetAnchoredPosition(at);
    return label;
}

fe::Image& AddImage(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                    fe::Color color) {
    fe::Image& image = MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    image.color = color;
    return image;
}

// A cover over the whole screen that takes every touch.
fe::RectTransform& AddCover(fe::Transform& parent, std::string name) {
    fe::RectTransform& cover = MakeRect(parent, std::move(name));
    fe::ui::Stretch(cover);
    // The image makes the cover both visible and touchable, so its raycastTarget stays on, unlike
    // that of the title's background.
    cover.gameObject().AddComponent<fe::Image>().color = kCoverColor;
    return cover;
}

// The decorative layer: background, name and piece row. Nothing here needs a touch, so the
// pictures have raycastTarget switched off and can't swallow taps.
void BuildTitleBottom(fe::Scene& scene, LoginManager& login) {
    fe::Canvas&        bottom = fe::ui::MakeCanvas(scene, "Title_Canvas_Bottom", kTitleCanvasOrder);
    fe::RectTransform& sky = MakeRect(bottom.transform(), "Background");
    fe::ui::Stretch(sky);
    fe::Image& skyImage = sky.gameObject().AddComponent<fe::Image>();
    skyImage.color = kSkyColor;
    skyImage.raycastTarget = false;
    AddText(bottom.transform(), "Title", std::string(Common::APP_NAME), kTitleAt, {1000, 220}, 150,
            kTitleColor, true);
    // The six piece colours in a row under the name.
    for (int colour = 0; colour < 6; ++colour) {
        // With six pictures the middle lies between the third and the fourth, hence 2.5: x runs
        // from -375 to 375 in steps of 150, and the row is 880 wide with its pictures.
        const float x = (static_cast<float>(colour) - 2.5f) * kPieceStep + kPiecesAt.x;
        fe::Image&  piece = AddImage(bottom.transform(), "item_" + std::to_string(colour), {x, kPiecesAt.y},
                                     {130, 130}, fe::Color::white());
        // The sprite takes its number from the loop, item_0 to item_5, and the white tint given
        // above leaves its own colours unchanged.
        piece.SetSprite("item_" + std::to_string(colour));
        piece.preserveAspect = true;
        piece.raycastTarget = false;
    }
    // The manager is handed the canvas's scaler, not the Canvas component, so through this field
    // it can reach how the canvas fits the screen.
    login.Title_Canvas_Bottom = *bottom.gameObject().GetComponent<fe::CanvasScaler>();
}

// Builds what the player touches and what covers it, and stores nearly every part in the login
// manager. The manager works through these fields, so a part that is renamed or moved must still
// be assigned here.
void BuildTitleTop(fe::Scene& scene, LoginManager& login) {
    fe::Canvas& top = fe::ui::MakeCanvas(scene, "Title_Canvas_Top", kTopCanvasOrder);
    login.Title_Canvas_Top = *top.gameObject().GetComponent<fe::CanvasScaler>();

    fe::RectTransform& play = MakeRect(top.transform(), "Btn_Play", kPlayAt, kPlaySize);
    fe::Image&         playImage = play.gameObject().AddComponent<fe::Image>();
    playImage.SetSprite("button");
    // Sliced keeps the corners of the button's picture in shape while its middle stretches to 560
    // by 190.
    playImage.type = fe::Image::Type::Sliced;
    play.gameObject().AddComponent<fe::Button>().onClick.AddListener(
        login, [self = fe::Ref<LoginManager>(login)] { self->Btn_Play(); });
    AddText(play.transform(), "Label", "プレイ", {0, 0}, kPlaySize, 76, fe::Color::white(), true);

    login.release_version_number = AddCornerLabel(top.transform(), "release_version_number", kVersionAt);
    login.release_user_uid = AddCornerLabel(top.transform(), "release_user_uid", kPlayerIdAt);
    // The version is a constant of the manager and can be written at once; the user's id beside it
    // stays empty until it is known.
    login.release_version_number->text = "ver" + std::string(LoginManager::kStoreVersion);
    // The three labels differ only in name and in the field they go to, so one loop builds them,
    // all empty. A name added to the list also needs its own branch, since the last else takes
    // whatever is left.
    for (const char* name : {"uid_info", "uuid_info", "txt_debug_realtime_version"}) {
        fe::Text& label = AddText(top.transform(), name, "", {0, -760}, {1000, 50}, 30, kLabelColor);
        // The loop variable is a plain char pointer; wrapping it in a string_view compares the
        // letters, where == on two pointers would compare addresses.
        if (std::string_view(name) == "uid_info")
            login.uid_info = label;
        else if (std::string_view(name) == "uuid_info")
            login.uuid_info = label;
        else
            login.txt_debug_realtime_version = label;
    }
    fe::GameObject& fixer = MakeRect(top.transform(), "debug_canvas_scale_fixer").gameObject();
    fixer.SetActive(false);
    login.debug_canvas_scale_fixer = fixer;

    // The covers: the chain's and the scene load's.
    fe::RectTransform& loading = AddCover(top.transform(), "loading_page");
    AddText(loading.transform(), "Label", "通信中…", {0, 0}, {800, 100}, 60, fe::Color::white(), true);
    // Left active, unlike the scene load's page below, so the title starts out covered until this
    // page is hidden.
    login.loading_page = loading.gameObject();

    // This cover gets its own canvas at order 100, so it also lies over the backup pages, which a
    // cover on the top canvas at 10 could not do.
    fe::Canvas&        covers = fe::ui::MakeCanvas(scene, "Scene_Loading_Canvas", kCoverCanvasOrder);
    fe::RectTransform& sceneLoading = AddCover(covers.transform(), "scene_loading_page");
    // The page has two parts laid over each other, "load" with the dots, bar and percentage, and
    // "complete" with the closing message. They fill the same area, so only one should be active
    // at a time.
    fe::RectTransform& load = MakeRect(sceneLoading.transform(), "load");
    fe::ui::Stretch(load);
    AddText(load.transform(), "Label", "ロード中", {0, 120}, {800, 100}, 60, fe::Color::white(), true);
    AddLoadingDots(load.transform(), {0, 200});
    // Twelve larger than the bar both ways, which shows as a rim of 6 on every side. It is made
    // before the bar so that the bar lies on top.
    AddImage(load.transform(), "bar_back", {0, 0}, kBarSize + fe::Vector2{12, 12}, kBarBackColor);
    fe::Image& bar = AddImage(load.transform(), "progressbar", {0, 0}, kBarSize, kBarColor);
    bar.type = fe::Image::Type::Filled;
    bar.fillMethod = fe::Image::FillMethod::Horizontal;
    // The fill amount runs from 0 to 1 and uncovers the bar along its width: at 0.5, 380 of the
    // 760 show. It starts at 0 to agree with the "0%" text below.
    bar.SetFillAmount(0);
    login.scene_loading_progressbar = bar;
    login.scene_loading_progress_text =
        AddText(load.transform(), "progress_text", "0%", {0, -90}, {400, 80}, 48, fe::Color::white());
    fe::RectTransform& complete = MakeRect(sceneLoading.transform(), "complete");
    fe::ui::Stretch(complete);
    AddText(complete.transform(), "Label", "ロード完了", {0, 120}, {800, 100}, 60, kGreenBar, true);
    complete.gameObject().SetActive(false);
    login.scene_loading_page = sceneLoading.gameObject();
    login.scene_loading_page_load = load.gameObject();
    login.scene_loading_page_complete = complete.gameObject();
    // The whole page is hidden last, with its parts already in their starting state, so activating
    // the page alone shows the loading part with an empty bar.
    sceneLoading.gameObject().SetActive(false);
    // The bar's two pictures stay empty until art for them exists: the bar shows its colour, and the
    // complete part says when the load is done.
    login.yellow_progress_bar = {};
    login.green_progress_bar = {};
}

}  // namespace

// The order matters. The manager comes first because the builders store their parts in it; the
// backup pages and the timer follow the top canvas because they look up objects on it by name. The
// fields that point to the hub and the server stay unset until WireTitleScene runs.
LoginManager& BuildTitleScene(fe::Scene& scene) {
    fe::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<fe::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = kSkyColor;

    LoginManager& login = scene.CreateObject("LoginManager").AddComponent<LoginManager>();
    BuildTitleBottom(scene, login);
    BuildTitleTop(scene, login);
    BuildTitleBackupPages(scene, login);
    LifeTimer& timer = BuildLifeTimer(scene, false);
    // Looked up by path, so the Play button must already exist under exactly the names in
    // kPlayButtonPath. Only the title's timer gets it; BuildLifeTimer itself leaves the field
    // alone.
    timer.btn_play = fe::GameObject::Find(std::string(TitleScene::kPlayButtonPath));
    login._LifeTimer = timer;
    return login;
}

LifeTimer& BuildLifeTimer(fe::Scene& scene, bool gameScene) {
    LifeTimer& timer = scene.CreateObject("LifeTimer").AddComponent<LifeTimer>();
    timer.game_scene = gameScene;
    return timer;
}

// Links hub and timer in both directions. If either is missing, nothing is changed, so a scene
// without a timer can call this too.
void WireLifeTimer(fe::Scene& scene) {
    LinkManager* hub = scene.FindObjectOfType<LinkManager>();
    LifeTimer*   timer = scene.FindObjectOfType<LifeTimer>();
    if (!hub || !timer) return;
    hub->LifeTimer = *timer;
    timer->_LinkManager = *hub;
    // Taken from the hub's fields as they are at this moment, so the hub must have its server
    // component and debug settings before this call; setting them later doesn't reach the timer.
    timer->_PHPServerController = hub->PHPServerController;
    timer->DebugSettings = hub->DebugSettings;
}

// The timer is wired before the login manager is looked for, so it gets its references even in a
// scene that has no manager.
void WireTitleScene(fe::Scene& scene) {
    WireLifeTimer(scene);
    LinkManager*  hub = scene.FindObjectOfType<LinkManager>();
    LoginManager* login = scene.FindObjectOfType<LoginManager>();
    if (!hub || !login) return;
    login->_LinkManager = *hub;
    login->_PHPServerController = hub->PHPServerController;
    login->DebugSettings = hub->DebugSettings;
}

}  // namespace game
