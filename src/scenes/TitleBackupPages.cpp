// The title's setting page and the data backup's pages (placeholder art, Japanese texts).
#include "scenes/TitleBackupPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "online/LoginManager.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;

constexpr int         kPagesSortingOrder = 50;  // over the title's covers, under the error popup
constexpr fe::Color   kDim{0, 0, 0, 0.8f};
constexpr fe::Color   kInk = fe::Color::Hex(0x3E2723);
constexpr fe::Color   kWarning = fe::Color::Hex(0xC62828);
constexpr fe::Vector2 kPanelSize{900, 1100};
constexpr fe::Vector2 kButtonSize{560, 140};
constexpr fe::Vector2 kSmallButton{300, 110};
constexpr fe::Vector2 kFieldSize{640, 100};
constexpr fe::Vector2 kSettingButtonAt{-90, -90};  // from the top right
constexpr fe::Vector2 kSettingButtonSize{140, 140};
constexpr int         kFieldLimit = 32;  // room to type past the password's limit and be told so

using Handler = void (LoginManager::*)();

// The member pointer lets one helper serve page buttons with different actions. The listener is
// registered with the login manager as its owner and holds only a Ref to it, tested when the click
// comes, so a click that finds the manager gone does nothing.
fe::Button& Bind(fe::GameObject& object, LoginManager& login, Handler handler) {
    fe::Button& button = object.AddComponent<fe::Button>();
    button.onClick.AddListener(login, [self = fe::Ref<LoginManager>(login), handler] {
        if (self) (self.get()->*handler)();
    });
    return button;
}

// Draws the face first and then makes it clickable through Bind, since ButtonFace is given no
// handler.
void AddButton(fe::Transform& page, std::string name, std::string text, fe::Vector2 at, LoginManager& login,
               Handler handler, fe::Vector2 size = kButtonSize) {
    Bind(scenes::ButtonFace(page, std::move(name), std::move(text), at, size), login, handler);
}

// The box is as wide as the panel less 80, so 900 gives 820 and leaves 40 free on both sides. The
// height stays 120 whatever the font size.
fe::Text& AddText(fe::Transform& page, std::string name, std::string text, fe::Vector2 at, int fontSize = 44,
                  fe::Color color = kInk) {
    return scenes::Label(page, std::move(name), at, {kPanelSize.x - 80, 120}, fontSize, color,
                         std::move(text));
}

// The white Image is the visible box; the typed text needs a label of its own inside it, because
// the field only writes into the text it is given as textComponent.
fe::InputField& AddField(fe::Transform& page, std::string name, fe::Vector2 at, bool password) {
    fe::RectTransform& rect = MakeRect(page, std::move(name), at, kFieldSize);
    rect.gameObject().AddComponent<fe::Image>().color = fe::Color::white();
    auto& field = rect.gameObject().AddComponent<fe::InputField>();
    field.characterLimit = kFieldLimit;
    // Only password fields change the content type; the id field keeps the default and stays
    // readable while it is typed.
    if (password) field.contentType = fe::InputField::ContentType::Password;
    field.textComponent = scenes::Label(rect.transform(), "Text", {0, 0}, kFieldSize, 44, kInk);
    return field;
}

// A hidden page: the dimmed screen, a panel, its title and a close button at the bottom.
fe::Transform& AddPage(fe::Transform& canvas, std::string name, std::string title, LoginManager& login,
                       Handler close) {
    // Made without a place or size, because Stretch fits the page to its parent straight after.
    fe::RectTransform& page = MakeRect(canvas, std::move(name));
    fe::ui::Stretch(page);
    page.gameObject().AddComponent<fe::Image>().color = kDim;
    fe::RectTransform& body = MakeRect(page.transform(), "Body", {0, 0}, kPanelSize);
    scenes::Panel(body.transform());
    // Places count from the panel's centre. The panel reaches 550 up and down, so the title at 460
    // sits 90 below the top edge, and the close button at -460, 110 tall, ends 35 above the bottom
    // edge. Page contents have to fit between the two.
    AddText(body.transform(), "Title", std::move(title), {0, 460}, 60).fontStyle = fe::FontStyle::Bold;
    AddButton(body.transform(), "Btn_Close", "とじる", {0, -460}, login, close, kSmallButton);
    page.gameObject().SetActive(false);
    // Callers get the panel, not the page, so they can place contents from its centre. The object
    // to show or hide is its parent: whoever stores the page must take body.parent(), or the
    // dimmed screen would stay when the panel goes.
    return body.transform();
}

// This page closes through its own handler, Btn_DisableSettingPage, while the backup pages below
// share Btn_DisableAllPage.
void BuildSettingPage(fe::Transform& canvas, LoginManager& login) {
    fe::Transform& body =
        AddPage(canvas, "setting_page", "設定", login, &LoginManager::Btn_DisableSettingPage);
    AddButton(body, "Btn_Backup", "データ引き継ぎ", {0, 100}, login, &LoginManager::Btn_EnableDataBackupPage);
    login.setting_page = body.parent()->gameObject();
}

