/*
 * Folds a battle into one 64-bit number so that two battles can be compared cheaply.
 * HashBattleState feeds the field, the board, the profile and the random generator into a single
 * Fnv. Their order is part of the result, because each byte is mixed into what the earlier bytes
 * left, so moving a line changes the hash.
 */
#include "support/BattleStateHash.h"

#include <cstring>
#include <random>
#include <sstream>
#include <type_traits>

#include "battle/GameScene.h"
#include "battle/board/Ball.h"
#include "battle/board/Peg.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "battle/units/Player.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "profile/UserData.h"

namespace testing_support {

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Add(T v) {
        // The raw bytes of a type such as std::string would bring in addresses, which differ
        // between equal values.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
};

}  // namespace

uint64_t HashBattleState(GameScene& game) {
    Fnv f;
    if (GameField* field = game.gameField.Get()) {
        if (Player* p = field->player.Get()) {
            f.Add(p->GetHP());
            f.Add(p->GetMaxHP());
            f.Add(p->GetShield());
        }
        for (const auto* list : {&field->listMon_Ground, &field->listMon_Sky}) {
            // The length marks where a list ends: a lone monster gives 1, its values, 0 on the
            // ground, but 0, 1, its values in the sky.
            f.Add(list->size());
            for (const Monster* m : *list) {
                f.Add(m->GetIdx());
                f.Add(m->GetPosOrder());
                f.Add(m->GetHP());
                f.Add(static_cast<int>(m->GetState()));
            }
        }
        f.Add(field->GetMonsterKillCount());
    }
    if (PegManager* pegs = game.pegManager.Get()) {
        if (Peg_Map* map = pegs->GetMap())
            for (const Peg* peg : map->GetListPeg()) {
                f.Add(static_cast<int>(peg->GetPegType()));
                f.Add(peg->IsPegOff());
                f.Add(peg->GetCollCount());
            }
        if (Ball* ball = pegs->ball.Get()) {
            const engine::Vec3 at = ball->transform().position();
            f.Add(at.x);
            f.Add(at.y);
        }
    }
    UserData& user = UserData::Instance();
    f.Add(user.StageData().GetStage());
    f.Add(user.GetGoods(E_GOODS::GOLD));
    std::ostringstream rng;
    // Streaming the generator writes out its state without drawing a number, so later rolls stay
    // as they were.
    rng << engine::Random::Engine();
    const std::string state = rng.str();
    f.Bytes(state.data(), state.size());
    return f.h;
}

}  // namespace testing_support
