/*
 * Runs the game's scene from start-up to the switches between lobby and battle. Start wires the
 * parts and launches StartUp, a routine that waits for the backend, loads the tables and, once the
 * terms are accepted, calls InitGame, which opens the lobby, a stored run or the very first
 * battle. From then on isLoadComplete lets Update tick the scheduler and read keys. StartGame
 * builds a run, NextStage carries it on, and SetLobby or AbandonRun leaves it. The run record in
 * UserStageData is shared by these steps and decides whether a battle starts fresh or resumes.
 */
#include "battle/GameScene.h"

#include <SDL.h>

#include <algorithm>

#include "battle/BattleTypes.h"
#include "battle/GameScenePopups.h"
#include "battle/LobbyScreen.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "battle/hud/IngameUI.h"
#include "battle/board/PegManager.h"
#include "battle/units/Player.h"
#include "core/GameResources.h"
#include "core/MainCameraScaler.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Notice.h"
#include "core/SoundManager.h"
#include "core/TopBarTarget.h"
#include "core/TweenIds.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "battle/popups/Popup_Pause.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Attribution.h"
#include "services/Orvel_Backend.h"
#include "services/Orvel_SignIn.h"

namespace {

// A run's gold or experience flies at most this many icons onto the top bar.
constexpr int kMaxFlyingIcons = 5;

// The device's preferred language as an ISO code ("en-US"), for the first start's language choice.
std::string DeviceLanguage() {
    // Only the first preferred locale counts. Language and country are joined with a hyphen, so
    // "pt" and "BR" give "pt-BR" and a missing country leaves "pt"; without a list or a language
    // the result stays "en".
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
            if (locales[0].country) code += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return code;
}

// Why the popup `name` could not be opened, naming its file (the template cache logged the details).
std::string TemplateFailure(const std::string& name) {
    // Loads the template again to learn the reason. A failed load supplies `error`; if the load
    // succeeds, the file was readable but gave no popup, so the message is composed here.
    const std::string path = "Prefabs/Popup/" + name;
    std::string error;
    if (engine::Templates::Load(path, &error)) error = path + ": the popup cannot be built from it";
    return error;
}

}  // namespace

void RegisterGameScene() {
    engine::TypeRegistry::Register<GameScene>("GameScene");
}

// The search by object name runs only while the cached reference is empty. A miss stores null, so
// the next call searches again.
GameScene* GameScene::Instance() {
    if (GameScene* g = _instance.Get()) return g;
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    GameScene* g = cam ? cam->GetComponent<GameScene>() : nullptr;
    _instance = g;
    return g;
}

void GameScene::Serialize(engine::Archive& ar) {
    engine::Field(ar, "mainCamera", mainCamera);
    engine::Field(ar, "canvas", canvas);
    engine::Field(ar, "canvas_battle", canvas_battle);
    engine::Field(ar, "ingameUI", ingameUI);
    engine::Field(ar, "gameField", gameField);
    engine::Field(ar, "pegManager", pegManager);
    engine::Field(ar, "lobby", lobby);
}

// The splash goes up first to cover the loading. Event sinks and popup hooks are set before the
// routine starts, so they are in place by the time InitGame runs.
void GameScene::Start() {
    _instance = this;
    PopupManager::Instance()->ShowPopup_Splash(true);
    // Numbers and dates are formatted by our own invariant routines; the process locale is never consulted.
    SDL_DisableScreenSaver();
    BindBattle();
    ProfileServices::SetEvents(&events_);
    PopupManager::Instance()->SetBattleHooks(lobby.Get(),
                                             [] { PopupManager::Instance()->ShowPopup_Pause(); });
    Orvel_Ads::InitAds();
    Orvel_Backend::Init();
    StartRoutine(StartUp());
}

// LoadData must wait for the backend because it passes the remote values to the tables. A load
// error ends the routine with the message on screen and isLoadComplete still false. InitGame runs
// at once if TERM is non-zero, else from the terms popup's callback.
engine::Routine GameScene::StartUp() {
    co_await engine::WaitUntil{[] { return Orvel_Backend::IsInitFinish(); }};
    LoadData();
    if (!loadError_.empty()) co_return;
    if (engine::Prefs::GetInt("TERM", 0) != 0) {
        InitGame();
    } else {
        if (!GameScenePopups::Get().ShowPopup_Term([this] { InitGame(); }))
            ShowLoadError(TemplateFailure("Popup_Term"));
    }
    co_await engine::WaitFrame{};
}

