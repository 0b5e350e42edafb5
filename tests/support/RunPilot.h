#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Math.h"

class GameScene;
class PopupBase;
namespace engine {
class GameObject;
}

namespace testing_support {

// The screen point (frame pixels, origin bottom-left) of the middle of an object's rect.
engine::Vec2 ScreenCentre(engine::GameObject* object);
// Taps the middle of an object's rect through the engine's input (down, a frame, up, two frames).
void TapObject(engine::GameObject* object);

// Plays whole runs of the game scene by touches, with no judgement: the bot shoots at a fan of points
// jittered by its own seeded generator, and every popup is answered with one fixed button (the first
// card, add, resume, decline the revive, OK on the result, continue a saved run). Different seeds give
// different runs.
class RunPilot {
  public:
    RunPilot(GameScene& game, uint64_t seed) : game_(game), aim_(seed) {}

    // Starts a run from the lobby when it shows, then plays until a result popup has been answered and the
    // game is back in the lobby (or, without one, the board is ready for the next run). `afterShot`
    // runs once each shot has come to rest. False when `maxFrames` pass first or a popup is unknown
    // (`Failure` says which).
    bool PlayRun(int maxFrames, const std::function<void()>& afterShot = {});

    // A run stops early, with success, once this many shots have come to rest.
    int maxShots = 1 << 30;
    int shots = 0;
    bool cleared = false;
    const std::string& Failure() const { return failure_; }

  private:
    bool AnswerTopPopup();
    static PopupBase* TopShown();
    bool InLobby() const;
    void StartFromLobby();
    GameScene& game_;
    std::mt19937 aim_;
    std::string failure_;
};

}  // namespace testing_support
