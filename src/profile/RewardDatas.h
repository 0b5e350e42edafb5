#pragma once

#include <memory>
#include <vector>

#include "profile/RewardData.h"

// An ordered bundle of rewards that keeps one entry per reward (type, index) and adds up the amounts of
// records merged into it. Equipment entries are also told apart by grade, so merging never turns an item
// into another grade.
//
// The bundle holds the records it is given, not copies: a record merged into two bundles is shared by
// both. Merge fresh records (the four-value form always makes one) when they must stay independent.
class RewardDatas {
  public:
    using Entry = std::shared_ptr<RewardData>;

    void AddRewardData(const Entry& data);
    void AddRewardData(E_REWARD type, int idx, const mpz_class& value, int grade);
    void AddRewardData(int type, int idx, const mpz_class& value, int grade);
    void AddRewardData(const RewardDatas& rewardDatas);

    int GetCount() const { return static_cast<int>(listData.size()); }
    // The entries themselves, in first-insertion order (removing one removes it from the bundle).
    std::vector<Entry>& GetRewardDatas() { return listData; }
    const std::vector<Entry>& GetRewardDatas() const { return listData; }

  private:
    std::vector<Entry> listData;
};
