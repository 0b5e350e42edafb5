#pragma once

#include <gmpxx.h>

#include "profile/ProfileEnums.h"

// One reward: type, index (read by type), amount and, for equipment, the grade. Never saved.
class RewardData {
  public:
    RewardData() = default;
    RewardData(int type, int idx, const mpz_class& value, int grade);
    RewardData(E_REWARD type, int idx, const mpz_class& value, int grade);

    void SetData(const RewardData& data) { *this = data; }
    void SetData(int type, int idx, const mpz_class& value, int grade);
    void SetData(E_REWARD type, int idx, const mpz_class& value, int grade);

    int GetType() const { return rType; }
    E_REWARD GetTypeEnum() const { return static_cast<E_REWARD>(rType); }
    int GetIdx() const { return rIdx; }
    void AddValue(const mpz_class& add) { rValue += add; }
    void SetValue(const mpz_class& value) { rValue = value; }
    const mpz_class& GetValue() const { return rValue; }
    // The amount as a 32-bit integer, clamped: granting and display never wrap.
    int GetValueInt() const { return ToInt32(rValue); }
    void SetGrade(int grade) { this->grade = grade; }
    int GetGrade() const { return grade; }

    static int ToInt32(const mpz_class& v);

  private:
    int rType = 0;
    int rIdx = 0;
    mpz_class rValue = 0;
    int grade = 0;
};
