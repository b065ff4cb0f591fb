// The tracking-permission popup of the game scene (only the platform layer would open it): each page
// opens alone, its button closes the popup onto the daily bonus with its buttons usable, and the popup
// keeps the lives timer quiet for ten seconds of game time after it closes.
#include <gtest/gtest.h>

#include <string>

#include "GamePagesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/LinkManager.h"
#include "online/DailyBonus.h"
#include "online/InformPopup.h"
#include "scenes/InformPopupPage.h"

namespace game::test {
namespace {

class InformPopupTest : public GamePagesTest {};

bool Shown(const fe::Ref<fe::GameObject>& object) {
    return object && object->activeInHierarchy();
}

TEST_F(InformPopupTest, EachPageLeadsToTheDailyBonusAndTheFlagFallsTenSecondsLater) {
    EnterGame();
    InformPopup& popup = *Hub().InformPopup;
    DailyBonus&  bonus = *Hub().DailyBonus;
    ASSERT_FALSE(bonus.gameObject().activeInHierarchy()) << "the first close finds the bonus hidden";
    struct Case {
        void (InformPopup::*open)();
        const char*             line;
        fe::Ref<fe::GameObject> InformPopup::*page;
        const char*                           button;
    };
    const Case cases[] = {
        {&InformPopup::ShowATTPage, "InformPopup.ShowATTPage()", &InformPopup::att_page,
         "att_page/Btn_ATTPage_Next"},
        {&InformPopup::ShowiOSSettingAbove145, "InformPopup.ShowiOSSettingAbove145()",
         &InformPopup::iOS_setting_page_above145, "iOS_setting_page_above145/Btn_iOSSetting"},
        {&InformPopup::ShowiOSSettingBelow145, "InformPopup.ShowiOSSettingBelow145()",
         &InformPopup::iOS_setting_page_below145, "iOS_setting_page_below145/Btn_Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        (popup.*c.open)();
        EXPECT_TRUE(fe::Log::Contains(c.line));
        EXPECT_TRUE(popup.show_InformPopup);
        for (auto page : {&InformPopup::att_page, &InformPopup::iOS_setting_page_above145,
                          &InformPopup::iOS_setting_page_below145})
            EXPECT_EQ(Shown(popup.*page), page == c.page);

        ASSERT_TRUE(h->TapObject(std::string(InformPopupPage::kPopupPath) + "/" + c.button));
        EXPECT_FALSE(Shown(popup.popup));
        EXPECT_TRUE(bonus.gameObject().activeInHierarchy());
        Settle();
        RunFor(1);  // the panel's slide
        EXPECT_TRUE(Shown(bonus.login_bonus_total_page));
        EXPECT_TRUE(Shown(bonus.btn_enable_GetItem));
        EXPECT_TRUE(Shown(bonus.btn_enable_video));
        EXPECT_FALSE(Shown(bonus.btn_disable_GetItem));
        RunFor(8.5);
        EXPECT_TRUE(popup.show_InformPopup);
        RunFor(0.6);
        EXPECT_FALSE(popup.show_InformPopup);
    }
    EXPECT_EQ(fe::Log::CountContaining("InformPopup.CloseMenu()"), 3u);
}

}  // namespace
}  // namespace game::test