// The sources, settings and after-load hook are handed over before StartLoadTableData so that they
// are in place during the load. The profile is bound only after the load succeeds.
void GameScene::LoadData() {
    TableManager& tm = TableManager::Instance();
    tm.SetTextSource([](std::string_view path) { return engine::Resources::LoadText(path); });
    tm.SetPreferenceStore(&engine::Prefs::Store());
    tm.SetDeviceLanguage(DeviceLanguage());
    tm.SetRemoteValues(Orvel_Backend::GetRemoteValues());
    tm.SetAfterLoad([] {
        GameResources::LoadAtlasAll();
        GameResources::LoadAudioData();
    });
    if (!tm.StartLoadTableData()) {
        ShowLoadError(tm.GetLoadError());
        return;
    }
    ProfileSetup::BindToGame(engine::Prefs::Store());
}

void GameScene::ShowLoadError(const std::string& message) {
    // An empty message is replaced because StartUp recognises a failure by loadError_ being
    // non-empty.
    loadError_ = message.empty() ? std::string("The game data could not be loaded.") : message;
    engine::LogError(loadError_);
    // The splash stays up; the message goes on top of it so the player is not left on a silent cover.
    engine::GameObject* popupCanvas = engine::GameObject::Find("Canvas_Popup");
    engine::GameObject* box = engine::GameObject::Create("LoadError", popupCanvas);
    box->transform().SetAnchors({0, 0}, {1, 1});
    box->transform().SetSizeDelta({-80, -200});
    auto* text = box->AddComponent<engine::Text>();
    text->color = engine::Color{1, 0.35f, 0.3f, 1};
    text->SetFontSize(34);
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->SetText(loadError_);
}

void GameScene::InitGame() {
    // The terms are accepted by now: only then may attribution and the sign-in start (not awaited).
    Orvel_Attribution::Init();
    Orvel_SignIn::Instance().InitSignIn();
    UserData& user = UserData::Instance();
    user.Load_AllData();
    user.CheckNextDay();
    if (auto* scaler = gameObject()->GetComponent<MainCameraScaler>()) scaler->InitCameraScale();
    // From here Update and OnApplicationPause no longer return early. The profile has to be loaded
    // first, since the scheduler changes and saves it.
    isLoadComplete = true;
    PopupManager* pm = PopupManager::Instance();
    LobbyScreen* lobbyScreen = GetLobbyScreen();
    // A first game goes straight to battle: the lobby is set up, StartGame hides it and opens
    // chapter 1, stage 101, and only then is the splash lifted.
    if (user.IsFirstGame()) {
        if (lobbyScreen) lobbyScreen->InitLobby();
        StartGame(1, 101, true);
        pm->ShowPopup_Splash(false);
        ShowIntroOnce();
        return;
    }
    ShowIntroOnce();
    SoundManager::Instance()->PlayBGM("bgm_lobby");
    ShowBattle(false);
    if (lobbyScreen) lobbyScreen->InitLobby();
    if (user.StageData().IsReloadStage()) {
        pm->ShowPopup_Notice(
            "", LocalizationManager::Instance().GetLocal("str_ingame_continue"), [this] { StartContinueGame(); },
            [] { UserData::Instance().StageData().RemoveStageData(); }, true);
        // Without the question the stored run is kept and resumed, never dropped unasked.
        if (!pm->FindPopup<Popup_Notice>()) StartContinueGame();
    }
    pm->ShowPopup_Splash(false);
}

void GameScene::ShowIntroOnce() {
    if (engine::Prefs::GetInt("IntroCartoon", 0) != 0) return;
    if (!GameScenePopups::Get().ShowPopup_IntroCartoon()) engine::LogInfo("GameScene: no intro comic to show");
}

LobbyScreen* GameScene::GetLobbyScreen() const {
    engine::GameObject* root = lobby.Get();
    return root ? root->GetComponent<LobbyScreen>() : nullptr;
}

void GameScene::ShowBattle(bool battle) {
    if (lobby) lobby->SetActive(!battle);
    if (ingameUI) ingameUI->gameObject()->SetActive(battle);
    if (gameField) gameField->gameObject()->SetActive(battle);
    if (canvas_battle) canvas_battle->gameObject()->SetActive(battle);
}

void GameScene::Update() {
    if (!isLoadComplete) return;
    timer += engine::Time::deltaTime();
    // Subtracting one second instead of zeroing keeps the remainder: 0.98 plus a 0.05 frame gives
    // 1.03, so the tick runs and 0.03 carries over. At most one tick runs per frame, so the
    // surplus of a 3.2 second frame is worked off over the following frames.
    if (timer >= 1.0f) {
        timer -= 1.0f;
        TimeScheduler();
    }
    if (engine::Input::GetKeyDown(engine::Key::Back)) {
        PopupManager::Instance()->OnClick_BackButton();
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::C)) GameScenePopups::Get().ShowPopup_Cheat();
}

