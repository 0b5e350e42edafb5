/*
 * Holds the static description of each monster kind and the table that finds it by idx. Rows are
 * filled once by the parse and then read through getters; nothing here tracks the state of a
 * monster in play.
 */
#pragma once

#include <string>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One monster kind: lane, reach, pace, strength and payout.
struct MonsterInfo {
    int idx = 0;
    int atkType = 0;
    int posType = 0;  // 1 ground, anything else sky
    int atkBoundary = 0;
    int moveValue = 0;
    int moveTurn = 0;
    int atkTurn = 0;
    int hp = 0;
    int atk = 0;
    int coin = 0;
    int exp = 0;
    std::string name;  // plain text, not a key
    std::string img;

    int GetIdx() const { return idx; }
    int GetAtkType() const { return atkType; }
    int GetPosType() const { return posType; }
    int GetBoundary() const { return atkBoundary; }
    int GetMoveValue() const { return moveValue; }
    int GetMoveTurn() const { return moveTurn; }
    int GetAtkTurn() const { return atkTurn; }
    int GetHP() const { return hp; }
    int GetAtk() const { return atk; }
    int GetCoin() const { return coin; }
    int GetExp() const { return exp; }
    // Returned exactly as loaded, with no localization lookup. The reference belongs to the row,
    // so it must not outlive it.
    const std::string& GetName() const { return name; }
    const std::string& GetImg() const { return img; }
};

}  // namespace TableInfo

// "Monster": unique key idx.
class Table_Monster : public TableBase {
  public:
    KeyedRows<int, TableInfo::MonsterInfo> infos;

    void jsonParse(const TextResource* resource);
    // Goes through the keyed lookup, so the idx is the number from the file, not a position in the
    // row list.
    const TableInfo::MonsterInfo* GetInfo(int idx) const { return infos.Find(idx); }
};
