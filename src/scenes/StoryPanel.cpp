// Builds the story panel and its player, and loads the stories from the story table.
#include "scenes/StoryPanel.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "companions/LevelUpScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/map/StoryManager.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "online/Settings.h"
#include "scenes/SceneBuild.h"
#include "scenes/WorldMap.h"

namespace game {
namespace {

// Over the map's panels, under the error popup.
constexpr int   kStorySortingOrder = 30;
constexpr float kCharactersPerSecond = 20;

// Canvas units on the 1080 x 1920 screen, from the centre.
constexpr fe::Vector2 kDialogAt{0, -640};
// The box spans y -890 to -390 and x -510 to 510, leaving 70 units free below it and 30 at each
// side of the screen.
constexpr fe::Vector2 kDialogSize{1020, 500};
// Measured from the centre of the dialog box, whose top edge is at 250. The portrait spans y 160
// to 440, so it stands 190 units out above the box; its right edge at -190 leaves 30 before the
// name begins at -160.
constexpr fe::Vector2 kSpeakerAt{-330, 300};
constexpr fe::Vector2 kSpeakerSize{280, 280};
constexpr fe::Vector2 kNameAt{120, 170};
constexpr fe::Vector2 kNameSize{560, 80};
constexpr fe::Vector2 kContentAt{0, -50};
constexpr fe::Vector2 kContentSize{920, 300};
constexpr fe::Vector2 kNextAt{440, -190};
constexpr fe::Vector2 kNextSize{60, 60};
constexpr fe::Vector2 kSkipAt{390, 860};
constexpr fe::Vector2 kSkipSize{240, 100};
constexpr fe::Vector2 kNamePanelSize{900, 420};
constexpr fe::Vector2 kNamePromptAt{0, 130};
constexpr fe::Vector2 kNameInputAt{0, 0};
constexpr fe::Vector2 kNameInputSize{700, 110};
constexpr fe::Vector2 kNameOkAt{0, -135};
constexpr fe::Vector2 kNameOkSize{260, 100};
// Twice the 8 characters the placeholder text announces. Lowered to 8, the field would stop a
// ninth character itself and Btn_register_name could not answer it.
constexpr int         kNameFieldLimit = 16;
constexpr int         kNameFontSize = 52;
constexpr int         kContentFontSize = 48;
constexpr int         kSkipFontSize = 44;
constexpr fe::Color   kInk{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kHintInk{0.55f, 0.5f, 0.45f, 1};

// The backgrounds by stage range: entry 0 the registration story, then the three areas (the last also
// serves the story after its last stage).
struct BackgroundRange {
    int lower, upper;
};
// Both bounds belong to the range, and neighbouring ranges meet without a gap: 90 ends one and 91
// starts the next. The row number is also the picture's number, so stages 91 to 140 use
// story_bg_2, and inserting a row shifts the pictures of those after it.
constexpr BackgroundRange kBackgrounds[] = {
    {StoryUI::kRegistrationStoryStage, StoryUI::kRegistrationStoryStage}, {1, 90}, {91, 140}, {141, 161}};

// Every text starts in kInk; callers that need another colour, such as the button labels and the
// hint, set it afterwards.
fe::Text& AddText(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size, int fontSize,
                  fe::TextAnchor alignment) {
    fe::Text& text = scenes::Label(parent, std::move(name), at, size, fontSize, kInk);
    text.alignment = alignment;
    return text;
}

// Sliced, so the picture's border keeps its thickness although the dialog and the name panel
// differ in size and proportions.
fe::Image& AddPanel(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size) {
    fe::Image& image =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    image.SetSprite("panel");
    image.type = fe::Image::Type::Sliced;
    return image;
}

// Builds the box with its parts inside it, then hands the parts to the story player, which fills
// them in as it plays. The portrait gets no sprite here, and the texts are left without wording.
void BuildDialogBox(fe::Transform& panel, StoryUI& story) {
    fe::Image&     box = AddPanel(panel, "dialog", kDialogAt, kDialogSize);
    fe::Transform& inside = box.transform();
    fe::Image&     speaker =
        fe::ui::MakeRect(inside, "speaker", kSpeakerAt, kSpeakerSize).gameObject().AddComponent<fe::Image>();
    speaker.preserveAspect = true;
    // The portrait and the next mark are decoration and take no touches, so they do not get in the
    // way of a tap on the dialog.
    speaker.raycastTarget = false;
    fe::Text& name =
        AddText(inside, "speaker_name", kNameAt, kNameSize, kNameFontSize, fe::TextAnchor::MiddleLeft);
    name.fontStyle = fe::FontStyle::Bold;
    fe::Text& content =
        AddText(inside, "content", kContentAt, kContentSize, kContentFontSize, fe::TextAnchor::UpperLeft);
    fe::Image& next =
        fe::ui::MakeRect(inside, "next", kNextAt, kNextSize).gameObject().AddComponent<fe::Image>();
    next.SetSprite("story_next");
    next.raycastTarget = false;
    next.gameObject().SetActive(false);

    story.dialog_ui_obj = box.gameObject();
    story.speeker_img = speaker;
    story.dialog_speeker_name_text = name;
    story.dialog_content_text = content;
    story.next_dialog_UI = next.gameObject();
}

// The player keeps no handle to this button; the listener is their only link, so hiding or
// changing the button later means finding it in the scene by name.
void BuildSkip(fe::Transform& panel, StoryUI& story) {
    fe::RectTransform& rect = fe::ui::MakeRect(panel, "Btn_Skip", kSkipAt, kSkipSize);
    fe::Image&         look = rect.gameObject().AddComponent<fe::Image>();
    look.SetSprite("button");
    look.type = fe::Image::Type::Sliced;
    fe::Button& button = rect.gameObject().AddComponent<fe::Button>();
    button.onClick.AddListener(story, [self = fe::Ref<StoryUI>(story)] { self->Btn_SkipDialogs(); });
    fe::Text& label =
        AddText(rect.transform(), "Label", {0, 0}, kSkipSize, kSkipFontSize, fe::TextAnchor::MiddleCenter);
    label.text = "スキップ";
    label.color = fe::Color::white();
}

// The name input the registration story asks for, with its OK. The field takes more than a name may hold,
// so that a name too long is answered by its popup rather than cut short.
void BuildNamePanel(fe::Transform& panel, StoryUI& story) {
    fe::Image& box = AddPanel(panel, "register_name", {0, 0}, kNamePanelSize);
    AddText(box.transform(), "prompt", kNamePromptAt, kNameInputSize, kNameFontSize,
            fe::TextAnchor::MiddleCenter)
        .text = "お名前を入力してください";
    fe::RectTransform& field = fe::ui::MakeRect(box.transform(), "input", kNameInputAt, kNameInputSize);
    field.gameObject().AddComponent<fe::Image>().color = fe::Color::white();
    auto& input = field.gameObject().AddComponent<fe::InputField>();
    input.characterLimit = kNameFieldLimit;
    // The typed text and the hint fill the same rectangle with the same alignment, so the hint
    // stands exactly where the name will appear.
    input.textComponent = AddText(field.transform(), "Text", {0, 0}, kNameInputSize, kNameFontSize,
                                  fe::TextAnchor::MiddleCenter);
    fe::Text& hint = AddText(field.transform(), "Placeholder", {0, 0}, kNameInputSize, kNameFontSize,
                             fe::TextAnchor::MiddleCenter);
    hint.text = "8文字まで";
    hint.color = kHintInk;
    input.placeholder = hint;

    fe::RectTransform& ok = fe::ui::MakeRect(box.transform(), "Btn_OK", kNameOkAt, kNameOkSize);
    fe::Image&         look = ok.gameObject().AddComponent<fe::Image>();
    look.SetSprite("button");
    look.type = fe::Image::Type::Sliced;
    fe::Button& button = ok.gameObject().AddComponent<fe::Button>();
    button.onClick.AddListener(story, [self = fe::Ref<StoryUI>(story)] { self->Btn_register_name(); });
    fe::Text& label =
        AddText(ok.transform(), "Label", {0, 0}, kNameOkSize, kSkipFontSize, fe::TextAnchor::MiddleCenter);
    label.text = "OK";
    label.color = fe::Color::white();

    // Hidden until the registration story needs it; the player gets the panel, the field and the
    // OK button separately.
    box.gameObject().SetActive(false);
    story.register_name_UI = box.gameObject();
    story.register_name_input = input;
    story.register_name_btn = button;
}

// Both failures are logged and leave manager.stories as it was, so the panel is still built, only
// without loaded stories. A table with an error is refused whole: stories read before the error
// are not kept.
void LoadStories(StoryManager& manager) {
    const std::optional<fe::TextAssets::Asset> asset = fe::TextAssets::Current().Load(WorldMap::kStoryTable);
    if (!asset) {
        fe::Log::Write(fmt::format("(ERROR) Story table cannot be read: {}", WorldMap::kStoryTable));
        return;
    }
    StoryTable table = ReadStoryTable(asset->text);
    if (!table.error.empty()) {
        fe::Log::Write(fmt::format("(ERROR) Story table refused: {}, {}", asset->name, table.error));
        return;
    }
    manager.stories = std::move(table.stories);
}

}  // namespace

// The manager and the player sit on objects of their own, outside the panel, so hiding the panel
// does not switch them off. The player must exist before the three Build calls, as they write its
// fields and bind their buttons to it.
void BuildStoryPanel(fe::Scene& scene) {
    StoryManager& manager = scene.CreateObject("StoryManager").AddComponent<StoryManager>();
    LoadStories(manager);
    StoryUI& story = scene.CreateObject("StoryUI").AddComponent<StoryUI>();
    story._StoryManager = manager;
    story.perCharSpeed = kCharactersPerSecond;
    for (int n = 0; n < static_cast<int>(std::size(kBackgrounds)); ++n)
        story.bg_spritesInfo.push_back(
            {kBackgrounds[n].lower, kBackgrounds[n].upper, fe::Sprite::Named(fmt::format("story_bg_{}", n))});

    fe::Canvas&        canvas = fe::ui::MakeCanvas(scene, "CanvasStory", kStorySortingOrder);
    fe::RectTransform& panel = fe::ui::MakeRect(canvas.transform(), "story_mode_UI");
    fe::ui::Stretch(panel);
    // Made first, so it comes before the dialog, the skip button and the name panel in sibling
    // order and lies behind them.
    fe::RectTransform& background = fe::ui::MakeRect(panel.transform(), "background");
    fe::ui::Stretch(background);
    story.stage_bg_img = background.gameObject().AddComponent<fe::Image>();
    BuildDialogBox(panel.transform(), story);
    BuildSkip(panel.transform(), story);
    BuildNamePanel(panel.transform(), story);
    // Its hub is not known yet; ConnectStoryPanel finds this component through story_mode_UI and
    // fills it in.
    panel.gameObject().AddComponent<StoryEnableEvent>();
    panel.gameObject().SetActive(false);
    story.story_mode_UI = panel.gameObject();
}

// Copies what the hub holds at the time of the call. If the stage menu is not built yet,
// menuplay_UI gets its value later from BuildStagePages, provided the hub's StoryUI is set by
// then. Settings and the level-up screens have no such second chance here: if absent, their fields
// are left alone.
void ConnectStoryPanel(StoryUI& story, LinkManager& hub) {
    story._LinkManager = hub;
    story.menuplay_UI = hub.MenuPlay;
    if (hub.Settings) story.setting_UI = hub.Settings->gameObject();
    if (hub.LevelUpUIManager) story.level_up_UI = hub.LevelUpUIManager->gameObject();
    if (story.story_mode_UI)
        if (auto* shown = story.story_mode_UI->GetComponent<StoryEnableEvent>()) shown->_LinkManager = hub;
}

}  // namespace game
