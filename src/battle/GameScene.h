#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "battle/GameBattleEvents.h"
#include "battle/GameSceneEvents.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine
class GameField;
class IngameUI;
class LobbyScreen;
class PegManager;

// The root of the one scene the game runs in, on "Main Camera": the locator of the scene's main parts, the
// start-up sequence, the one-second scheduler (game clock, day roll-over, energy timer), the back key and
// key C, and the switches between lobby and battle.
class GameScene : public engine::Component {
  public:
    static GameScene* Instance();
    static GameScene* GetInstanceOrigin() { return _instance.Get(); }

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Canvas> canvas_battle;
    engine::Ref<IngameUI> ingameUI;
    engine::Ref<GameField> gameField;
    engine::Ref<PegManager> pegManager;
    engine::Ref<engine::GameObject> lobby;  // the lobby shell's root (its component answers LobbyScreen)
    bool isLoadComplete = false;

    void LoadData();
    void InitGame();
    void TimeScheduler();

    void StartGame(int startChap, int startStage, bool firstGame);
    void StartContinueGame();
    // Fades to black; when covered runs `onCovered`, starts the run and readies the board after the fade
    // clears. The board takes no aim until then.
    void FadeToGame(int chap, int stage, bool firstGame, std::function<void()> onCovered = nullptr);
    void NextStage(int chap, int stage);
    void SetLobby(bool removeData);
    void SetIngameReward(int gold, int exp, bool isFirstGame);
    void RestartGame();
    // A run that cannot go on (its stage cannot be built, its result popup cannot be shown): the record goes,
    // the player is told, and the game goes on as after any run's end. When even a fresh run cannot be
    // built, the data is broken: the reason stays on screen.
    void AbandonRun(const std::string& why);

    // The lobby shell, or null in a scene without one.
    LobbyScreen* GetLobbyScreen() const;

    // The design-data error that stopped the start-up, or "" (shown on screen).
    const std::string& loadError() const { return loadError_; }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;

  private:
    // The intro comic while "IntroCartoon" is still 0 (it sets the preference when it ends).
    void ShowIntroOnce();
    engine::Routine StartUp();
    void BindBattle();
    void ShowLoadError(const std::string& message);
    void ShowBattle(bool battle);

    float timer = 0;
    GameSceneEvents events_{*this};
    GameBattleEvents battleEvents_{this};
    std::string loadError_;
    bool abandoningRun_ = false;
    static inline engine::Ref<GameScene> _instance;
};
