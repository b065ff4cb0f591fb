// The store products of the coin shop and the shop item numbers they stand for: which number starts which
// product, which number a bought product is credited as, and how a purchase is classed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Common.h"

namespace game {

struct ShopProduct {
    std::string_view   constant;  // the Common constant's name, for the registration's log line
    std::string_view   id;
    std::array<int, 5> soldFor;  // shop item numbers that start this product (0: no more)
    int                credit;   // the number the server is sent once the store reports it bought
};

struct ShopProducts {
    static constexpr int kFirstBuyShopNo = 3571;
    static constexpr int kWeeklyPurchases = 3;

    // In the order the store registers them.
    static constexpr std::array<ShopProduct, 9> kProducts{{
        {"PURCHASE_ITEM_100", Common::PURCHASE_ITEM_100, {}, 0},
        {"PURCHASE_SET_BEGINNER_01", Common::PURCHASE_SET_BEGINNER_01, {3571}, 3571},
        {"PURCHASE_SET_170", Common::PURCHASE_SET_170, {2017, 2029, 2053, 2069, 2083}, 2017},
        {"PURCHASE_SET_510", Common::PURCHASE_SET_510, {2027, 2039, 2063, 2081}, 2011},
        {"PURCHASE_POINT_30", Common::PURCHASE_POINT_30, {1117}, 1117},
        {"PURCHASE_POINT_150", Common::PURCHASE_POINT_150, {1123}, 1123},
        {"PURCHASE_POINT_450", Common::PURCHASE_POINT_450, {1129}, 1129},
        {"PURCHASE_POINT_1300", Common::PURCHASE_POINT_1300, {1151}, 1151},
        {"PURCHASE_POINT_1850", Common::PURCHASE_POINT_1850, {1153}, 1153},
    }};

    enum class Kind { FirstBuy = 0, CoinPack = 1, WeeklySet = 2 };

    // The product a shop item number is bought through; none for a number the server sells at once.
    static const ShopProduct* SoldThrough(int shopItemNo);
    // The product a credited number stands for (2011 and 2017 name the weekly products).
    static const ShopProduct* CreditedFrom(int shopItemNo);
    // The number a bought product is credited as; 0 for an identifier without a row.
    static int                      CreditOf(std::string_view productId);
    static Kind                     Classify(int shopItemNo);
    static std::vector<std::string> ProductIds();
};

}  // namespace game
