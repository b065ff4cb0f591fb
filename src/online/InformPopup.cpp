// The tracking-permission pages and their way on to the daily bonus.
#include "online/InformPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/DailyBonus.h"

namespace game {
namespace {

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void InformPopup::ShowATTPage() {
    fe::Log::Write("InformPopup.ShowATTPage()");
    Open(att_page);
}

void InformPopup::ShowiOSSettingAbove145() {
    fe::Log::Write("InformPopup.ShowiOSSettingAbove145()");
    Open(iOS_setting_page_above145);
}

void InformPopup::ShowiOSSettingBelow145() {
    fe::Log::Write("InformPopup.ShowiOSSettingBelow145()");
    Open(iOS_setting_page_below145);
}

void InformPopup::Open(const fe::Ref<fe::GameObject>& page) {
    SetShown(popup, true);
    show_InformPopup = true;
    for (const fe::Ref<fe::GameObject>& each :
         {att_page, iOS_setting_page_above145, iOS_setting_page_below145})
        SetShown(each, each == page);
}

void InformPopup::Btn_ATTPage_Next() {
    CloseMenu();
}

void InformPopup::Btn_iOSSetting() {
    CloseMenu();
}

void InformPopup::Btn_Close() {
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlaySound(sound->click_effect_01);
    CloseMenu();
}

void InformPopup::CloseMenu() {
    fe::Log::Write("InformPopup.CloseMenu()");
    // A close restarts the quiet time: the flag falls 10 seconds after the last one.
    RestartCoroutine("DelayMethod", DelayMethod(
                                        [self = fe::Ref<InformPopup>(*this)] {
                                            if (self) self->show_InformPopup = false;
                                        },
                                        kQuietSeconds));
    if (DailyBonus* bonus = _LinkManager ? _LinkManager->DailyBonus.get() : nullptr) {
        // A page that was not showing opens as it always does, its panel and today's reward with it:
        // shown bare, its buttons would sit on a panel that never came in.
        if (!bonus->gameObject().activeInHierarchy()) {
            bonus->gameObject().SetActive(true);
            bonus->GetDailyContent();
        }
        bonus->EnableAllBtn();
    }
    SetShown(popup, false);
    for (const fe::Ref<fe::GameObject>& page :
         {att_page, iOS_setting_page_above145, iOS_setting_page_below145})
        SetShown(page, false);
}

fe::Routine InformPopup::DelayMethod(std::function<void()> action, const float time) {
    co_await fe::WaitForSeconds(time);
    if (action) action();
}

}  // namespace game
