// Builds the settings screen's pages and buttons, its story list from the loaded stories, the how-to-play
// pages, and the map's settings button.
#include "scenes/SettingsPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/MenuPause.h"
#include "flow/map/MapIconCtrl.h"
#include "flow/map/StoryManager.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/SpriteDataManager.h"
#include "online/Settings.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

// Below the order of the global canvas, 20, so the pages over the map also cover the map's button.
constexpr int kMapButtonsSortingOrder = 1;

// Canvas units on the 1080 x 1920 screen, from the centre.
constexpr fe::Vector2 kBodySize{980, 1640};
// The body is 1640 high, so its upper edge is at 820; a title 110 high around 700 spans 645 to 755
// and stays 65 units below that edge.
constexpr float       kTitleY = 700;
constexpr fe::Vector2 kTitleSize{800, 110};
constexpr fe::Vector2 kLabelSize{260, 100};
constexpr fe::Vector2 kSmallButton{200, 100};
constexpr fe::Vector2 kWideButton{400, 110};
constexpr fe::Vector2 kSwitchSize{240, 100};
constexpr fe::Vector2 kFieldSize{420, 100};
constexpr fe::Vector2 kIconSize{160, 160};
constexpr float       kLabelX = -330;
constexpr float       kRightX = 340;
constexpr int         kTitleFontSize = 72;
constexpr int         kFontSize = 46;
constexpr int         kNameFieldLimit = 16;
constexpr fe::Color   kInk{0.3f, 0.2f, 0.08f, 1};
constexpr fe::Color   kDim{0, 0, 0, 0.6f};

// The story list: one entry of 180 units every 210.
constexpr fe::Vector2 kScrollSize{900, 1200};
constexpr fe::Vector2 kEntrySize{800, 180};
// The 180 repeats the height in kEntrySize, so the two have to change together. The gap is then
// 30, and one entry with its gap takes exactly Settings::kStoryEntryHeight.
constexpr float       kEntryGap = Settings::kStoryEntryHeight - 180;
// The avatar icons: four to a row.
constexpr fe::Vector2 kIconGridSize{900, 1140};
constexpr fe::Vector2 kIconCell{190, 190};
constexpr float       kIconGap = 20;
// Four cells and three gaps take 4 * 190 + 3 * 20 = 820 of the grid's 900 units; a fifth column
// would need 1030.
constexpr int         kIconColumns = 4;

// The button spans 360 to 520 across and 800 to 920 up, so it keeps 20 units from the screen's
// right edge at 540 and 40 from the top at 960.
constexpr fe::Vector2 kMapButtonAt{440, 860};
constexpr fe::Vector2 kMapButtonSize{160, 120};

// The eight pages on how to play: a title and a few lines each.
struct HowToPlayPage {
    // The views point at string literals, which live as long as the program, so the table can be
    // constexpr. In text an '@' stands for a line break.
    std::string_view title, text;
};
// The array's length comes from Settings: an entry too many does not compile, while one too few
// leaves a last page with an empty title and text.
constexpr std::array<HowToPlayPage, Settings::kHowToPlayPages> kHowToPlay = {{
    {"パズルの基本", "となりのピースと入れかえて、@同じ色を3つ以上そろえると消えます。"},
    {"スペシャルピース",
     "4つそろえるとストライプ、5つでボム、@L字やT字でパッケージ、@2×2でマーマレードができます。"},
    {"組み合わせ", "スペシャルピースどうしを入れかえると、@強力な組み合わせが起こります。"},
    {"ステージの目標",
     "スコア、ピース集め、材料おろし、@ブロック消しなどの目標を、@手数か時間のうちに達成しましょう。"},
    {"おじゃまブロック", "ブロックや氷、チェーンは@となりでピースを消すと壊れます。"},
    {"なかま", "なかまのブタは同じ色のピースを消すと@スキルがたまり、満タンで発動します。"},
    {"ライフ", "ステージを始めるとライフを1つ使います。@ライフは30分ごとに1つ回復します。"},
    {"アイテム", "コインでアイテムを買って、@むずかしいステージに役立てましょう。"},
}};

using SettingsButton = void (Settings::*)();

