/*
 * Merges rewards into a bundle. Each AddRewardData overload ends in the one taking an Entry, which
 * raises the first matching record or appends the given one.
 */
#include "core/RewardData.h"

namespace {

bool SameReward(const RewardData& a, const RewardData& b) {
    if (a.rType != b.rType || a.rIdx != b.rIdx) return false;
    // Two EQUIP records of index 5 with grades 1 and 2 stay apart; for other types the grade is
    // ignored and the amounts merge.
    return a.rType != E_REWARD::EQUIP || a.grade == b.grade;
}

}  // namespace

void RewardDatas::AddRewardData(const Entry& data) {
    if (!data) return;
    for (const Entry& e : listData) {
        if (SameReward(*e, *data)) {
            e->AddValue(data->rValue);
            return;
        }
    }
    // The caller's own record is stored, so later merges into this entry raise the amount the
    // caller sees too.
    listData.push_back(data);
}

void RewardDatas::AddRewardData(const RewardData& data) {
    AddRewardData(std::make_shared<RewardData>(data));
}

void RewardDatas::AddRewardData(int type, int idx, BigInt amount, int grade) {
    AddRewardData(std::make_shared<RewardData>(type, idx, std::move(amount), grade));
}

void RewardDatas::AddRewardData(E_REWARD type, int idx, BigInt amount, int grade) {
    AddRewardData(std::make_shared<RewardData>(type, idx, std::move(amount), grade));
}

void RewardDatas::AddRewardData(const RewardDatas& rewardDatas) {
    // By index: merging a bundle into itself must not walk a list that grows.
    const size_t n = rewardDatas.listData.size();
    for (size_t i = 0; i < n; ++i) AddRewardData(Entry(rewardDatas.listData[i]));
}
