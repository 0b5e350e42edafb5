#pragma once

#include <cstdint>

#include "profile/RecordJson.h"

class RecordReader;

// One slot of the daily shop: the reward on offer, its price per unit, the discount and the claims made
// since it was drawn. A new record is all zeros.
class ShopDailyData {
  public:
    void SetData(int type_, int idx_, int value_, int grade_, int priceType_, int priceValue_,
                 int discount_) {
        type = type_;
        idx = idx_;
        value = value_;
        grade = grade_;
        priceType = priceType_;
        priceValue = priceValue_;
        discount = discount_;
    }
    void SetType(int v) { type = v; }
    void SetIdx(int v) { idx = v; }
    void SetValue(int v) { value = v; }
    void SetGrade(int v) { grade = v; }
    void SetPriceType(int v) { priceType = v; }
    void SetPriceValue(int v) { priceValue = v; }
    void SetBuyCount(int v) { buyCount = v; }
    void SetDiscount(int v) { discount = v; }
    int GetRewardType() const { return type; }
    int GetRewardIdx() const { return idx; }
    int GetRewardValue() const { return value; }
    int GetGrade() const { return grade; }
    int GetPriceType() const { return priceType; }
    int GetPriceValue() const { return priceValue; }
    int GetBuyCount() const { return buyCount; }
    int GetDiscount() const { return discount; }
    // What the whole offer costs after its discount: price × amount − (discount × price × amount) / 100,
    // in integers (90 at 70 % off costs 27; 21 at 20 % off costs 17).
    int64_t GetPrice() const { return DiscountedPrice(priceValue, value, discount); }
    static int64_t DiscountedPrice(int64_t priceValue, int64_t value, int64_t discount) {
        const int64_t full = priceValue * value;
        return full - discount * full / 100;
    }

    RecordValue ToJson() const;
    bool Read(const RecordValue& v, RecordReader& r);

  private:
    int type = 0;
    int idx = 0;
    int value = 0;
    int grade = 0;
    int priceType = 0;
    int priceValue = 0;
    int buyCount = 0;
    int discount = 0;
};