// Turns "a@b" into two lines. Replacing single bytes leaves the Japanese characters whole, since
// in UTF-8 the byte of '@' never occurs inside a longer character.
std::string Lines(std::string_view text) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), '@', '\n');
    return lines;
}

// Copies the value into the label, so the view passed in need not outlive the call. The ink colour
// is only a start: callers that want another one set it on the returned text.
fe::Text& AddText(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                  std::string_view value, int fontSize = kFontSize) {
    return scenes::Label(parent, std::move(name), at, size, fontSize, kInk, std::string(value));
}

// Unlike scenes::Picture this leaves raycastTarget at its default, so a picture that must let
// touches through has to switch it off itself. The "panel" and "button" sprites are sliced, so
// their borders keep their shape at any size.
fe::Image& AddImage(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                    std::string_view sprite) {
    fe::Image& image =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    image.SetSprite(sprite);
    if (sprite == "panel" || sprite == "button") image.type = fe::Image::Type::Sliced;
    return image;
}

// The face and the button share one object. An empty label makes no text child at all, which the
// story list uses to add a label of its own that it can keep.
fe::Button& AddButton(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                      std::string_view label) {
    fe::Image&  look = AddImage(parent, std::move(name), at, size, "button");
    fe::Button& button = look.gameObject().AddComponent<fe::Button>();
    if (!label.empty()) AddText(look.transform(), "Label", {0, 0}, size, label).color = fe::Color::white();
    return button;
}

// Menu is deduced from both the menu and the handler, so the handler has to be a member of exactly
// that class; a pointer to a base class's method would not compile. The listener keeps a Ref to
// the menu and calls the handler through it.
template <class Menu>
fe::Button& AddButton(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                      std::string_view label, Menu& menu, void (Menu::*handler)()) {
    fe::Button& button = AddButton(parent, std::move(name), at, size, label);
    button.onClick.AddListener(menu, [self = fe::Ref<Menu>(menu), handler] { ((*self).*handler)(); });
    return button;
}

// The page fills the body, so positions on it count from the body's centre. It is left active
// itself, unlike the how-to-play pages, which are hidden one by one as they are made.
fe::Transform& AddPage(fe::Transform& body, std::string name, std::string_view title) {
    fe::RectTransform& page = fe::ui::MakeRect(body, std::move(name));
    fe::ui::Stretch(page);
    AddText(page.transform(), "Title", {0, kTitleY}, kTitleSize, title, kTitleFontSize).fontStyle =
        fe::FontStyle::Bold;
    return page.transform();
}

// ---- the main page -------------------------------------------------------------------------------------

template <class Menu>
void BuildSwitchRows(fe::Transform& page, Menu& menu, const float x, const float y) {
    // Works for any menu class that has these field and handler names, as Settings and MenuPause
    // do. Music and sound share one pair of sprites.
    menu.music_on_spr = menu.sound_on_spr = fe::Sprite::Named("switch_on");
    menu.music_off_spr = menu.sound_off_spr = fe::Sprite::Named("switch_off");
    // Each row carries the address of the menu field that is to receive its picture. The sound row
    // sits 130 below the music row: with y at 560 it lands at 430.
    const std::array<std::tuple<const char*, std::string_view, float, void (Menu::*)(), fe::Ref<fe::Image>*>,
                     2>
        rows = {{
            {"Btn_Music", "BGM", y, &Menu::Btn_MusicOnOff, &menu.music_btn_spr},
            {"Btn_Sound", "効果音", y - 130, &Menu::Btn_SoundOnOff, &menu.sound_btn_spr},
        }};
    for (const auto& [name, label, at, handler, image] : rows) {
        AddText(page, std::string(name) + "_Label", {kLabelX, at}, kLabelSize, label);
        fe::Image& look = AddImage(page, name, {x, at}, kSwitchSize, "switch_on");
        // The handler is captured with an initialiser because it is a structured binding, which
        // cannot be captured by its plain name before C++20.
        look.gameObject().AddComponent<fe::Button>().onClick.AddListener(
            menu, [self = fe::Ref<Menu>(menu), handler = handler] { ((*self).*handler)(); });
        *image = look;
    }
}

