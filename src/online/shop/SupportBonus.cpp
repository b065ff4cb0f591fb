// The support offer popup's result page.
#include "online/shop/SupportBonus.h"

namespace game {

void SupportBonus::SetResultPageContent(const AdvertisementTypes advertisementTypes) {
    for (const fe::Ref<fe::GameObject>& page :
         {result_page_plus5, result_page_kingbuta, result_page_friend_skill})
        if (page) page->SetActive(false);

    fe::Ref<fe::GameObject> shown;
    switch (advertisementTypes) {
        case AdvertisementTypes::Plus5:
        case AdvertisementTypes::Lenth:
            shown = result_page_plus5;
            break;
        case AdvertisementTypes::KingButa:
            shown = result_page_kingbuta;
            break;
        case AdvertisementTypes::FriendSkill:
            shown = result_page_friend_skill;
            break;
    }
    if (shown) shown->SetActive(true);
}

}  // namespace game
