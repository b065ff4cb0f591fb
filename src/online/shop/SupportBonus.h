// The support offer popup: the result page shows the bonus the stage about to be played names.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "online/shop/AdvertisementTypes.h"

namespace game {

class SupportBonus : public fe::Behaviour {
  public:
    // Scene references: the three bonus pictures of the result page.
    fe::Ref<fe::GameObject> result_page_plus5;
    fe::Ref<fe::GameObject> result_page_kingbuta;
    fe::Ref<fe::GameObject> result_page_friend_skill;

    // Hides the three pictures and shows the one of the given bonus (Plus5 and Lenth share the
    // five-moves picture); any other value leaves all three hidden.
    void SetResultPageContent(AdvertisementTypes advertisementTypes);
};

}  // namespace game
