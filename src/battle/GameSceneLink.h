#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameField;
class PegManager;
namespace engine {
class Camera;
}

// How the battle reaches the scene root while the game root component is not part of the build: the
// camera, the battle objects and the scene flow's entry points. The game root fills these in when it starts
// (tests fill them from their fixture). Every hook may be left empty; the battle then skips that step.
class GameSceneLink {
  public:
    static GameSceneLink& Instance();
    // Back to an empty link (tests).
    static void Reset();
    // The active scene is the game scene (the board editor's test play shares the ball and pegs).
    static bool IsBattleScene();

    engine::Ref<engine::Camera> mainCamera;  // falls back to the engine's main camera
    engine::Ref<GameField> gameField;
    engine::Ref<PegManager> pegManager;

    // Moves to the next stage: stores the player's HP in the run, clears and rebuilds the field, saves.
    std::function<void(int chapter, int stage)> nextStage;
    // Ends the run and returns to the lobby (used when the design data cannot build a stage).
    std::function<void()> endRun;
    // A sound effect by name at a volume.
    std::function<void(std::string_view name, float volume)> playSfx;

    engine::Camera* Camera() const;
    void PlaySfx(std::string_view name, float volume = 0.6f) const {
        if (playSfx) playSfx(name, volume);
    }
};
