#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/board/Peg.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CreatePlayMode;
class CreateSamplePeg;
class Peg_Map;
namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class InputField;
class SpriteRenderer;
class Text;
}  // namespace engine

// The board editor: places pegs with the mouse on a grid or freely, in groups and turned, removes them with
// the right button, loads a board by number, saves it in the format the game loads (into
// GameResources::BoardFolder()), and hands a copy to test play. Edits that are not saved are asked about
// (a notice) before Load or Remove all throws them away. Clicks on the editor's own buttons never place.
class CreateMap : public engine::Component {
  public:
    static constexpr float kGridCell = 0.251f;
    static constexpr float kGridStep = 0.05f;
    static constexpr float kGridMin = 0.05f, kGridMax = 2.0f;
    static constexpr float kRayLength = 15.0f;
    static inline const std::string kDiscardTextKey = "str_editor_discard";

    engine::Ref<engine::Camera> mainCamera;
    std::string pfMapInit;
    std::string pfPeg;
    engine::Ref<engine::GameObject> pegField;
    engine::Ref<engine::Canvas> gameUI;
    engine::Ref<engine::Text> lbFree;
    engine::Ref<engine::Text> lbGridValue;
    engine::Ref<engine::Text> lbPegCount;
    engine::Ref<engine::Text> lbPegGroup;
    engine::Ref<engine::Image> spSelectPeg;
    engine::Ref<engine::Image> spSelectBall;
    engine::Ref<CreateSamplePeg> samplePeg;
    engine::Ref<engine::SpriteRenderer> spSamplePegLine;
    engine::Ref<CreatePlayMode> createPlayMode;
    engine::Ref<engine::Text> lbSelectBall;
    engine::Ref<engine::InputField> inputField_Map;
    engine::Ref<engine::InputField> inputField_Bounce;
    engine::Ref<engine::InputField> inputField_Friction;
    engine::Ref<engine::InputField> inputField_Mass;
    engine::Ref<engine::InputField> inputField_Gravity;
    engine::Ref<engine::InputField> inputField_Force;
    engine::Ref<engine::InputField> inputField_Rot;
    int stage = 1;
    int pegGroup = 0;
    float rotValue = 1;
    engine::Ref<engine::GameObject> objMap;
    E_PEG selectPegIdx = E_PEG::NORMAL;
    bool isRect = false;
    int selectBallIdx = 1;
    bool isFree = true;
    float gridValue = 1;
    std::vector<engine::Ref<Peg>> listPeg;
    float createDelay = 0;
    bool isDraw = true;
    engine::Ref<engine::GameObject> objPlay;

    void OnClick_SelectBall(const std::string& key);
    void OnClick_SelectPeg();
    void OnClick_Free();
    void OnClick_GridValue(const std::string& key);
    void OnClick_RL(const std::string& key);
    void EndChangeMap();
    void OnClick_Group(const std::string& key);
    void OnClick_RotInit();
    void OnClick_CreateInitMap();
    void OnClick_RemoveAllMap();
    void OnClick_Load();
    void OnClick_Save();
    void OnClick_Play();
    void OnClick_Stop();
    void EndFieldCB() {}

    // Places a peg at the cursor (a board is made first when there is none); nothing when the cursor lies
    // on a peg.
    void CreatePeg();
    void RemovePeg(Peg* peg);
    // Edits since the board was made, loaded or saved.
    bool IsDirty() const { return isDirty_; }
    Peg_Map* GetMap() const;

    void Serialize(engine::Archive& ar) override;
    void Awake() override;
    void Update() override;

  private:
    // Runs `discard` at once when nothing is unsaved, else after the maker says yes to the notice.
    void AskBeforeDiscard(std::function<void()> discard);
    void LoadBoard();
    void RemoveAll();
    engine::GameObject* PlaceBoard(engine::GameObject* board);
    engine::Vec3 MouseWorldPoint() const;
    engine::Vec3 CursorPoint(engine::Vec3 m) const;
    // The pegs and the backdrop at a point: what the editor's ray along its forward axis meets.
    engine::GameObject* PegAt(engine::Vec3 m, bool* onBackdrop) const;
    void SetSamplePegSprite(const char* sprite);
    void RedrawMap();
    std::string NextPegName() const;
    engine::GameObject* Backdrop() const;

    bool isDirty_ = false;
};