void BuildSwitches(fe::Transform& page, Settings& settings) {
    // The switches are centred at x 300 and 240 wide, so they span 180 to 420.
    BuildSwitchRows(page, settings, kRightX - 40, 560);
}

void BuildNameRow(fe::Transform& page, Settings& settings) {
    constexpr float y = 290;
    AddText(page, "Name_Label", {kLabelX, y}, kLabelSize, "なまえ");
    fe::Image& back = AddImage(page, "ownerName", {0, y}, kFieldSize, "");
    back.color = fe::Color::white();
    // The input field lives on the background picture's object, while the text it edits is a
    // separate child that has to be handed to it as textComponent.
    auto& field = back.gameObject().AddComponent<fe::InputField>();
    field.characterLimit = kNameFieldLimit;
    field.textComponent = AddText(back.transform(), "Text", {0, 0}, kFieldSize, "");
    settings.ownerName = field;
    settings.set_name_btn = AddButton(page, "Btn_SetName", {kRightX, y}, kSmallButton, "登録", settings,
                                      &Settings::Btn_register_name);
}

void BuildIdRow(fe::Transform& page, Settings& settings) {
    constexpr float y = 170;
    AddText(page, "Id_Label", {kLabelX, y}, kLabelSize, "ID");
    // Starts empty; the behaviour keeps the reference through which the ID can be written.
    settings.lable_uid = AddText(page, "lable_uid", {0, y}, kFieldSize, "");
    AddButton(page, "Btn_Copy", {kRightX, y}, kSmallButton, "コピー", settings, &Settings::Btn_CopyText);
    fe::Text& notice = AddText(page, "copyInfo", {0, y - 75}, kFieldSize, "コピーしました", 36);
    notice.color = fe::Color(1, 0, 0, 1);
    // The notice waits hidden 75 units under the ID row, so the reference stored next is the way
    // to reach it: a lookup by path would miss an inactive object.
    notice.gameObject().SetActive(false);
    settings.copyInfo = notice;
}

void BuildMainPage(fe::Transform& body, Settings& settings) {
    fe::Transform& page = AddPage(body, "SettingList", "設定");
    settings.setting_list_ui = page.gameObject();
    BuildSwitches(page, settings);
    BuildNameRow(page, settings);
    BuildIdRow(page, settings);
    // Starts with the picture of friend 1 at level 1, the same one that icon id 1 gets in
    // BuildMapIcons. It is for show only and lets touches pass.
    fe::Image& icon =
        AddImage(page, "img_map_icon", {-200, -10}, kIconSize, SpriteDataManager::MapIconFriendName(1, 1));
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    settings.img_map_icon = icon;
    AddButton(page, "Btn_MapIcon", {200, -10}, kWideButton, "アイコン変更", settings,
              &Settings::Btn_OpenSelectMapIconUI);

    // Two columns at x -230 and 230: a button 400 wide spans 30 to 430 on the right, so 60 units
    // stay free between the columns. Rows are 130 apart for buttons 110 high. Close stands alone
    // in the middle below them.
    const std::array<std::tuple<const char*, std::string_view, fe::Vector2, SettingsButton>, 7> buttons = {{
        {"Btn_StoryList", "ストーリー", {-230, -170}, &Settings::Btn_OpenStoryListUI},
        {"Btn_HowToPlay", "遊び方", {230, -170}, &Settings::Btn_HowToPlay},
        {"Btn_TermsOfService", "利用規約", {-230, -300}, &Settings::Btn_TermsOfService},
        {"Btn_Support", "サポート", {230, -300}, &Settings::Btn_Support},
        {"Btn_PrivacyPolicy", "プライバシー", {-230, -430}, &Settings::Btn_PrivacyPolicy},
        {"Btn_BackToMainScene", "タイトルへ", {230, -430}, &Settings::Btn_BackToMainScene},
        {"Btn_Close", "閉じる", {0, -620}, &Settings::Btn_Close},
    }};
    for (const auto& [name, label, at, handler] : buttons)
        AddButton(page, name, at, kWideButton, label, settings, handler);
    // Shares the title's row. The title's box reaches to x 400 and so overlaps this button, which
    // spans 280 to 480, but the title takes no touch and the button gets the press over its whole
    // width.
    settings.debug_btn_stage160 = AddButton(page, "Btn_Debug_stage160", {380, kTitleY}, kSmallButton, "160",
                                            settings, &Settings::Btn_Debug_stage160)
                                      .gameObject();
}

