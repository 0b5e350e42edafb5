#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Peg;
class PegManager;
namespace engine {
class Transform;
}

// A board: the root of a board template ("Prefabs/Peg_Map/Map_{n}"). Finds its pegs, picks the refresh and
// critical pegs, restores knocked-off pegs and finds a peg's neighbours for the spark ball.
//
// Board format (shared with the board editor): the root carries this component; child "StartPos" marks the
// launch point; child "Parent_Peg" holds the pegs directly or inside "Group_<n>" objects. Each peg object
// is tagged "PEG" with a sprite renderer, a circle collider and a Peg (kind and shape).
class Peg_Map : public engine::Component {
  public:
    static constexpr int kBaseRefreshCount = 2;
    static constexpr int kBaseCriticalCount = 2;
    static constexpr float kAroundDistance = 0.8f;

    // Board format version, for the editor's files.
    int version = 1;
    engine::Ref<engine::GameObject> startPos;
    engine::Ref<engine::GameObject> parent_Peg;

    // Collects the pegs (tree order, active objects), resets and draws them, picks refresh and critical pegs.
    // Collects the pegs and deals the first refresh and critical pegs; `manager` is the battle's shot
    // controller the pegs report to (none outside the battle).
    void InitMap(PegManager* manager = nullptr);
    // Restores the board and tops the refresh pegs up; `peg` is the refresh peg just hit (it turns normal).
    void SetRefreshPeg(Peg* peg);
    // Critical pegs back to normal, then new ones picked among the normal pegs that are on.
    void SetRandomCriticalPeg();
    // Up to min(findCount, ceil(N / 2)) random pegs that are on and closer than 0.8 to `peg`; null when none.
    // The list is reused by the next search.
    const std::vector<Peg*>* FindAroundPeg(Peg* peg, int findCount);
    void DrawPegAll();
    void HidePegRoad();

    const std::vector<Peg*>& GetListPeg() const { return listPeg; }
    engine::Vec3 GetStartPos() const;

    void Serialize(engine::Archive& ar) override;

  private:
    // Takes up to `want` candidates at random, stopping once the picks reach the candidates left.
    static std::vector<Peg*> PickRandom(std::vector<Peg*>& candidates, int want);

    std::vector<Peg*> listPeg;
    std::vector<Peg*> list_FindPeg;
    std::vector<Peg*> list_FindResultPeg;
};
