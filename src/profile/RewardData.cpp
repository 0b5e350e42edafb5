/*
 * Fills a reward's four fields through one int-typed SetData, to which the constructors and the
 * enum overload forward, and narrows big amounts to int.
 */
#include "profile/RewardData.h"

#include <climits>

RewardData::RewardData(int type, int idx, const mpz_class& value, int grade) {
    SetData(type, idx, value, grade);
}

RewardData::RewardData(E_REWARD type, int idx, const mpz_class& value, int grade)
    : RewardData(static_cast<int>(type), idx, value, grade) {}

void RewardData::SetData(int type, int idx, const mpz_class& value, int grade) {
    rType = type;
    rIdx = idx;
    rValue = value;
    this->grade = grade;
}

void RewardData::SetData(E_REWARD type, int idx, const mpz_class& value, int grade) {
    SetData(static_cast<int>(type), idx, value, grade);
}

int RewardData::ToInt32(const mpz_class& v) {
    // Both clamps must precede get_si and the cast, which drop high bits: 3000000000 returns
    // 2147483647, not a negative number.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v.get_si());
}
