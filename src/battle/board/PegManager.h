#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AimGuide;
class BattleEvents;
class Ball;
class Ball_Guide;
class Peg;
class Peg_Map;
class GameField;
class IdxLevelData;
class Player;
namespace engine {
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// The shot controller of the peg board. Owns the board object, the main ball and its copies, the run's ball
// queue, the aim line with its simulated guide trajectory, and the counters of the current shot (hits,
// critical, exploded bombs) from which the shot's damage is computed. Tells the battle field when every
// ball of a shot has left the board.
class PegManager : public engine::Component {
  public:
    enum class E_PEGFIELD_STATE : int { WAIT = 0, READY = 1, SHOOT = 2, END = 3 };
    using BallData = std::shared_ptr<IdxLevelData>;

    static constexpr int kGuideSteps = 20;
    static constexpr float kSteerDegreesPerUnit = 30.0f;
    static constexpr float kAimStubLength = 1.5f;
    static constexpr float kReloadDelay = 1.3f;
    // Copies alive at once in one shot; the copy ball doubles per level and must not flood the world.
    static constexpr int kMaxCloneBalls = 32;
    // No shot lasts longer than this (scaled seconds): what is left on the board is then cleared.
    static constexpr float kMaxShotSeconds = 40.0f;

    // Wired in the battle template.
    engine::Ref<engine::GameObject> pegField;
    engine::Ref<engine::GameObject> trBlock_Bottom;
    engine::Ref<engine::GameObject> parentMap;
    engine::Ref<engine::GameObject> parentCloneBall;
    engine::Ref<Ball> ball;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Rigidbody2D> ballLine;
    engine::Ref<engine::GameObject> trCollGuide;
    engine::Ref<engine::TrailRenderer> trail;
    std::vector<engine::Ref<engine::SpriteRenderer>> list_RoadIcon;
    std::vector<engine::Ref<engine::SpriteRenderer>> list_RoadBG;
    std::vector<engine::Ref<engine::SpriteRenderer>> list_RoadFire;

    // --- game flow and turn loop
    void InitAbility();
    void InitPeg();
    // Builds the board of `mapIdx` and readies the first ball; false (logged) when the board or the run's
    // balls are missing.
    bool InitMap(int mapIdx);
    void SetReadyBall(int ballIdx, int level);
    void NextBall();
    void RemoveBall(int order);
    void TrashChangeBall();
    void WaitRoadBall(bool isWait) { isInit = !isWait; }
    void HidePeg();
    // Per-hit (or critical) value of the ball at its level times the hits, plus the run's attack with
    // `equip`.
    int GetPegDmg(bool equip) const;

    // --- called by the balls
    void AddPegCollCount();
    void InitPegCollCount();
    void SetPegCri(bool cri);
    void SetRefreshPeg(Peg* peg);
    bool AddAbility_BoundingCount(int abilityIdx, int addCount);
    int GetAbility_BoundingCount(int abilityIdx) const;
    // A copy of `source` (the main ball when null) at its place, kinematic, carrying `copyCount` copies of
    // its own; null when the live copies are at their cap.
    Ball* CreateCopyBall(int copyCount, Ball* source = nullptr);
    void CheckEndBall();

    // --- touches on the board
    void OnTriggerDown();
    void OnTriggerMove();
    void OnTriggerUp();
    // Screen position of the first touch (z 0), or zero when no finger is down.
    engine::Vec3 GetMouseTouchPos() const;

    // --- accessors
    std::vector<BallData>& GetListBallData() { return listBallData; }
    Peg_Map* GetMap() const;
    int ReloadCount() const { return reloadCount; }
    void SetReloadCount(int v) { reloadCount = v; }
    int RefreshCount() const { return refreshCount; }
    void SetRefreshCount(int v) { refreshCount = v; }
    void SetPegDurable(int v) { pegDurable = v; }
    int GetPegDurable() const { return pegDurable; }
    void InitBombCount() { bombCount = 0; }
    int GetBombCount() const { return bombCount; }
    void AddBombCount() { ++bombCount; }
    void InitTrashCount() { trashCount = 0; }
    void AddTrashCount() { ++trashCount; }
    int GetTrashCount() const { return trashCount; }
    void SetTrashMaxCount(int v) { trashMaxCount = v; }
    int GetTrashMaxCount() const { return trashMaxCount; }
    bool IsTrash() const { return trashCount < trashMaxCount; }
    int GetPegCollCount() const { return pegCollCount; }
    bool IsPegCri() const { return isPegCri; }
    E_PEGFIELD_STATE GetPegState() const { return pegFieldState; }
    void SetPegState(E_PEGFIELD_STATE s) { pegFieldState = s; }
    bool IsInit() const { return isInit; }
    bool IsBallReady() const { return isBallReady; }
    bool IsBallGuide() const { return isBallGuide; }
    // Points of the last guide trajectory (the aim line holds them in its own frame).
    int GetGuidePointCount() const;
    const std::vector<engine::Ref<Ball>>& GetListCloneBall() const { return listCloneBall; }

    void Serialize(engine::Archive& ar) override;
    void Awake() override;

    // The battle field this board serves (set by the field); its turn loop hears of every shot's end.
    void SetField(GameField* field);
    GameField* Field() const;
    Player* FieldPlayer() const;
    // The battle's notifications, through the field; none without one.
    BattleEvents& Events() const;
    void Update() override;

  private:
    void ReloadBall(bool shuffle);
    // Opens the pin explanation; false when it did not show.
    static bool ShowPopup_Tuto_Pininfo();
    void SetBallTouchAngle();
    // The aim guide over the wired aim line, guide body and marker.
    AimGuide Guide() const;
    void ResetGuideBody();
    void DrawGuide();
    void ShootBall();
    void EndBall();
    void ClearBoardBalls();
    engine::Vec3 TouchWorldPoint() const;
    engine::Vec3 LaunchPoint() const;

    engine::Ref<GameField> field_;
    std::vector<engine::Ref<Ball>> listCloneBall;
    std::vector<BallData> listBallData;
    E_PEGFIELD_STATE pegFieldState = E_PEGFIELD_STATE::READY;
    engine::Ref<engine::GameObject> mapObject;
    engine::Ref<Peg_Map> pegMap;
    bool isInit = false;
    bool isBallReady = false;
    float ballLineForce = 50;
    int pegCollCount = 0;
    bool isPegCri = false;
    int bombCount = 0;
    int pegDurable = 0;
    int trashCount = 0;
    int trashMaxCount = 1;
    int reloadCount = 0;
    int refreshCount = 0;
    std::map<int, int> ability_BoundingCount;
    engine::Vec3 beMousePos{};
    bool isBallGuide = true;
    float shotSeconds = 0;
};