void GameScene::TimeScheduler() {
    UserData& user = UserData::Instance();
    user.GamePlayNextDay();
    user.Save_GameTime();
    // The timer drops by one per tick. Going from 1 to 0 grants the configured energy, and the
    // timer is set again only if energy is still below its maximum; otherwise it rests at 0 and
    // this block is skipped until something sets it.
    if (user.GetEnergyTimer() > 0) {
        user.AddEnergyTimer(-1, true);
        if (user.GetEnergyTimer() <= 0) {
            user.AddGoods(E_GOODS::ENERGY, TableManager::GetDefineValueInt(Table_Define::energy_charge_value),
                          true);
            if (!user.IsEnergyMax())
                user.AddEnergyTimer(TableManager::GetDefineValueInt(Table_Define::energy_charge_time), true);
        }
        if (LobbyScreen* l = GetLobbyScreen()) l->RedrawEnergy();
    }
    if (lobby && lobby->activeInHierarchy()) {
        if (LobbyScreen* l = GetLobbyScreen()) l->RedrawShopAlarm();
        if (Orvel_Ads::Instance()) Orvel_Ads::Instance()->HideBanner(false);
    }
}

void GameScene::OnApplicationPause(bool paused) {
    if (!isLoadComplete) return;
    if (paused) {
        engine::TweenManager::PauseAll();
    } else {
        engine::TweenManager::PlayAll();
        // The date may have changed while the game was paused.
        UserData::Instance().CheckNextDay();
    }
}

void GameScene::OnDestroy() {
    // The first two links are cut only if they still point here, so a scene that has since taken
    // over keeps its own. The field must let go because battleEvents_ is a member and dies with
    // this object.
    if (_instance.Get() == this) _instance.Reset();
    if (&ProfileServices::Events() == &events_) ProfileServices::SetEvents(nullptr);
    if (gameField) gameField->SetEvents(nullptr);
}

// --- scene flow ------------------------------------------------------------------------------------------

void GameScene::BindBattle() {
    // The parts are wired in the scene; each hears of the others through the handles given here.
    battleEvents_.SetHud(ingameUI.Get());
    if (gameField) gameField->SetEvents(&battleEvents_);
    if (ingameUI) ingameUI->SetBattle(gameField.Get(), pegManager.Get());
}

// A stored run wins over the arguments: if the record holds chapter 3, stage 305, a call with 1
// and 101 still builds stage 305. A caller that wants a fresh run must have the record removed
// first. The player's attack is written in both cases, so a resumed run also gets the value
// computed now.
void GameScene::StartGame(int startChap, int startStage, bool firstGame) {
    engine::TweenManager::KillAllExcept(TweenIds::KeepOnRunStart());
    GameResources::RemovePopupAll();
    ShowBattle(true);
    if (LobbyScreen* l = GetLobbyScreen()) l->RemoveData();
    UserData& user = UserData::Instance();
    UserStageData& run = user.StageData();
    bool stored = run.IsReloadStage();
    run.SetPlayerAtk(user.EquipData().GetPlayerAtk(true));
    int chap = startChap, stage = startStage;
    if (stored) {
        chap = run.GetChapter();
        stage = run.GetStage();
    } else {
        run.StartNewStage(startChap, startStage, firstGame);
    }
    GameField* field = gameField.Get();
    if (!field) {
        engine::LogError("StartGame: the scene has no battle field");
        return;
    }
    if (field->spFade) field->spFade->color.a = 0;
    field->InitField();
    if (pegManager) pegManager->InitAbility();
    field->SetBattle(chap, stage);
    if (ingameUI) ingameUI->InitUI();
    SoundManager::Instance()->PlayBGM("bgm_ingame");
}

void GameScene::StartContinueGame() {
    UserStageData& run = UserData::Instance().StageData();
    FadeToGame(run.GetChapter(), run.GetStage(), false);
}

void GameScene::FadeToGame(int chap, int stage, bool firstGame, std::function<void()> onCovered) {
    if (pegManager) pegManager->SetPegState(PegManager::E_PEGFIELD_STATE::WAIT);
    PopupManager::Instance()->ShowFade(
        true, 0, [this, chap, stage, firstGame, onCovered = std::move(onCovered)] {
            if (onCovered) onCovered();
            StartGame(chap, stage, firstGame);
            // StartGame has set the battle up anew since the first WAIT, so the state is set
            // again. READY comes only from the callback of the second fade.
            if (pegManager) pegManager->SetPegState(PegManager::E_PEGFIELD_STATE::WAIT);
            PopupManager::Instance()->ShowFade(false, 1, [this] {
                if (pegManager) pegManager->SetPegState(PegManager::E_PEGFIELD_STATE::READY);
            });
        });
}

