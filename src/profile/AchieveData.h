#pragma once

#include <cstdint>

#include "profile/RecordJson.h"

class RecordReader;

// One lifetime counter. `level` is carried in the record; no rule reads it.
class AchieveData {
  public:
    void SetData(int level_, int64_t value_) {
        level = level_;
        value = value_;
    }
    void AddLevel(int add) { level += add; }
    void SetLevel(int v) { level = v; }
    int GetLevel() const { return level; }
    void AddValue(int add);
    void SetValue(int64_t v) { value = v; }
    int64_t GetValue() const { return value; }

    RecordValue ToJson() const;
    bool Read(const RecordValue& v, RecordReader& r);

  private:
    int level = 1;
    int64_t value = 0;
};
