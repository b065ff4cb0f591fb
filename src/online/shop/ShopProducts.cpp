// The lookups of the store product table.
#include "online/shop/ShopProducts.h"

#include <algorithm>

namespace game {

// The zero test comes first because unused soldFor slots hold 0: without it, 0 would match the
// first row, whose slots are all empty.
const ShopProduct* ShopProducts::SoldThrough(int shopItemNo) {
    if (shopItemNo == 0) return nullptr;
    for (const ShopProduct& product : kProducts)
        if (std::ranges::find(product.soldFor, shopItemNo) != product.soldFor.end()) return &product;
    return nullptr;
}

// Credits are tried before soldFor because a credited number need not start its own product: 2011
// is the credit of PURCHASE_SET_510 but is in no soldFor list. 2029 is no row's credit, so it
// falls through to SoldThrough and gives PURCHASE_SET_170.
const ShopProduct* ShopProducts::CreditedFrom(int shopItemNo) {
    for (const ShopProduct& product : kProducts)
        if (product.credit == shopItemNo) return &product;
    return SoldThrough(shopItemNo);
}

int ShopProducts::CreditOf(std::string_view productId) {
    for (const ShopProduct& product : kProducts)
        if (product.id == productId) return product.credit;
    return 0;
}

ShopProducts::Kind ShopProducts::Classify(int shopItemNo) {
    if (shopItemNo == kFirstBuyShopNo) return Kind::FirstBuy;
    constexpr std::array<int, 5> kCoinPacks{1117, 1123, 1129, 1151, 1153};
    if (std::ranges::find(kCoinPacks, shopItemNo) != kCoinPacks.end()) return Kind::CoinPack;
    // Any number not named above ends here, including one the table does not hold.
    return Kind::WeeklySet;
}

std::vector<std::string> ShopProducts::ProductIds() {
    std::vector<std::string> ids;
    for (const ShopProduct& product : kProducts) ids.emplace_back(product.id);
    return ids;
}

}  // namespace game