void GameScene::NextStage(int chap, int stage) {
    UserStageData& run = UserData::Instance().StageData();
    GameField* field = gameField.Get();
    if (!field) return;
    // Health is copied to the record before the field is set up again, so that the save at the end
    // includes what the player had left.
    if (Player* p = field->player.Get()) {
        run.SetPlayerHP(p->GetHP());
        run.SetPlayerMaxHP(p->GetMaxHP());
    }
    field->InitField();
    field->SetBattle(chap, stage);
    if (pegManager) pegManager->InitTrashCount();
    if (ingameUI) ingameUI->InitUI();
    run.Save_StageData();
}

// `removeData` decides what becomes of the run: true deletes its record, false keeps it, so that
// the next StartGame resumes it. The time scale is put back to 1 so that no battle speed or pause
// carries over into the lobby.
void GameScene::SetLobby(bool removeData) {
    engine::Time::SetTimeScale(1);
    if (lobby) lobby->SetActive(true);
    if (LobbyScreen* l = GetLobbyScreen()) l->ShowBattleTab();
    if (ingameUI) ingameUI->gameObject()->SetActive(false);
    if (gameField) gameField->gameObject()->SetActive(false);
    if (canvas_battle) canvas_battle->gameObject()->SetActive(false);
    if (gameField) gameField->InitField();
    if (ingameUI) ingameUI->RemoveAllEff();
    if (removeData) UserData::Instance().StageData().RemoveStageData();
    UserData::Instance().SetBoosterAds(false);
    GameResources::RemovePopupAll();
    if (EffectManager* em = EffectManager::Instance()) em->RemoveAll();
    SoundManager::Instance()->PlayBGM("bgm_lobby");
    if (Orvel_Ads::Instance()) Orvel_Ads::Instance()->HideBanner(false);
}

void GameScene::AbandonRun(const std::string& why) {
    engine::LogError("The run ends: " + why);
    // A failure that arrives while HideAllPopup or SetLobby below is still running finds the flag
    // set. It only shows the reason and returns, which keeps the two from calling each other
    // without end.
    if (abandoningRun_) {
        ShowLoadError("Design data error: " + why);
        return;
    }
    // At once, not behind a fade: the caller may be inside a fade of its own, which would cancel ours.
    abandoningRun_ = true;
    PopupManager::Instance()->HideAllPopup();
    SetLobby(true);
    abandoningRun_ = false;
    const std::string& message = LocalizationManager::Instance().GetLocal("str_toast_run_ended");
    PopupManager::Instance()->ShowPopup_Toast(message);
}

void GameScene::SetIngameReward(int gold, int exp, bool isFirstGame) {
    // The amounts were granted by the result popup; this only flies them onto the top bar.
    PopupManager* pm = PopupManager::Instance();
    pm->ShowTouchBlock(true);
    TopBarTarget* bar = TopBarTarget::Installed();
    EffectManager* em = EffectManager::Instance();
    if (bar && em) {
        // The icon count is the amount capped at five: 3 gold send 3 icons, 250 send 5. Without a
        // top bar or effect manager nothing flies, yet the level-up check below still runs.
        if (gold > 0)
            em->StartMoveIcon(GameResources::GetUISprite("Icon_Coin"), {0, 0}, bar->GetGoodsIconPos(E_GOODS::GOLD),
                              std::min(gold, kMaxFlyingIcons), [] {
                                  // Looked up again because the bar found above may be gone when
                                  // the callback runs.
                                  if (TopBarTarget* top = TopBarTarget::Installed()) top->RedrawGoods();
                              });
        if (exp > 0)
            em->StartMoveIcon(GameResources::GetUISprite("Icon_Exp"), {0, 0}, bar->GetExpIconPos(),
                              std::min(exp, kMaxFlyingIcons));
    }
    UserData::Instance().CheckExpLevelUp();
    pm->ShowTouchBlock(false);
    // Queued behind the level-ups the run's experience gave.
    if (isFirstGame) GameScenePopups::Get().ShowPopup_Unlock_Shop();
}

void GameScene::RestartGame() {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Splash(true);
    isLoadComplete = false;
    UserData::Instance().Load_AllData();
    UserData::Instance().CheckNextDay();
    isLoadComplete = true;
    ShowBattle(false);
    if (LobbyScreen* l = GetLobbyScreen()) {
        l->InitLobby();
        l->RefreshBattleTab();
    }
    // The tween's setter does nothing; it serves as a one-second delay before the splash is
    // lifted. The callback captures nothing and looks the manager up again, so it does not depend
    // on this scene still existing.
    engine::Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([] {
        if (PopupManager* p = PopupManager::GetInstanceOrigin()) p->ShowPopup_Splash(false);
    });
}
