#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

class GameField;
class PegManager;

namespace testing_support {

// Plays the battle the way a player does: by touches only. World points are turned into screen points
// through the main camera and handed to the engine's input as injected pointer events; frames are stepped
// at 60 per second.
class BattleBot {
  public:
    BattleBot(GameField& field, PegManager& pegs) : field_(field), pegs_(pegs) {}

    // The screen point under a world point.
    static engine::Vec2 ScreenPoint(engine::Vec3 world);
    static void Frame(int n = 1);

    // The board takes a touch (a ball is waiting and touches are on).
    bool IsReady() const;
    // Presses at `aim` (absolute aim toward it), optionally drags by `drag` world units (relative steering),
    // and releases: one shot.
    void Shoot(engine::Vec3 aim, engine::Vec3 drag = {});
    // Steps frames until the board is ready again; false when `maxFrames` pass first.
    bool WaitReady(int maxFrames = 60 * 120);
    // Aims at the next point of its round (left, middle, right, in between), shoots and waits, until
    // `done` says so or `maxTurns` shots were taken. Returns the number of shots.
    int PlayUntil(const std::function<bool()>& done, int maxTurns);

    GameField& field() { return field_; }

    // Frames in which a ball of the board moved, as world positions of the main ball, for replay checks.
    std::vector<engine::Vec2> path;
    bool recordPath = false;

  private:
    GameField& field_;
    PegManager& pegs_;
    int turn_ = 0;
};

// FNV-1a over the bits of the points: equal paths give equal hashes.
uint64_t HashPath(const std::vector<engine::Vec2>& path);

}  // namespace testing_support