// ---- the story list and the avatar choice --------------------------------------------------------------

// The stages that have a story, in the order of the story table; the registration story has no stage.
std::vector<int> StoryStages(const StoryManager* manager) {
    // A stage with several stories is listed once, at its first place: stages 5, 9, 5 give 5, 9.
    // Without a manager the list is empty and the page simply has no entries.
    std::vector<int> stages;
    if (!manager) return stages;
    for (const Story& story : manager->stories)
        if (story.stage_no != StoryUI::kRegistrationStoryStage &&
            std::find(stages.begin(), stages.end(), story.stage_no) == stages.end())
            stages.push_back(story.stage_no);
    return stages;
}

// The entries are made once, from the stories the StoryManager holds at this moment, so the
// manager has to be in the scene, active and filled before this runs. Stories added later get no
// entry.
void BuildStoryList(fe::Scene& scene, fe::Transform& body, Settings& settings) {
    fe::Transform& page = AddPage(body, "StoryList", "ストーリー");
    settings.story_list_ui = page.gameObject();
    fe::RectTransform& view = fe::ui::MakeRect(page, "Scroll", {0, 0}, kScrollSize);
    view.gameObject().AddComponent<fe::Image>().color = fe::Color(1, 1, 1, 0.3f);
    // Cuts off what lies outside the view. With 210 units per entry, its 1200 units show five
    // whole entries and part of the sixth.
    view.gameObject().AddComponent<fe::RectMask2D>();
    fe::RectTransform& content = fe::ui::MakeRect(view.transform(), "Content", {0, 0}, {0, 0});
    // Anchored and pivoted at the top centre, the content hangs from the view's upper edge, and
    // any height it gains extends downwards. With a centred pivot it would grow both ways and push
    // the first entries out of the view.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    auto& layout = content.gameObject().AddComponent<fe::GridLayoutGroup>();
    layout.cellSize = kEntrySize;
    layout.spacing = {0, kEntryGap};
    // Half a gap above the first entry makes the height a plain multiple when the same half is
    // left below the last: three entries take 15 + 3 * 180 + 2 * 30 + 15 = 630, which is 3 * 210.
    layout.paddingTop = kEntryGap / 2;
    auto& scroll = view.gameObject().AddComponent<fe::ScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    settings.story_scroll_view_content = content;

    // The press goes to the story player, not to the settings. When the scene has no active player
    // the entries are still made, but pressing them does nothing.
    StoryUI* player = scene.FindObjectOfType<StoryUI>();
    for (const int stage : StoryStages(scene.FindObjectOfType<StoryManager>())) {
        fe::Button& entry =
            AddButton(content.transform(), fmt::format("Story {}", stage), {0, 0}, kEntrySize, "");
        if (player)
            entry.onClick.AddListener(
                *player, [story = fe::Ref<StoryUI>(*player), stage] { story->Btn_StoryList(stage); });
        // The object, stage number and text lists grow together, one element each per entry, so
        // the same index means the same story in all three. Skipping one of them for an entry
        // would shift the ones after it.
        settings.story_obj_list.emplace_back(entry.gameObject());
        settings.story_stage_no_list.push_back(stage);
        fe::Text& label = AddText(entry.transform(), "Label", {0, 0}, kEntrySize, "");
        label.color = fe::Color::white();
        settings.story_stage_no_text_list.emplace_back(label);
    }
    AddButton(page, "Btn_Back", {0, -700}, kWideButton, "戻る", settings, &Settings::Btn_BackToSettingUI);
}

