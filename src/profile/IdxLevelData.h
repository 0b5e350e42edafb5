#pragma once

#include "profile/RecordJson.h"

class RecordReader;

// One ball of the run: kind and level are saved; the use count of the current stage is not.
class IdxLevelData {
  public:
    IdxLevelData() = default;
    IdxLevelData(int idx_, int level_) : idx(idx_), level(level_) {}

    void SetData(int idx_, int level_) {
        idx = idx_;
        level = level_;
    }
    void SetIdx(int v) { idx = v; }
    int GetIdx() const { return idx; }
    void AddLevel(int add) { level += add; }
    void SetLevel(int v) { level = v; }
    int GetLevel() const { return level; }
    int Count() const { return count; }
    void SetCount(int v) { count = v; }

    RecordValue ToJson() const;
    bool Read(const RecordValue& v, RecordReader& r);

  private:
    int idx = 0;
    int level = 0;
    int count = 0;
};
