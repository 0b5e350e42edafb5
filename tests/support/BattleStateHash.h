#pragma once

#include <cstdint>

class GameScene;

namespace testing_support {

// FNV-1a over what a shot changes: the player's HP and shield, every monster's row, slot, HP and state,
// every peg's kind, on/off and hit count, the ball's position, the run's stage and the wallet, and the
// state of the game's random generator. Equal battles give equal hashes.
uint64_t HashBattleState(GameScene& game);

}  // namespace testing_support