void BuildMapIcons(fe::Transform& body, Settings& settings) {
    fe::Transform& page = AddPage(body, "MapIconList", "アイコン");
    settings.map_icon_ui = page.gameObject();
    fe::RectTransform& grid = fe::ui::MakeRect(page, "Icons", {0, 60}, kIconGridSize);
    auto&              layout = grid.gameObject().AddComponent<fe::GridLayoutGroup>();
    layout.cellSize = kIconCell;
    layout.spacing = {kIconGap, kIconGap};
    layout.columns = kIconColumns;
    // Ids count from 1, while the division needs a count from 0, hence the - 1 and + 1. Ids 1 to
    // kMapIconSteps are the levels of friend 1, and the next id is friend 2 at level 1.
    for (int id = 1; id <= Settings::kMapIcons; ++id) {
        const int  friend_id = (id - 1) / SpriteDataManager::kMapIconSteps + 1;
        const int  level = (id - 1) % SpriteDataManager::kMapIconSteps + 1;
        fe::Image& look = AddImage(grid.transform(), fmt::format("Icon {}", id), {0, 0}, kIconCell,
                                   SpriteDataManager::MapIconFriendName(friend_id, level));
        look.preserveAspect = true;
        // Child 0 is the selection frame.
        fe::Image& frame = AddImage(look.transform(), "frame", {0, 0}, kIconCell, "icon_frame");
        // The frame covers its whole icon, so it must let touches through to the button beneath.
        // It starts hidden, as no icon is chosen yet.
        frame.raycastTarget = false;
        frame.gameObject().SetActive(false);
        // The id is captured by value, so a press reports the icon's own id wherever the icon
        // stands in the grid.
        look.gameObject().AddComponent<fe::Button>().onClick.AddListener(
            settings, [self = fe::Ref<Settings>(settings), id] { self->Btn_ChooseMapIcon(id); });
        // Appended in id order, so on a list that starts empty icon id is at index id - 1.
        settings.map_icon_objs.emplace_back(look.gameObject());
    }
    // Buttons 280 wide set 300 apart leave 20 units between them. Their upper edge at -540 stays
    // below the grid, which ends at 60 - 570 = -510.
    const std::array<std::tuple<const char*, std::string_view, float, SettingsButton>, 3> orders = {{
        {"Btn_SequenceByFriendID", "ID順", -300, &Settings::Btn_SequenceByFriendID},
        {"Btn_SequenceByFriendLevel", "レベル順", 0, &Settings::Btn_SequenceByFriendLevel},
        {"Btn_SequenceByGetOrder", "入手順", 300, &Settings::Btn_SequenceByGetOrder},
    }};
    for (const auto& [name, label, x, handler] : orders)
        AddButton(page, name, {x, -590}, {280, 100}, label, settings, handler);
    AddButton(page, "Btn_Back", {0, -720}, kWideButton, "戻る", settings, &Settings::Btn_BackToSettingUI);
}

// ---- how to play ---------------------------------------------------------------------------------------

template <class Menu>
void BuildHowToPlayPanel(fe::Transform& root, Menu& menu) {
    // Stretched over the whole root it is given, so its dim picture covers everything beneath it
    // and not just a page's body.
    fe::RectTransform& panel = fe::ui::MakeRect(root, "HowToPlay");
    fe::ui::Stretch(panel);
    panel.gameObject().AddComponent<fe::Image>().color = kDim;
    fe::Image& body = AddImage(panel.transform(), "Body", {0, 0}, {920, 1300}, "panel");
    // Emptied first so that index n is page_(n + 1) even when the menu already held entries.
    menu.how_to_play_list.clear();
    for (std::size_t n = 0; n < kHowToPlay.size(); ++n) {
        fe::RectTransform& page = fe::ui::MakeRect(body.transform(), fmt::format("page_{}", n + 1));
        fe::ui::Stretch(page);
        AddText(page.transform(), "Title", {0, 520}, kTitleSize, kHowToPlay[n].title, kTitleFontSize)
            .fontStyle = fe::FontStyle::Bold;
        AddText(page.transform(), "Text", {0, 80}, {820, 700}, Lines(kHowToPlay[n].text));
        // Every page starts hidden, so opening the panel alone shows only the body and its
        // buttons; the menu has to activate the page it wants through how_to_play_list.
        page.gameObject().SetActive(false);
        menu.how_to_play_list.emplace_back(page.gameObject());
    }
    menu.prev_btn_obj = AddButton(body.transform(), "Btn_Prev", {-330, -540}, kSmallButton, "＜", menu,
                                  &Menu::Btn_HowToPlayPrev)
                            .gameObject();
    menu.next_btn_obj = AddButton(body.transform(), "Btn_Next", {330, -540}, kSmallButton, "＞", menu,
                                  &Menu::Btn_HowToPlayNext)
                            .gameObject();
    AddButton(body.transform(), "Btn_Close", {0, -540}, kSmallButton, "閉じる", menu,
              &Menu::Btn_CloseHowToPlay);
    // Hidden once its parts are made. The stored root is what the menu opens it by, since lookups
    // by path do not see an inactive object.
    panel.gameObject().SetActive(false);
    menu.how_to_play_root = panel.gameObject();
}

