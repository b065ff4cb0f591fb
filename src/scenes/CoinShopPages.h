// Builds the game scene's coin shop, its store listener and purchase popup, and the in-stage item shop
// (placeholder art, Japanese texts in the CJK font).
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

// Over the life shop and the loss pages it opens over, below the error popup.
inline constexpr int kCoinShopSortingOrder = 700;
inline constexpr int kItemShopSortingOrder = 450;  // over the stage, under the coin shop

namespace CoinShopPages {
inline constexpr std::string_view kPointShopPath = "PointShopCanvas/PointShop";
inline constexpr std::string_view kBoughtMsgPath = "PointShopCanvas/BoughtMsg/popup";
inline constexpr std::string_view kItemShopPath = "ItemShopCanvas/ItemShopInGame";
}  // namespace CoinShopPages

// The objects "InAppPurchaseController", the canvas "PointShopCanvas" with the hidden shop "PointShop"
// (buttons "Btn_CloseMenu", "Btn_BuySpecialSet", "Btn_BuyContent_<number>" for the coin packs) and
// "BoughtMsg" (its "popup" with "Btn_OK"), and the canvas "ItemShopCanvas" with "ItemShopInGame" (panels
// "basicInfo", the four tool pages with "Btn_BuyItem_<number>", "comfirmation_page" with
// "Btn_ComfirmPageBuyItem" and "Btn_ComfirmPageCancel"). Call after the life shop and the loss pages:
// it lets them open the coin shop.
void BuildCoinShopPages(fe::Scene& scene);

}  // namespace game
