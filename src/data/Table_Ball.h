#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One ball kind: physics, per-level attack, critical and ability values (levels 1 to 3), draw weight.
struct BallInfo {
    int idx = 0;
    int chapter_limit = 0;
    std::string name;  // localization key
    std::string img;
    float mass = 0, gravity = 0, bounce = 0, friction = 0;
    float scale = 0;  // half the table's value
    int ratio = 0;
    float force = 0;
    std::array<int, 3> atk{};
    std::array<int, 3> cri{};
    std::array<int, 3> abilityValue{};
    std::array<std::string, 3> abilityText;  // localization keys

    int GetIdx() const { return idx; }
    const std::string& GetImg() const { return img; }
    int GetRatio() const { return ratio; }
    float GetMass() const { return mass; }
    float GetGravity() const { return gravity; }
    float GetBounce() const { return bounce; }
    float GetFriction() const { return friction; }
    float GetScale() const { return scale; }
    float GetForce() const { return force; }
    int GetChapterLimit() const { return chapter_limit; }
    std::string GetName() const;

    // With the bonuses of active abilities; 0 for a level outside 1..3.
    int GetAtk(int level) const;
    int GetCri(int level) const;
    // The table's values; 0 for a level outside 1..3.
    int GetAtkOrigin(int level) const;
    int GetCriOrigin(int level) const;
    int GetAbility_Value(int level) const;
    std::string GetAbility_Text(int level) const;  // localized; "" outside 1..3
};

}  // namespace TableInfo

// "Ball": unique key idx, file order kept; runs the new-ball draw.
class Table_Ball : public TableBase {
  public:
    KeyedRows<int, TableInfo::BallInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::BallInfo* GetInfo(int idx) const { return infos.Find(idx); }
    // First ball in file order with this sprite name.
    const TableInfo::BallInfo* FindInfo(std::string_view img) const;

    // Up to three distinct balls by weight for the run in progress (its chapter from TableHooks).
    std::vector<const TableInfo::BallInfo*> GetNewBallList() const;
    // The same for a run of `chapter`: the first row is never offered, nor a ball locked above the chapter.
    std::vector<const TableInfo::BallInfo*> GetNewBallList(int chapter) const;
};
