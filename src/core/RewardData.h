#pragma once

#include <memory>
#include <vector>

#include "core/BigInt.h"

// The small enumerations every subsystem uses to speak of goods, rewards and equipment slots. Stored and
// compared as integers (saved records, table cells).
enum class E_GOODS : int { GEM = 0, GOLD = 1, ENERGY = 2, SILVER_KEY = 3, GOLD_KEY = 4 };
enum class E_REWARD : int { GOODS = 0, EXP = 1, BOX = 2, EQUIP = 3, SCROLL = 4 };
// Slot numbers; also the scroll kind that upgrades items of that slot.
enum class E_EQUIP_ORDER : int { WEAPON = 0, GLOVES = 1, NECKLACE = 2, CAP = 3, ARMOR = 4, SHOES = 5 };

// One reward: type, index (read by type), amount and grade (equipment only; 1 otherwise). Never saved.
class RewardData {
  public:
    E_REWARD rType = E_REWARD::GOODS;
    int rIdx = 0;
    BigInt rValue;
    int grade = 0;

    RewardData() = default;
    RewardData(int type, int idx, BigInt amount, int rGrade)
        : rType(static_cast<E_REWARD>(type)), rIdx(idx), rValue(std::move(amount)), grade(rGrade) {}
    RewardData(E_REWARD type, int idx, BigInt amount, int rGrade)
        : rType(type), rIdx(idx), rValue(std::move(amount)), grade(rGrade) {}

    void SetData(const RewardData& data) { *this = data; }
    void SetData(int type, int idx, BigInt amount, int rGrade) {
        *this = RewardData(type, idx, std::move(amount), rGrade);
    }
    void SetData(E_REWARD type, int idx, BigInt amount, int rGrade) {
        *this = RewardData(type, idx, std::move(amount), rGrade);
    }
    int GetType() const { return static_cast<int>(rType); }
    E_REWARD GetTypeEnum() const { return rType; }
    int GetIdx() const { return rIdx; }
    void AddValue(const BigInt& amount) { rValue += amount; }
    void SetValue(const BigInt& amount) { rValue = amount; }
    const BigInt& GetValue() const { return rValue; }
    // The amount as a 32-bit integer, clamped: granting and display never wrap.
    int GetValueInt() const { return rValue.ToInt32(); }
    void SetGrade(int g) { grade = g; }
    int GetGrade() const { return grade; }
};

// An ordered bundle that keeps one entry per reward (type, index) and adds up the amounts of records merged
// into it. Equipment entries are also told apart by grade, so merging never turns an item into another
// grade.
//
// The bundle holds the records it is given, not copies: a record merged into two bundles is shared by both,
// and so is every entry of a bundle merged into another. The four-value and the by-value forms always
// merge a fresh record (a table's own records are values, so merging one never changes the design data).
class RewardDatas {
  public:
    using Entry = std::shared_ptr<RewardData>;

    // The entries in first-insertion order; removing one removes it from the bundle.
    std::vector<Entry> listData;

    void AddRewardData(const Entry& data);
    // Merges a copy of `data`.
    void AddRewardData(const RewardData& data);
    void AddRewardData(int type, int idx, BigInt amount, int grade);
    void AddRewardData(E_REWARD type, int idx, BigInt amount, int grade);
    void AddRewardData(const RewardDatas& rewardDatas);

    int GetCount() const { return static_cast<int>(listData.size()); }
    std::vector<Entry>& GetRewardDatas() { return listData; }
    const std::vector<Entry>& GetRewardDatas() const { return listData; }
};
