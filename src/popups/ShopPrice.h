#pragma once

#include <string>

#include "core/RewardData.h"

// How the shop's confirmations read a price type: 0 is gems, 2 is gold, and nothing else is a price.
namespace ShopPrice {

constexpr int kGem = 0;
constexpr int kGold = 2;

// The goods a price type is paid in; false for an unknown type.
bool ToGoods(int priceType, E_GOODS& goods);
// The icon of the price type's goods ("" for an unknown type).
std::string Icon(int priceType);
// Pays `price` of `priceType` when the wallet holds it. An unknown type is logged by `who` and charges
// nothing; a short wallet shows its "not enough" toast. True only when the price was taken.
bool TryPay(const char* who, int priceType, int price);

}  // namespace ShopPrice
