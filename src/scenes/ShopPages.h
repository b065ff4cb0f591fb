// Builds the game scene's shop pages: the rewarded-video manager and the life shop (placeholder art,
// Japanese texts in the CJK font).
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

// Above the stage's pages (the stage menu, the retry page), below the coin shop the life shop opens over
// itself and below the error popup.
inline constexpr int kLifeShopSortingOrder = 600;

namespace ShopPages {
inline constexpr std::string_view kLifeShopPath = "LifeShopCanvas/LifeShop";
}

// The "AdManager" object and the canvas "LifeShopCanvas" with the hidden shop "LifeShop" (its pages
// "life_zero_page" and "buy_life_by_point_comfirm_page" and their buttons named after their handlers).
// Call after the scene hub: it sets the hub's LifeShop and gives the shop the hub.
void BuildShopPages(fe::Scene& scene);

}  // namespace game
