/*
 * Runs the board editor: the mouse places and removes pegs, and the buttons pick the peg kind,
 * grid, group, ball and board number. Update moves a sample peg to the cursor, and CreatePeg
 * stamps a real peg where the sample stands. objMap is the board being edited and listPeg its
 * pegs, so the two must change together; isDirty_ marks edits that a load or a clear would lose.
 * isDraw separates editing from test play, which runs on a copy of the board so that the edited
 * one stays as it was drawn.
 */
#include "tools/CreateMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <SDL.h>

#include "battle/board/Ball.h"
#include "battle/board/BattlePhysics.h"
#include "battle/board/BoardFile.h"
#include "battle/board/Peg_Map.h"
#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "core/MainCameraScaler.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tools/CreatePlayMode.h"
#include "tools/CreateSamplePeg.h"
#include "tools/ToolsTypes.h"

namespace {

// Outline colours of the sample peg. Blocked is shown exactly when IsColl() is true, the same test
// that makes CreatePeg refuse.
constexpr engine::Color kLineFree{0, 1, 0, 1};
constexpr engine::Color kLineBlocked{1, 0, 0, 1};

// Shortest invariant form: 1 -> "1", 1.05 -> "1.05".
std::string Number(float v) {
    // The shortest form of any float fits well within 32 characters, so the error code needs no
    // check.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The whole trimmed text must be a number: " 12 " gives 12, while "12a", an empty text and a value
// too large for int give nullopt.
std::optional<int> ParseInt(const std::string& text) {
    const std::string s = Trim(text);
    int v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Unusable text counts as 0, so an empty rotation field makes the arrow keys turn the sample by
// nothing. from_chars also accepts "inf" and "nan", hence the isfinite test.
float ParseFloat(const std::string& text) {
    const std::string s = Trim(text);
    float v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return 0;
    return v;
}

std::string DeviceLanguage() {
    std::string code = "en";
    // The list ends with an entry whose language is null, so an empty list keeps "en". The code is
    // copied into the string before the list is freed.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

void SetField(const engine::Ref<engine::InputField>& f, const std::string& text) {
    if (f) f->SetText(text);
}

}  // namespace

// The strings are the names under which the methods are registered. They are independent of the
// C++ names, so renaming a method here does not rename its key.
void RegisterCreateMap() {
    engine::TypeRegistry::Register<CreateMap>("CreateMap")
        .Method("OnClick_SelectBall", &CreateMap::OnClick_SelectBall)
        .Method("OnClick_SelectPeg", &CreateMap::OnClick_SelectPeg)
        .Method("OnClick_Free", &CreateMap::OnClick_Free)
        .Method("OnClick_GridValue", &CreateMap::OnClick_GridValue)
        .Method("OnClick_RL", &CreateMap::OnClick_RL)
        .Method("EndChangeMap", &CreateMap::EndChangeMap)
        .Method("OnClick_Group", &CreateMap::OnClick_Group)
        .Method("OnClick_RotInit", &CreateMap::OnClick_RotInit)
        .Method("OnClick_CreateInitMap", &CreateMap::OnClick_CreateInitMap)
        .Method("OnClick_RemoveAllMap", &CreateMap::OnClick_RemoveAllMap)
        .Method("OnClick_Load", &CreateMap::OnClick_Load)
        .Method("OnClick_Save", &CreateMap::OnClick_Save)
        .Method("OnClick_Play", &CreateMap::OnClick_Play)
        .Method("OnClick_Stop", &CreateMap::OnClick_Stop)
        .Method("EndFieldCB", &CreateMap::EndFieldCB);
}

// Covers the references to other objects and the template names. The editing state, such as stage,
// gridValue, pegGroup and isDirty_, is not archived here.
void CreateMap::Serialize(engine::Archive& ar) {
    engine::Field(ar, "mainCamera", mainCamera);
    engine::Field(ar, "pfMapInit", pfMapInit);
    engine::Field(ar, "pfPeg", pfPeg);
    engine::Field(ar, "pegField", pegField);
    engine::Field(ar, "gameUI", gameUI);
    engine::Field(ar, "lbFree", lbFree);
    engine::Field(ar, "lbGridValue", lbGridValue);
    engine::Field(ar, "lbPegCount", lbPegCount);
    engine::Field(ar, "lbPegGroup", lbPegGroup);
    engine::Field(ar, "spSelectPeg", spSelectPeg);
    engine::Field(ar, "spSelectBall", spSelectBall);
    engine::Field(ar, "samplePeg", samplePeg);
    engine::Field(ar, "spSamplePegLine", spSamplePegLine);
    engine::Field(ar, "createPlayMode", createPlayMode);
    engine::Field(ar, "lbSelectBall", lbSelectBall);
    engine::Field(ar, "inputField_Map", inputField_Map);
    engine::Field(ar, "inputField_Bounce", inputField_Bounce);
    engine::Field(ar, "inputField_Friction", inputField_Friction);
    engine::Field(ar, "inputField_Mass", inputField_Mass);
    engine::Field(ar, "inputField_Gravity", inputField_Gravity);
    engine::Field(ar, "inputField_Force", inputField_Force);
    engine::Field(ar, "inputField_Rot", inputField_Rot);
}

void CreateMap::Awake() {
    if (mainCamera)
        if (auto* scaler = mainCamera->gameObject()->GetComponent<MainCameraScaler>())
            scaler->InitCameraScale();
    // The editor loads the design data itself, without remote overrides: it needs the ball table.
    TableManager& tm = TableManager::Instance();
    // The text source, preferences, language and after-load hook are all set before
    // StartLoadTableData, which starts the load. A failed load is only logged, and the editor
    // still opens.
    tm.SetTextSource([](std::string_view path) { return engine::Resources::LoadText(path); });
    tm.SetPreferenceStore(&engine::Prefs::Store());
    tm.SetDeviceLanguage(DeviceLanguage());
    tm.SetAfterLoad([] { GameResources::LoadAtlasAll(); });
    if (!tm.StartLoadTableData()) engine::LogError("CreateMap: " + tm.GetLoadError());
    BattlePhysics::Apply();
    // Fills the ball's picture and input fields, so it has to follow the table load. "L" cannot
    // take the index below 1.
    OnClick_SelectBall("L");
    SetField(inputField_Map, std::to_string(stage));
    if (lbFree) lbFree->SetText(isFree ? "FREE" : "GRID");
    if (lbGridValue) lbGridValue->SetText("x" + Number(gridValue));
    if (lbPegGroup) lbPegGroup->SetText("없음");
}

// Null when there is no board or its root has no Peg_Map, so callers check it before use.
Peg_Map* CreateMap::GetMap() const {
    return objMap ? objMap->GetComponent<Peg_Map>() : nullptr;
}

engine::GameObject* CreateMap::Backdrop() const {
    return pegField ? pegField->FindChild("BG") : nullptr;
}

// Uses the main camera when none is assigned, and the origin when there is no camera at all. z is
// forced to 0, the plane on which pegs are placed.
engine::Vec3 CreateMap::MouseWorldPoint() const {
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!cam) return {};
    const engine::Vec2 s = engine::Input::mousePosition();
    engine::Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    return {w.x, w.y, 0};
}

engine::Vec3 CreateMap::CursorPoint(engine::Vec3 m) const {
    if (isFree) return m;
    // Halves go to the even neighbour (the default rounding mode).
    const float cell = kGridCell / gridValue;
    // With a cell of 0.5, x = 1.25 is 2.5 cells and snaps to 2, giving 1.0, while x = 1.75 is 3.5
    // cells and snaps to 4, giving 2.0. A larger gridValue makes the cells smaller.
    return {cell * std::nearbyint(m.x / cell), cell * std::nearbyint(m.y / cell), 0};
}

// Returns the first peg found under the point. The loop goes on after finding it, because the
// backdrop may come later in the list and onBackdrop has to be right either way.
engine::GameObject* CreateMap::PegAt(engine::Vec3 m, bool* onBackdrop) const {
    engine::GameObject* peg = nullptr;
    bool bg = false;
    for (engine::Collider2D* c : engine::Physics::OverlapPointAll({m.x, m.y})) {
        engine::GameObject* o = c->gameObject();
        if (o->CompareTag(BattlePhysics::kTagPeg) && !peg) peg = o;
        if (o->CompareTag(BattlePhysics::kTagEditorBG)) bg = true;
    }
    if (onBackdrop) *onBackdrop = bg;
    return peg;
}

void CreateMap::Update() {
    const engine::Vec3 m = MouseWorldPoint();
    if (lbPegCount) lbPegCount->SetText("PEG : " + std::to_string(listPeg.size()));
    if (samplePeg) {
        auto& tr = samplePeg->transform();
        if (engine::Input::GetKeyDown(engine::Key::Left))
            tr.SetRotation(tr.rotation() - ParseFloat(inputField_Rot ? inputField_Rot->text() : ""));
        if (engine::Input::GetKeyDown(engine::Key::Right))
            tr.SetRotation(tr.rotation() + ParseFloat(inputField_Rot ? inputField_Rot->text() : ""));
    }
    if (!isDraw) return;
    if (samplePeg) {
        // The order matters: the sample moves first, then recounts, and only then is IsColl read,
        // both for the colour here and by CreatePeg further down in the same frame.
        samplePeg->transform().SetPosition(CursorPoint(m));
        samplePeg->Recount();
        if (spSamplePegLine) spSamplePegLine->SetColor(samplePeg->IsColl() ? kLineBlocked : kLineFree);
    }
    // The editor's buttons take their own clicks: a click on one never reaches the board under it.
    const bool overUI = engine::EventSystem::Instance().IsPointerOverUI(engine::Input::mousePosition());
    if (overUI) return;
    if (engine::Input::pointerDown()) {
        bool bg = false;
        // A peg is placed only on a click that hits the backdrop and no existing peg. Placing
        // takes one press per peg, whereas removal below goes on for as long as the button is
        // held.
        if (!PegAt(m, &bg) && bg) CreatePeg();
    }
    if (engine::Input::secondaryHeld()) {
        if (engine::GameObject* o = PegAt(m, nullptr))
            if (Peg* peg = o->GetComponent<Peg>()) RemovePeg(peg);
    }
}

// Takes the highest number in use plus one, so gaps are not refilled: with Peg_2 and Peg_5 on the
// board the next is Peg_6. Names without a whole number after "Peg_" are ignored.
std::string CreateMap::NextPegName() const {
    int top = 0;
    for (const auto& p : listPeg) {
        if (!p) continue;
        const std::string& n = p->gameObject()->name();
        if (n.rfind("Peg_", 0) == 0)
            if (auto v = ParseInt(n.substr(4))) top = std::max(top, *v);
    }
    return "Peg_" + std::to_string(top + 1);
}

void CreateMap::CreatePeg() {
    // After a failed load there is no board, so the first click makes an empty one.
    if (!objMap) OnClick_CreateInitMap();
    Peg_Map* map = GetMap();
    if (!map || !map->parent_Peg || !samplePeg) return;
    if (samplePeg->IsColl()) return;
    engine::GameObject* go = engine::Templates::Instantiate(pfPeg, map->parent_Peg.Get());
    Peg* peg = go ? go->GetComponent<Peg>() : nullptr;
    // A template without a Peg would leave an object that listPeg cannot track, so the instance is
    // destroyed again.
    if (!peg) {
        engine::LogError("CreateMap: the peg template '" + pfPeg + "' has no Peg");
        if (go) engine::GameObject::Destroy(go);
        return;
    }
    go->SetName(NextPegName());
    peg->SetInfo(selectPegIdx, isRect);
    peg->SetOff(false, false);
    // Position and rotation are set before any grouping, because a new group takes its own
    // position from this peg.
    go->transform().SetPosition(samplePeg->transform().position());
    go->transform().SetRotation(samplePeg->transform().rotation());
    if (pegGroup > 0) {
        const std::string name = "Group_" + std::to_string(pegGroup);
        engine::GameObject* group = map->parent_Peg->FindChild(name);
        // A group is created when its first peg is placed, at that peg's position; later pegs with
        // the same number find it by name and join it.
        if (!group) {
            group = engine::GameObject::Create(name, map->parent_Peg.Get());
            group->transform().SetPosition(go->transform().position());
        }
        go->SetParent(group, true);
    }
    listPeg.emplace_back(peg);
    isDirty_ = true;
}

void CreateMap::RemovePeg(Peg* peg) {
    if (!peg) return;
    engine::GameObject* go = peg->gameObject();
    engine::GameObject* parent = go->parent();
    Peg_Map* map = GetMap();
    int group = 0;
    // A peg directly under parent_Peg has no group and keeps 0. Otherwise the number comes from
    // the parent's name: "Group_3" gives 3, and a name that does not parse gives 0, so that parent
    // is never deleted below.
    if (parent && (!map || parent != map->parent_Peg.Get())) {
        std::string n = parent->name();
        if (n.rfind("Group_", 0) == 0) n = n.substr(6);
        group = ParseInt(n).value_or(0);
    }
    // Also drops references whose peg is already gone, which keeps the displayed count right.
    listPeg.erase(std::remove_if(listPeg.begin(), listPeg.end(),
                                 [&](const engine::Ref<Peg>& r) { return !r || r.Get() == peg; }),
                  listPeg.end());
    // Moving the peg out of its group first makes childCount below exclude it at once, so a group
    // that has just lost its last peg is removed too.
    go->SetParent(gameObject(), true);
    engine::GameObject::Destroy(go);
    if (group > 0 && parent && parent->childCount() == 0) engine::GameObject::Destroy(parent);
    isDirty_ = true;
}

// Reads isRect to choose the collider, so callers update isRect before calling. Exactly one of the
// two shapes is then enabled, provided the sample carries both.
void CreateMap::SetSamplePegSprite(const char* sprite) {
    const engine::Sprite* s = engine::SpriteLibrary::Get(sprite);
    if (spSelectPeg) spSelectPeg->SetSprite(s);
    if (samplePeg) {
        if (auto* sr = samplePeg->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(s);
        // The cursor's shape follows the kind: a box for square pegs, a circle otherwise.
        if (auto* circle = samplePeg->gameObject()->GetComponent<engine::CircleCollider2D>())
            circle->SetEnabled(!isRect);
        if (auto* box = samplePeg->gameObject()->GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(isRect);
    }
    if (spSamplePegLine) spSamplePegLine->SetSprite(s);
}

void CreateMap::OnClick_SelectBall(const std::string& key) {
    if (key == "L") selectBallIdx = std::max(1, selectBallIdx - 1);
    if (key == "R") selectBallIdx = selectBallIdx + 1;
    // Stepping past the last ball finds no entry and wraps round to ball 1. If ball 1 is missing
    // as well, as when the table did not load, only the label changes.
    const TableInfo::BallInfo* info = TableManager::Data_Ball.GetInfo(selectBallIdx);
    if (!info) {
        selectBallIdx = 1;
        info = TableManager::Data_Ball.GetInfo(selectBallIdx);
    }
    if (lbSelectBall) lbSelectBall->SetText("공 선택 : " + std::to_string(selectBallIdx));
    if (!info) return;
    if (spSelectBall) spSelectBall->SetSprite(engine::SpriteLibrary::Get(info->GetImg()));
    SetField(inputField_Mass, Number(info->GetMass()));
    SetField(inputField_Gravity, Number(info->GetGravity()));
    SetField(inputField_Friction, Number(info->GetFriction()));
    SetField(inputField_Force, Number(info->GetForce()));
    SetField(inputField_Bounce, Number(info->GetBounce()));
    // Test play gets the chosen ball and its force here, so a selection made beforehand is already
    // in place when play starts.
    if (createPlayMode) {
        if (createPlayMode->ball) createPlayMode->ball->SetBall(selectBallIdx, 1);
        createPlayMode->addForce = info->GetForce();
    }
}

// Steps through round normal, square normal and bomb, then back to round. Only the first step sets
// isRect, so a bomb is never square.
void CreateMap::OnClick_SelectPeg() {
    const char* sprite = "Pin_Normal";
    if (selectPegIdx == E_PEG::NORMAL && !isRect) {
        isRect = true;
        sprite = "Pin_Square";
    } else if (selectPegIdx == E_PEG::NORMAL) {
        selectPegIdx = E_PEG::BOMB;
        isRect = false;
        sprite = "Bomb";
    } else {
        selectPegIdx = E_PEG::NORMAL;
        isRect = false;
    }
    // Leaving the square shape drops its rotation; otherwise the next round peg or bomb would be
    // stamped with the old angle.
    if (!isRect && samplePeg) samplePeg->transform().SetRotation(0);
    SetSamplePegSprite(sprite);
}

void CreateMap::OnClick_Free() {
    isFree = !isFree;
    if (lbFree) lbFree->SetText(isFree ? "FREE" : "GRID");
}

void CreateMap::OnClick_GridValue(const std::string& key) {
    if (key == "UP") gridValue += kGridStep;
    if (key == "DOWN") gridValue -= kGridStep;
    gridValue = std::clamp(gridValue, kGridMin, kGridMax);
    // Rounding to two decimals stops float error from piling up over repeated steps: 1.0500001
    // becomes 1.05, which is also what the label then shows.
    gridValue = std::round(gridValue * 100.0f) / 100.0f;
    if (lbGridValue) lbGridValue->SetText("x" + Number(gridValue));
}

void CreateMap::OnClick_RotInit() {
    if (samplePeg) samplePeg->transform().SetRotation(0);
}

// Group 0 means no group: CreatePeg then leaves the peg directly under parent_Peg. The choice
// affects pegs placed from now on, not those already on the board.
void CreateMap::OnClick_Group(const std::string& key) {
    if (key == "L") pegGroup = std::max(0, pegGroup - 1);
    if (key == "R") pegGroup = pegGroup + 1;
    if (lbPegGroup)
        lbPegGroup->SetText(pegGroup == 0 ? std::string("없음") : "그룹" + std::to_string(pegGroup));
}

// Changes only the number. The board on screen stays until OnClick_Load, and OnClick_Save writes
// it under whatever number is current.
void CreateMap::OnClick_RL(const std::string& key) {
    if (key == "L") stage = std::max(1, stage - 1);
    if (key == "R") stage = stage + 1;
    SetField(inputField_Map, std::to_string(stage));
}

void CreateMap::EndChangeMap() {
    // Text that is not a number keeps the board number it had; no board is numbered below 1.
    if (auto v = ParseInt(inputField_Map ? inputField_Map->text() : "")) stage = std::max(1, *v);
    SetField(inputField_Map, std::to_string(stage));
}

// Shared by new and loaded boards; board must not be null. It becomes objMap, the board that all
// later edits, saves and test plays work on.
engine::GameObject* CreateMap::PlaceBoard(engine::GameObject* board) {
    board->SetName("Map_" + std::to_string(stage));
    board->SetSiblingIndex(1);
    board->transform().SetLocalPosition({0, 0, 0});
    objMap = board;
    return board;
}

void CreateMap::OnClick_CreateInitMap() {
    // Does nothing when a board exists, so RemoveAll has to clear objMap before calling this.
    if (objMap || !pegField) return;
    engine::GameObject* board = engine::Templates::Instantiate(pfMapInit, pegField.Get());
    if (!board) return;
    PlaceBoard(board);
    isDirty_ = false;
}

// Runs discard at once when nothing is unsaved or no popup manager exists. Otherwise the callback
// is handed to the notice and may run later, which is why RemoveAll checks objMap again.
void CreateMap::AskBeforeDiscard(std::function<void()> discard) {
    if (!isDirty_) {
        discard();
        return;
    }
    PopupManager* pm = PopupManager::Instance();
    if (!pm) {
        discard();
        return;
    }
    pm->ShowPopup_Notice("", LocalizationManager::Instance().GetLocal(kDiscardTextKey), std::move(discard));
}

void CreateMap::OnClick_RemoveAllMap() {
    if (!objMap || !isDraw) return;
    AskBeforeDiscard([this] { RemoveAll(); });
}

void CreateMap::RemoveAll() {
    if (!objMap) return;
    engine::GameObject::Destroy(objMap.Get());
    objMap = nullptr;
    // These pegs belonged to the destroyed board, so the list is emptied before the new board is
    // made.
    listPeg.clear();
    OnClick_CreateInitMap();
}

void CreateMap::OnClick_Load() {
    if (!isDraw) return;
    AskBeforeDiscard([this] { LoadBoard(); });
}

void CreateMap::LoadBoard() {
    if (objMap) engine::GameObject::Destroy(objMap.Get());
    objMap = nullptr;
    // The old board is given up before the new one is looked up. If that fails, the editor is left
    // with no board, an empty list and nothing unsaved.
    listPeg.clear();
    isDirty_ = false;
    auto tpl = GameResources::GetMapObject(stage);
    std::string error;
    engine::GameObject* board =
        tpl && pegField ? engine::Templates::Instantiate(*tpl, pegField.Get(), &error) : nullptr;
    if (!board) {
        engine::LogError("저장된 맵 데이터가 존재하지 않습니다!");
        return;
    }
    PlaceBoard(board);
    if (Peg_Map* map = GetMap(); map && map->parent_Peg) {
        // Rebuilds listPeg from the board, including pegs inside groups, since the count and
        // NextPegName rely on it. SetInfo is given each peg's own type and shape again.
        for (Peg* p : map->parent_Peg->GetComponentsInChildren<Peg>(true)) {
            listPeg.emplace_back(p);
            p->SetInfo(p->GetPegType(), p->IsRect());
        }
    }
    engine::LogInfo("Map_" + std::to_string(stage) + " 불러오기 성공!");
}

void CreateMap::OnClick_Save() {
    Peg_Map* map = GetMap();
    if (!map) {
        engine::LogError("!!맵 데이터가 존재하지 않습니다!!");
        return;
    }
    const auto& folder = GameResources::BoardFolder();
    std::string error;
    if (folder.empty()) {
        error = "no board folder is set";
    } else if (BoardFile::Save(*map, stage, folder, error)) {
        isDirty_ = false;
        engine::LogInfo("Map_" + std::to_string(stage) + " 저장 성공! " +
                        GameResources::MapFile(folder, stage).string());
        return;
    }
    engine::LogError("Map_" + std::to_string(stage) + " 저장 실패: " + error);
}

void CreateMap::OnClick_Play() {
    if (!objMap || !isDraw || !createPlayMode || !pegField) return;
    // The backdrop's collider serves PegAt as the mark of the drawing area and is not wanted
    // during play; OnClick_Stop enables it again.
    if (engine::GameObject* bg = Backdrop())
        if (auto* c = bg->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    if (samplePeg) samplePeg->gameObject()->SetActive(false);
    isDraw = false;
    // The edited board is switched off before it is copied, and the copy is switched on only once
    // it stands in the board's place, so the two are not active together.
    objMap->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(objMap.Get(), pegField.Get());
    if (!copy) return;
    copy->SetSiblingIndex(1);
    copy->transform().SetLocalPosition(objMap->transform().localPosition());
    copy->SetActive(true);
    objPlay = copy;
    createPlayMode->SetPlayMode(true, copy->GetComponent<Peg_Map>());
}

void CreateMap::OnClick_Stop() {
    // Acts only while playing, the counterpart of the isDraw test in OnClick_Play.
    if (!objMap || isDraw) return;
    if (engine::GameObject* bg = Backdrop())
        if (auto* c = bg->GetComponent<engine::Collider2D>()) c->SetEnabled(true);
    if (samplePeg) samplePeg->gameObject()->SetActive(true);
    isDraw = true;
    // Play mode is ended before the copy it was given is destroyed. Whatever the test did to the
    // pegs goes with the copy, and the untouched board is shown again.
    if (createPlayMode) createPlayMode->SetPlayMode(false, nullptr);
    if (objPlay) engine::GameObject::Destroy(objPlay.Get());
    objPlay = nullptr;
    objMap->SetActive(true);
}
