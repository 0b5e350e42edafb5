#pragma once

#include <cstdint>
#include <string_view>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"

class RecordReader;

// Wallet, level and chapter marks, flags.
struct Save_UserData {
    static constexpr std::string_view Key = "Save_GoodsData";
    // Wallet amounts outside [0, kMaxGoods] are clamped when read.
    static constexpr int64_t kMaxGoods = 9'000'000'000'000'000;

    OrderedMap<int, int64_t> goods;
    int exp = 0;
    int level = 1;
    int selectChapter = 1;
    int maxChapter = 0;
    bool isRemoveAds = false;
    bool isBoostAds = false;
    bool isReview = false;

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
