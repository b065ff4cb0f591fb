// The tracking-permission pages (placeholder art, Japanese texts).
#include "scenes/InformPopupPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/LinkManager.h"
#include "online/InformPopup.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

constexpr int kSortingOrder =
    150;  // over the online pages (the daily bonus among them), under the error popup
constexpr fe::Color   kDim{0, 0, 0, 0.8f};
constexpr fe::Color   kInk = fe::Color::Hex(0x3E2723);
constexpr fe::Vector2 kPanelSize{900, 900};
constexpr fe::Vector2 kButtonSize{460, 140};

// One row of the page table. The handler is a member pointer, so a row can name it before any
// popup exists.
struct PageText {
    const char* name;
    const char* text;
    const char* button;
    const char* buttonName;
    void (InformPopup::*press)();
};
// BuildInformPopup takes the rows by index, 0 to 2, and assigns each to a fixed field, so their
// order matters.
constexpr PageText kPages[] = {
    {"att_page",
     "あなたに合ったお知らせをお届けするため、\n次の画面でアプリのトラッキングを許可してください。", "次へ",
     "Btn_ATTPage_Next", &InformPopup::Btn_ATTPage_Next},
    {"iOS_setting_page_above145",
     "トラッキングの許可は\n「設定」→「プライバシーとセキュリティ」\n→「トラッキング」から変更できます。",
     "設定へ", "Btn_iOSSetting", &InformPopup::Btn_iOSSetting},
    {"iOS_setting_page_below145",
     "トラッキングの許可は\n「設定」→「プライバシー」\n→「広告」から変更できます。", "とじる", "Btn_Close",
     &InformPopup::Btn_Close},
};

// Lays out one page around the panel's centre and returns it hidden. The text spans 350 down to
// -110 and the button -230 down to -370, which keeps both inside the panel's half height of 450.
fe::GameObject& BuildPage(fe::Transform& popup, const PageText& page, InformPopup& inform) {
    fe::RectTransform& body = fe::ui::MakeRect(popup, page.name, {0, 0}, kPanelSize);
    scenes::Panel(body.transform());
    scenes::Label(body.transform(), "Text", {0, 120}, {kPanelSize.x - 100, 460}, 44, kInk, page.text);
    fe::GameObject& button =
        scenes::ButtonFace(body.transform(), page.buttonName, page.button, {0, -300}, kButtonSize);
    // The callback keeps its own copy of the handler and a reference it tests first, so a tap that
    // comes after the popup is gone does nothing.
    button.AddComponent<fe::Button>().onClick.AddListener(
        inform, [self = fe::Ref<InformPopup>(inform), press = page.press] {
            if (self) (self.get()->*press)();
        });
    body.gameObject().SetActive(false);
    return body.gameObject();
}

}  // namespace

void BuildInformPopup(fe::Scene& scene, LinkManager& hub) {
    fe::Canvas&  holder = fe::ui::MakeCanvas(scene, std::string(InformPopupPage::kHolder), kSortingOrder);
    InformPopup& inform = holder.gameObject().AddComponent<InformPopup>();
    inform._LinkManager = hub;
    hub.InformPopup = inform;

    fe::RectTransform& popup = fe::ui::MakeRect(holder.transform(), "popup");
    fe::ui::Stretch(popup);
    // The dim lies on the parent of the three pages, so it shows behind whichever page is open.
    popup.gameObject().AddComponent<fe::Image>().color = kDim;
    inform.popup = popup.gameObject();
    inform.att_page = BuildPage(popup.transform(), kPages[0], inform);
    inform.iOS_setting_page_above145 = BuildPage(popup.transform(), kPages[1], inform);
    inform.iOS_setting_page_below145 = BuildPage(popup.transform(), kPages[2], inform);
    // Pages and popup are hidden separately: to show a page, both the popup and that page must be
    // switched on.
    popup.gameObject().SetActive(false);
}

}  // namespace game
