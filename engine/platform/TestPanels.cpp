// TestPanels: builds, rebuilds and removes the overlay that answers a waiting purchase or video.
#include "engine/platform/TestPanels.h"

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace fe {
namespace {

struct StoreButton {
    std::string_view name;
    std::string_view label;
    StoreOutcome     outcome;
};
struct VideoButton {
    std::string_view name;
    std::string_view label;
    VideoOutcome     outcome;
};

constexpr std::array kStoreButtons{
    StoreButton{"Buy", "buy", StoreOutcome::Ok},
    StoreButton{"Fail", "fail", StoreOutcome::Fail},
    StoreButton{"Cancel", "cancel", StoreOutcome::Cancel},
};
constexpr std::array kVideoButtons{
    VideoButton{"Watch", "watch", VideoOutcome::Reward}, VideoButton{"Skip", "skip", VideoOutcome::Skip},
    VideoButton{"Fail", "fail", VideoOutcome::None},  // the show fails as when no video is there
};

// Canvas units on the 1080-wide reference screen, centred.
constexpr Vector2 kPanelSize{880, 520};
constexpr Vector2 kTitlePosition{0, 100};
constexpr Vector2 kTitleSize{820, 200};
constexpr int     kTitleFontSize = 48;
constexpr Vector2 kButtonSize{250, 120};
constexpr float   kButtonRowY = -130;
constexpr float   kButtonSpacing = 280;
constexpr int     kLabelFontSize = 52;
constexpr Color   kBlockerColor{0, 0, 0, 0.6f};
constexpr Color   kTitleColor{0.24f, 0.16f, 0.05f, 1};

struct PanelButton {
    std::string_view      name;
    std::string_view      label;
    std::function<void()> press;
};

Text& AddText(RectTransform& rect, std::string_view content, int fontSize, Color color) {
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = TextAnchor::MiddleCenter;
    text.supportRichText = false;  // a product id is shown as it is
    text.raycastTarget = false;
    return text;
}

// The buttons are children of the canvas itself, after the panel, so they draw on top of it and are
// found as "TestStorePanel/Buy".
GameObject& BuildOverlay(Scene& scene, std::string_view name, const std::string& title,
                         const std::vector<PanelButton>& buttons) {
    scene.BeginBuild();
    Canvas&    canvas = ui::MakeCanvas(scene, std::string(name), TestPanels::kSortingOrder);
    Transform& root = canvas.transform();

    RectTransform& blocker = ui::MakeRect(root, "Blocker");
    ui::Stretch(blocker);
    blocker.gameObject().AddComponent<Image>().color = kBlockerColor;

    Image& panel = ui::MakeRect(root, "Panel", {0, 0}, kPanelSize).gameObject().AddComponent<Image>();
    panel.SetSprite("panel");
    panel.type = Image::Type::Sliced;

    AddText(ui::MakeRect(root, "Title", kTitlePosition, kTitleSize), title, kTitleFontSize, kTitleColor)
        .fontStyle = FontStyle::Bold;

    const float firstX = -kButtonSpacing * static_cast<float>(buttons.size() - 1) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Vector2  at{firstX + kButtonSpacing * static_cast<float>(i), kButtonRowY};
        RectTransform& rect = ui::MakeRect(root, std::string(buttons[i].name), at, kButtonSize);
        Image&         image = rect.gameObject().AddComponent<Image>();
        image.SetSprite("button");
        image.type = Image::Type::Sliced;
        // The press reaches the panels service, which outlives every button it makes.
        Button& button = rect.gameObject().AddComponent<Button>();
        button.onClick.AddListener(button, buttons[i].press);
        RectTransform& label = ui::MakeRect(rect.transform(), "Label");
        ui::Stretch(label);
        AddText(label, buttons[i].label, kLabelFontSize, Color::white()).fontStyle = FontStyle::Bold;
    }
    scene.EndBuild();
    return canvas.gameObject();
}

// A desktop stand-in that waits for this panel: attached, so its default does not answer.
DesktopStore* AttachedStore() {
    DesktopStore* const store = Platform::StorePanel();
    return store && store->PanelAttached() ? store : nullptr;
}
DesktopRewardedVideos* AttachedVideos() {
    DesktopRewardedVideos* const videos = Platform::VideoPanel();
    return videos && videos->PanelAttached() ? videos : nullptr;
}

}  // namespace

bool TestPanels::Attach() {
    if (!App::HasCurrent()) return false;
    App::Current().Service<TestPanels>();
    if (DesktopStore* const store = Platform::StorePanel()) store->SetPanelAttached(true);
    if (DesktopRewardedVideos* const videos = Platform::VideoPanel()) videos->SetPanelAttached(true);
    return true;
}

TestPanels::Request TestPanels::Wanted(std::string& title) {
    if (const DesktopStore* const store = AttachedStore(); store && store->PendingRequest()) {
        title = "test store: " + store->PendingRequest()->id;
        return Request::Store;
    }
    if (const DesktopRewardedVideos* const videos = AttachedVideos(); videos && videos->PendingRequest()) {
        title = "video: rewarded";
        return Request::Video;
    }
    title.clear();
    return Request::None;
}

void TestPanels::OnFrameStart() {
    std::string   title;
    const Request wanted = Wanted(title);
    // Answered elsewhere, or a different request now: the panel on screen no longer speaks for it.
    if (overlay && (wanted != shown || title != shownTitle)) Close();
    // No overlay, or its scene was unloaded with it: (re)build it in the active scene.
    if (!overlay && wanted != Request::None) Open(wanted, std::move(title));
}

void TestPanels::Open(Request request, std::string title) {
    std::vector<PanelButton> buttons;
    if (request == Request::Store) {
        for (const StoreButton& b : kStoreButtons)
            buttons.push_back({b.name, b.label, [this, o = b.outcome] { AnswerStore(o); }});
    } else {
        for (const VideoButton& b : kVideoButtons)
            buttons.push_back({b.name, b.label, [this, o = b.outcome] { AnswerVideo(o); }});
    }
    const std::string_view name = request == Request::Store ? kStorePanelName : kVideoPanelName;
    overlay = Ref<GameObject>(BuildOverlay(SceneManager::GetActiveScene(), name, title, buttons));
    shown = request;
    shownTitle = std::move(title);
}

void TestPanels::Close() {
    if (GameObject* const object = overlay.get()) {
        // Hidden at once, so neither a second tap nor a lookup by name finds it before it is destroyed.
        object->SetActive(false);
        object->scene().Destroy(*object);
    }
    overlay.reset();
    shown = Request::None;
    shownTitle.clear();
}

void TestPanels::AnswerStore(StoreOutcome outcome) {
    if (DesktopStore* const store = AttachedStore()) store->Choose(outcome);
    Close();
}

void TestPanels::AnswerVideo(VideoOutcome outcome) {
    if (DesktopRewardedVideos* const videos = AttachedVideos()) videos->Choose(outcome);
    Close();
}

void TestPanels::OnQuit() {
    if (DesktopStore* const store = Platform::StorePanel()) store->SetPanelAttached(false);
    if (DesktopRewardedVideos* const videos = Platform::VideoPanel()) videos->SetPanelAttached(false);
}

}  // namespace fe
