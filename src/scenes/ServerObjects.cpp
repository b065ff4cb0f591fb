// The error popup's layout (placeholder art, the texts in the CJK font) and the server component's object.
#include "scenes/ServerObjects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "online/ErrorMsg.h"
#include "online/PHPServerController.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

// Canvas units on the 1080 x 1920 reference screen, from the centre.
constexpr fe::Vector2 kPanelSize{900, 640};
// Positive y is up. The button, 130 high around -200, spans -265 to -135, which leaves 55 units to
// the lower edge of the 640-high panel at -320.
constexpr fe::Vector2 kTitlePosition{0, 190};
constexpr fe::Vector2 kLinePosition1{0, 50};
constexpr fe::Vector2 kLinePosition2{0, -30};
constexpr fe::Vector2 kLineSize{840, 90};
constexpr fe::Vector2 kButtonPosition{0, -200};
constexpr fe::Vector2 kButtonSize{320, 130};
constexpr int         kTitleFontSize = 58;
constexpr int         kLineFontSize = 44;
constexpr int         kButtonFontSize = 56;
constexpr fe::Color   kBlockerColor{0, 0, 0, 0.6f};
constexpr fe::Color   kTitleColor{0.62f, 0.16f, 0.12f, 1};
constexpr fe::Color   kLineColor{0.24f, 0.16f, 0.05f, 1};

// Passes no text, so a line starts empty until someone writes to it. The label takes no touch, so
// the one laid over the OK button leaves the press to the button.
fe::Text& AddLine(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size, int fontSize,
                  fe::Color color) {
    return scenes::Label(parent, std::move(name), at, size, fontSize, color);
}

}  // namespace

// The behaviour sits on the canvas and not on "Popup", since the popup ends up hidden and a lookup
// by type sees only active objects. On the hidden child the scene hub would not find it.
ErrorMsg& BuildErrorMsg(fe::Scene& scene) {
    fe::Canvas& canvas = fe::ui::MakeCanvas(scene, "ErrorMsg", kErrorMsgSortingOrder);
    ErrorMsg&   errorMsg = canvas.gameObject().AddComponent<ErrorMsg>();

    fe::RectTransform& popup = fe::ui::MakeRect(canvas.transform(), "Popup");
    fe::ui::Stretch(popup);
    // The blocker takes every touch, so nothing below the popup can be worked while it shows.
    fe::RectTransform& blocker = fe::ui::MakeRect(popup.transform(), "Blocker");
    fe::ui::Stretch(blocker);
    blocker.gameObject().AddComponent<fe::Image>().color = kBlockerColor;

    fe::Image& panel = fe::ui::MakeRect(popup.transform(), "Panel", {0, 0}, kPanelSize)
                           .gameObject()
                           .AddComponent<fe::Image>();
    panel.SetSprite("panel");
    panel.type = fe::Image::Type::Sliced;

    fe::Text& title =
        AddLine(popup.transform(), "txt_title", kTitlePosition, kLineSize, kTitleFontSize, kTitleColor);
    title.fontStyle = fe::FontStyle::Bold;
    fe::Text& line1 =
        AddLine(popup.transform(), "txt_content1", kLinePosition1, kLineSize, kLineFontSize, kLineColor);
    fe::Text& line2 =
        AddLine(popup.transform(), "txt_content2", kLinePosition2, kLineSize, kLineFontSize, kLineColor);

    fe::RectTransform& ok = fe::ui::MakeRect(popup.transform(), "Btn_OK", kButtonPosition, kButtonSize);
    fe::Image&         okImage = ok.gameObject().AddComponent<fe::Image>();
    okImage.SetSprite("button");
    okImage.type = fe::Image::Type::Sliced;
    fe::Button& button = ok.gameObject().AddComponent<fe::Button>();
    // The listener holds a Ref and tests it before the call, so a press with no behaviour left
    // behind it does nothing.
    button.onClick.AddListener(errorMsg, [popupScript = fe::Ref<ErrorMsg>(errorMsg)] {
        if (popupScript) popupScript->Btn_OK();
    });
    fe::Text& okText =
        AddLine(ok.transform(), "Label", {0, 0}, kButtonSize, kButtonFontSize, fe::Color::white());
    okText.text = "OK";
    okText.fontStyle = fe::FontStyle::Bold;

    // The behaviour is handed its parts as references here, because once the popup is hidden a
    // lookup by path no longer reaches it or its children.
    errorMsg.popup = popup.gameObject();
    errorMsg.txt_title = title;
    errorMsg.txt_content1 = line1;
    errorMsg.txt_content2 = line2;
    popup.gameObject().SetActive(false);
    return errorMsg;
}

PHPServerController& BuildPHPServerController(fe::Scene& scene) {
    return scene.CreateObject("PHPServerController").AddComponent<PHPServerController>();
}

// The returned references can be dropped: the scene hub later finds both components by type, so
// they need only exist in the scene by then.
void BuildServerObjects(fe::Scene& scene) {
    BuildErrorMsg(scene);
    BuildPHPServerController(scene);
}

}  // namespace game