void BuildBackupPage(fe::Transform& canvas, LoginManager& login) {
    fe::Transform& body =
        AddPage(canvas, "backup_page", "データ引き継ぎ", login, &LoginManager::Btn_DisableAllPage);
    AddText(body, "Id_Label", "あなたのID", {0, 300});
    // Created empty. The manager keeps the label, so the player's id can be filled in after the
    // page is built.
    login.show_id = AddText(body, "show_id", "", {0, 220}, 52);
    AddButton(body, "Btn_Upload", "パスワードを設定する", {0, 20}, login,
              &LoginManager::Btn_EnableDataUploadPage);
    AddButton(body, "Btn_Download", "データを引き継ぐ", {0, -180}, login,
              &LoginManager::Btn_EnableDataDownloadPage);
    login.backup_page = body.parent()->gameObject();
}

// Builds two pages, the form and its result, as siblings with the same title. Both start hidden
// and are handed to the manager separately, so one can replace the other once the password is set.
void BuildUploadPages(fe::Transform& canvas, LoginManager& login) {
    fe::Transform& body =
        AddPage(canvas, "upload_page", "パスワード設定", login, &LoginManager::Btn_DisableAllPage);
    AddText(body, "Hint", "8〜16文字、空白なし", {0, 280}, 40);
    login.upload_password_field = AddField(body, "upload_password_field", {0, 160}, true);
    AddButton(body, "Btn_Send", "設定する", {0, -20}, login, &LoginManager::Btn_Backup_Upload);
    // Empty until there is something to tell the player; the warning colour sets it apart from the
    // hint above the field.
    login.upload_message = AddText(body, "message", "", {0, -200}, 38, kWarning);
    login.upload_page = body.parent()->gameObject();

    fe::Transform& result =
        AddPage(canvas, "upload_result_page", "パスワード設定", login, &LoginManager::Btn_DisableAllPage);
    AddText(result, "Label", "パスワードを設定しました", {0, 100});
    login.upload_result_page = result.parent()->gameObject();
}

// The same pair of form and result as for the upload, but the form asks for an id as well as a
// password, so its contents start higher on the panel.
void BuildDownloadPages(fe::Transform& canvas, LoginManager& login) {
    fe::Transform& body =
        AddPage(canvas, "download_page", "データを引き継ぐ", login, &LoginManager::Btn_DisableAllPage);
    AddText(body, "Id_Label", "ID", {0, 330}, 40);
    login.download_uid_field = AddField(body, "download_uid_field", {0, 250}, false);
    AddText(body, "Password_Label", "パスワード", {0, 150}, 40);
    login.download_password_field = AddField(body, "download_password_field", {0, 70}, true);
    AddButton(body, "Btn_Send", "引き継ぐ", {0, -100}, login, &LoginManager::Btn_Backup_Download);
    login.download_message = AddText(body, "message", "", {0, -270}, 38, kWarning);
    login.download_page = body.parent()->gameObject();

    fe::Transform& result =
        AddPage(canvas, "download_result_page", "データを引き継ぐ", login, &LoginManager::Btn_DisableAllPage);
    AddText(result, "Label", "データを引き継ぎました", {0, 160});
    // The fixed label above says that the transfer worked; this second line is left empty for the
    // manager to fill.
    login.download_result_text = AddText(result, "welcome", "", {0, 40});
    login.download_result_page = result.parent()->gameObject();
}

}  // namespace

// The title's top canvas has to exist before this runs, because the setting button is attached to
// it by name. If it isn't found, the pages are still built, but no button opens the setting page.
void BuildTitleBackupPages(fe::Scene& scene, LoginManager& login) {
    if (fe::GameObject* top = scene.Find("Title_Canvas_Top")) {
        fe::GameObject& button = scenes::ButtonFace(top->transform(), "Btn_Setting", "設定", kSettingButtonAt,
                                                    kSettingButtonSize, false, 40);
        button.GetComponent<fe::RectTransform>()->SetAnchors({1, 1}, {1, 1});
        // ButtonFace took this offset before the anchors moved, so it is set again to count from
        // the top-right corner. At -90, a button 140 wide keeps 20 free to the screen's edge.
        button.GetComponent<fe::RectTransform>()->SetAnchoredPosition(kSettingButtonAt);
        Bind(button, login, &LoginManager::Btn_EnableSettingPage);
    }
    // The pages get a canvas of their own, so their order against the title is set in one place
    // and doesn't depend on what the title's canvases hold.
    fe::Canvas& canvas =
        fe::ui::MakeCanvas(scene, std::string(TitleBackupPages::kCanvas), kPagesSortingOrder);
    BuildSettingPage(canvas.transform(), login);
    BuildBackupPage(canvas.transform(), login);
    BuildUploadPages(canvas.transform(), login);
    BuildDownloadPages(canvas.transform(), login);
}

}  // namespace game