// The map's button: the click, then the screen.
void BuildMapButton(fe::Scene& scene, Settings& settings) {
    // The button gets a canvas of its own because the settings panel is hidden until it is
    // pressed, and a button inside that panel could never open it. ConnectSettingsPanel finds it
    // by path, so the names here have to agree with SettingsPanel::kMapButtonPath.
    fe::Canvas& canvas = fe::ui::MakeCanvas(scene, "CanvasMapButtons", kMapButtonsSortingOrder);
    AddButton(canvas.transform(), "Btn_Setting", kMapButtonAt, kMapButtonSize, "設定")
        .onClick.AddListener(settings, [self = fe::Ref<Settings>(settings)] {
            // Without a sound object the click is silent, and the screen opens all the same.
            if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->click_effect_01);
            self->Open();
        });
}

}  // namespace

// The shared template is local to this source, so each menu class that other builders work with
// gets an overload here.
void BuildHowToPlay(fe::Transform& root, Settings& menu) {
    BuildHowToPlayPanel(root, menu);
}

void BuildHowToPlay(fe::Transform& root, MenuPause& menu) {
    BuildHowToPlayPanel(root, menu);
}

// y is the height of the music row; the sound row follows 130 below, so the caller has to leave
// room for both.
void BuildSwitches(fe::Transform& page, MenuPause& menu, const float y) {
    BuildSwitchRows(page, menu, kRightX - 40, y);
}

// The behaviour has to exist before the pages are built, because the builders write their
// references into it and bind their buttons to it. The how-to-play panel goes under the root and
// not the body, so that it covers the entire screen.
Settings& BuildSettingsPanel(fe::Scene& scene) {
    fe::Canvas&        canvas = scenes::GlobalCanvas(scene);
    fe::RectTransform& root = fe::ui::MakeRect(canvas.transform(), std::string(SettingsPanel::kPanelName));
    fe::ui::Stretch(root);
    // Hidden before the behaviour comes: showing the panel is what opens the screen.
    root.gameObject().SetActive(false);
    root.gameObject().AddComponent<fe::Image>().color = kDim;
    Settings&  settings = root.gameObject().AddComponent<Settings>();
    fe::Image& body = AddImage(root.transform(), "Body", {0, 0}, kBodySize, "panel");
    BuildMainPage(body.transform(), settings);
    BuildStoryList(scene, body.transform(), settings);
    BuildMapIcons(body.transform(), settings);
    BuildHowToPlay(root.transform(), settings);
    BuildMapButton(scene, settings);
    return settings;
}

// Links the two both ways. The icon sprites are taken only when the hub already has its
// MapIconCtrl, so that reference has to be set before this call; otherwise spr_map_icon stays as
// it was.
void ConnectSettingsPanel(Settings& settings, LinkManager& hub) {
    hub.Settings = settings;
    settings._LinkManager = hub;
    // Takes over the sprites the map's icon control already holds instead of loading them again by
    // name.
    if (hub.MapIconCtrl) settings.spr_map_icon = hub.MapIconCtrl->spr;
    // The scene being built is not the active one yet: the button is looked for in its own scene.
    if (fe::GameObject* button = settings.gameObject().scene().Find(SettingsPanel::kMapButtonPath))
        hub.Btn_Setting = *button;
}

}  // namespace game
