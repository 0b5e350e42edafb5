/*
 * Gives a reward a common shape and collects rewards into a bundle that merges on insert. Both the
 * numeric and the bundle overloads of AddRewardData end in the one taking a RewardData, so the
 * merge rule lives in a single place. The list keeps first-seen order, and each insert scans it
 * from the front.
 */
#pragma once

#include <vector>

#include "core/BigInt.h"

enum class E_GOODS : int { GEM = 0, GOLD = 1, ENERGY = 2, SILVER_KEY = 3, GOLD_KEY = 4 };
enum class E_REWARD : int { GOODS = 0, EXP = 1, BOX = 2, EQUIP = 3, SCROLL = 4 };
enum class E_EQUIP_ORDER : int { WEAPON = 0, GLOVES = 1, NECKLACE = 2, CAP = 3, ARMOR = 4, SHOES = 5 };

// One reward: type, index (read by type), amount and grade (equipment only; 1 otherwise).
class RewardData {
  public:
    E_REWARD rType = E_REWARD::GOODS;
    int rIdx = 0;
    BigInt rValue;
    int grade = 0;

    RewardData() = default;
    // The type number is cast without a range check, so a value outside E_REWARD is stored
    // unchanged and GetType returns that same number.
    RewardData(int type, int idx, BigInt amount, int rGrade)
        : rType(static_cast<E_REWARD>(type)), rIdx(idx), rValue(std::move(amount)), grade(rGrade) {}

    void SetData(const RewardData& data) { *this = data; }
    void SetData(int type, int idx, BigInt amount, int rGrade) {
        *this = RewardData(type, idx, std::move(amount), rGrade);
    }
    int GetType() const { return static_cast<int>(rType); }
    E_REWARD GetTypeEnum() const { return rType; }
    int GetIdx() const { return rIdx; }
    void AddValue(const BigInt& amount) { rValue += amount; }
    void SetValue(const BigInt& amount) { rValue = amount; }
    const BigInt& GetValue() const { return rValue; }
    void SetGrade(int g) { grade = g; }
    int GetGrade() const { return grade; }
};

// An ordered bundle holding one entry per (type, index): merging a reward already held adds its amount to
// the first entry (whose grade stays).
class RewardDatas {
  public:
    // Public and also handed out by reference: code that pushes here directly bypasses the merge,
    // and later additions then reach only the first matching entry.
    std::vector<RewardData> listData;

    void AddRewardData(const RewardData& data) {
        for (auto& entry : listData) {
            // Grade takes no part in the match: adding (3, 7, amount 2, grade 4) to a held (3, 7,
            // amount 1, grade 1) leaves one entry with amount 3 and grade 1.
            if (entry.rType == data.rType && entry.rIdx == data.rIdx) {
                entry.AddValue(data.rValue);
                return;
            }
        }
        listData.push_back(data);
    }
    void AddRewardData(int type, int idx, BigInt amount, int grade) {
        AddRewardData(RewardData(type, idx, std::move(amount), grade));
    }
    void AddRewardData(const RewardDatas& other) {
        for (const auto& entry : other.listData) AddRewardData(entry);
    }
    int GetCount() const { return static_cast<int>(listData.size()); }
    std::vector<RewardData>& GetRewardDatas() { return listData; }
    const std::vector<RewardData>& GetRewardDatas() const { return listData; }
};
