/*
 * Deals the special pegs of one board and searches among its pegs. InitMap collects the active
 * pegs into listPeg, which the other peg methods walk, so it has to run first. It tops up the
 * refresh pegs before choosing critical ones, and both are drawn from normal pegs through
 * PickRandom. Later refresh hits come in through SetRefreshPeg, which restores knocked-off normal
 * pegs and deals replacements.
 */
#include "battle/board/Peg_Map.h"

#include "battle/BattleTypes.h"
#include "battle/board/Peg.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "profile/GameManager.h"

namespace {

constexpr int kAbilityBombsBack = 103;
constexpr int kAbilityMoreCritical = 110;
constexpr int kAbilityMoreRefresh = 111;

}  // namespace

void RegisterPeg_Map() {
    engine::TypeRegistry::Register<Peg_Map>("Peg_Map");
}

void Peg_Map::Serialize(engine::Archive& ar) {
    engine::Field(ar, "version", version);
    engine::Field(ar, "startPos", startPos);
    engine::Field(ar, "parent_Peg", parent_Peg);
}

engine::Vec3 Peg_Map::GetStartPos() const {
    return startPos ? startPos->transform().position() : gameObject()->transform().position();
}

std::vector<Peg*> Peg_Map::PickRandom(std::vector<Peg*>& candidates, int want) {
    std::vector<Peg*> picked;
    // The check after each pick stops once the picks catch up with what is left, so at most half
    // the pool, rounded up, is taken: from 5 with a want of 5 it compares 1 with 4, 2 with 3, then
    // 3 with 2, and stops at 3. A want of 0 or less takes none.
    while (static_cast<int>(picked.size()) < want && !candidates.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[i]);
        candidates.erase(candidates.begin() + i);
        if (picked.size() >= candidates.size()) break;
    }
    return picked;
}

void Peg_Map::InitMap(PegManager* manager) {
    listPeg.clear();
    if (parent_Peg) listPeg = parent_Peg->GetComponentsInChildren<Peg>(false);
    for (Peg* p : listPeg) {
        p->SetPegManager(manager);
        p->InitCollCount();
        p->SetInfo(p->GetPegType(), p->IsRect());
    }
    SetRefreshPeg(nullptr);
    SetRandomCriticalPeg();
}

void Peg_Map::SetRefreshPeg(Peg* peg) {
    // One roll decides for the whole board, so the bombs return together or not at all.
    bool bombsBack = false;
    if (GameManager::IsAbilityActive(kAbilityBombsBack))
        bombsBack = engine::Random::Range(0.0f, 100.0f) <
                    static_cast<float>(GameManager::GetAbilityValue(kAbilityBombsBack));

    int refreshCount = 0;
    std::vector<Peg*> candidates;
    for (Peg* p : listPeg) {
        switch (p->GetPegType()) {
            case E_PEG::REFRESH:
                ++refreshCount;
                break;
            case E_PEG::NORMAL:
                p->SetOff(false, false);
                candidates.push_back(p);
                break;
            case E_PEG::BOMB:
                if (bombsBack) {
                    p->InitCollCount();
                    p->SetOff(false, false);
                    p->gameObject()->SetActive(true);
                }
                break;
            case E_PEG::CRITICAL:
                break;
        }
    }
    // The hit peg was counted above as a refresh peg and is not among the candidates, so it cannot
    // be picked again at once: with 2 on the board and a target of 2, the count falls to 1 and one
    // new peg is dealt.
    if (peg) {
        peg->SetInfo(E_PEG::NORMAL, peg->IsRect());
        --refreshCount;
    }
    int target = kBaseRefreshCount;
    if (GameManager::IsAbilityActive(kAbilityMoreRefresh))
        target += GameManager::GetAbilityValue(kAbilityMoreRefresh);
    for (Peg* p : PickRandom(candidates, target - refreshCount)) p->SetInfo(E_PEG::REFRESH, p->IsRect());
}

void Peg_Map::SetRandomCriticalPeg() {
    std::vector<Peg*> candidates;
    for (Peg* p : listPeg) {
        // Former critical pegs turn normal before the next test, so those still on can be picked
        // again.
        if (p->GetPegType() == E_PEG::CRITICAL) p->SetInfo(E_PEG::NORMAL, p->IsRect());
        if (p->GetPegType() == E_PEG::NORMAL && !p->IsPegOff()) candidates.push_back(p);
    }
    int target = kBaseCriticalCount;
    if (GameManager::IsAbilityActive(kAbilityMoreCritical))
        target += GameManager::GetAbilityValue(kAbilityMoreCritical);
    if (target <= 0) return;
    for (Peg* p : PickRandom(candidates, target)) p->SetInfo(E_PEG::CRITICAL, p->IsRect());
}

const std::vector<Peg*>* Peg_Map::FindAroundPeg(Peg* peg, int findCount) {
    list_FindPeg.clear();
    list_FindResultPeg.clear();
    if (!peg) return nullptr;
    engine::Vec3 c = peg->transform().position();
    for (Peg* p : listPeg) {
        if (p == peg || p->IsPegOff()) continue;
        engine::Vec3 q = p->transform().position();
        float dx = q.x - c.x, dy = q.y - c.y;
        // Compares squares to spare the root: offsets of 0.5 and 0.6 give 0.61, below 0.64, so
        // that peg counts as near.
        if (dx * dx + dy * dy < kAroundDistance * kAroundDistance) list_FindPeg.push_back(p);
    }
    if (list_FindPeg.empty()) return nullptr;
    list_FindResultPeg = PickRandom(list_FindPeg, findCount);
    return &list_FindResultPeg;
}

void Peg_Map::DrawPegAll() {
    for (Peg* p : listPeg) p->RedrawInfo();
}

void Peg_Map::HidePegRoad() {
    for (Peg* p : listPeg) p->HidePeg();
}
