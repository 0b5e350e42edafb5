/*
 * Merges rewards into a bundle by a linear search for a matching entry. The value forms and the
 * bundle form all end in the Entry overload, so one matching rule covers them.
 */
#include "profile/RewardDatas.h"

namespace {

bool SameReward(const RewardData& a, const RewardData& b) {
    if (a.GetType() != b.GetType() || a.GetIdx() != b.GetIdx()) return false;
    return a.GetTypeEnum() != E_REWARD::EQUIP || a.GetGrade() == b.GetGrade();
}

}  // namespace

void RewardDatas::AddRewardData(const Entry& data) {
    if (!data) return;
    for (const Entry& e : listData) {
        if (SameReward(*e, *data)) {
            // The listed record absorbs the amount; the incoming pointer is not kept.
            e->AddValue(data->GetValue());
            return;
        }
    }
    listData.push_back(data);
}

void RewardDatas::AddRewardData(E_REWARD type, int idx, const mpz_class& value, int grade) {
    AddRewardData(std::make_shared<RewardData>(type, idx, value, grade));
}

void RewardDatas::AddRewardData(int type, int idx, const mpz_class& value, int grade) {
    AddRewardData(std::make_shared<RewardData>(type, idx, value, grade));
}

void RewardDatas::AddRewardData(const RewardDatas& rewardDatas) {
    // By index: merging a bundle into itself must not walk a list that grows.
    const size_t n = rewardDatas.listData.size();
    // Merging a bundle into itself doubles its amounts: an entry of 5 becomes 10.
    for (size_t i = 0; i < n; ++i) AddRewardData(Entry(rewardDatas.listData[i]));
}
