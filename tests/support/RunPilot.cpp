/*
 * Plays whole runs through taps and shots, with no direct calls into the popups. PlayRun is a loop
 * that looks at the screen afresh each turn and does one thing: start from the lobby, answer the
 * top popup, shoot, or let a frame pass. AnswerTopPopup picks what to tap, and BattleBot does the
 * shooting. When a popup cannot be answered or the turns run out, the reason is left in failure_.
 */
#include "support/RunPilot.h"

#include <map>

#include "battle/GameScene.h"
#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/field/GameField.h"
#include "core/PopupBase.h"
#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "popups/Popup_IntroCartoon.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_Unlock_Chapter.h"
#include "profile/UserData.h"
#include "support/BattleBot.h"

namespace testing_support {

engine::Vec2 ScreenCentre(engine::GameObject* o) {
    engine::Vec2 corners[4];
    o->transform().GetWorldCorners(corners);
    // Corners 0 and 2 are taken as the ends of a diagonal, so (0, 0) and (4, 2) give the middle
    // (2, 1).
    engine::Vec2 mid = (corners[0] + corners[2]) * 0.5f;
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({mid.x, mid.y, 0});
    return {s.x, s.y};
}

void TapObject(engine::GameObject* o) {
    const engine::Vec2 at = ScreenCentre(o);
    engine::Input::Instance().InjectPointerDown(at);
    BattleBot::Frame(1);
    engine::Input::Instance().InjectPointerUp(at);
    BattleBot::Frame(2);
}

bool RunPilot::AnswerTopPopup() {
    static const std::map<std::string, std::string> kButton = {
        {"Popup_Clear_Select", "Panel/Cards/Card0"},
        {"Popup_BallInfo", "Panel/AddBall/Button_Add"},
        {"Popup_Clear_Upgrade", "Panel/Button_Close"},
        {"Popup_Clear_UpgradeList", "Panel/Button_Close"},
        {"Popup_Clear_UpgradeBall", "Panel/Button_Upgrade"},
        {"Popup_Clear_Relic", "Panel/Cards/Relic0"},
        {"Popup_RelicInfo", "Panel/AddBall/Button_Add"},
        {"Popup_Pause", "Panel/Button_Resume"},
        {"Popup_SpeedAds", "Panel/Button_Speed"},
        {"Popup_Revive", "Panel/Button_Close"},
        {"Popup_Failed", "Panel/Button_OK"},
        {"Popup_Clear", "Panel/Button_OK"},
        {"Popup_Notice", "Panel/Button_Yes"},  // continue the saved run
        {"Popup_Tuto_Pininfo", "Button_Touch"},
        {"Popup_Tutorial", "Mask/Hole"},        // follow the guided step
        {"Popup_Unlock", "Button_Touch"},       // ignored until its lock has opened
    };
    // Needs at least one open popup, which PlayRun checks before it calls.
    engine::GameObject* popup = TopShown()->gameObject();
    if (auto* unlock = popup->GetComponent<Popup_Unlock_Chapter>()) {
        // During the animation a frame passes instead of a tap, and the answer is still true, so
        // the caller simply comes back.
        if (unlock->isAni) BattleBot::Frame();
        else TapObject(popup);
        return true;
    }
    if (auto* comic = popup->GetComponent<Popup_IntroCartoon>()) {
        engine::GameObject* end = popup->FindPath("Button_End");
        // Once the end button is active it gets the tap; until then the taps go to Button_Touch.
        if (comic->isAni) BattleBot::Frame();
        else TapObject(end && end->activeSelf() ? end : popup->FindPath("Button_Touch"));
        return true;
    }
    if (auto* levelUp = popup->GetComponent<Popup_LevelUp>()) {
        // A page takes taps only after its first second.
        if (levelUp->isHide) TapObject(popup);
        else BattleBot::Frame();
        return true;
    }
    auto it = kButton.find(popup->name());
    engine::GameObject* button = it == kButton.end() ? nullptr : popup->FindPath(it->second);
    // A popup without a known, visible button ends the run at once and is named in the failure,
    // rather than using up the remaining turns.
    if (!button || !button->activeInHierarchy()) {
        failure_ = "no button to tap on " + popup->name();
        return false;
    }
    // Stays true once set, whatever popups follow.
    cleared = cleared || popup->name() == "Popup_Clear";
    TapObject(button);
    return true;
}

PopupBase* RunPilot::TopShown() {
    // Queued popups wait hidden in the list: the player sees the newest shown one.
    const auto popups = PopupManager::Instance()->OpenPopups();
    // Stands as the fallback when no popup is active. Otherwise the last active one wins: with A
    // and B shown and C hidden, the result is B.
    PopupBase* top = popups.back();
    for (PopupBase* p : popups)
        if (p->gameObject()->activeSelf()) top = p;
    return top;
}

bool RunPilot::InLobby() const {
    return game_.lobby && game_.lobby->activeInHierarchy() && !game_.gameField->gameObject()->activeInHierarchy();
}

// Starts the next run from the battle tab; long soaks top the energy up first so they never stall.
void RunPilot::StartFromLobby() {
    UserData& user = UserData::Instance();
    if (user.GetGoods(E_GOODS::ENERGY) < 5) user.AddGoods(E_GOODS::ENERGY, 5);
    if (engine::GameObject* start = game_.lobby->FindPath("Panels/Panel_Battle/Btn_Start")) TapObject(start);
}

bool RunPilot::PlayRun(int maxFrames, const std::function<void()>& afterShot) {
    PopupManager* pm = PopupManager::Instance();
    PegManager& pegs = *game_.pegManager;
    BattleBot bot(*game_.gameField, pegs);
    bool resultAnswered = false, shotInPlay = false;
    PopupBase* seen = nullptr;
    int settle = 0;
    // The limit counts turns of this loop, not engine frames: a tap steps three frames and a shot
    // at least two, each within one turn.
    for (int frame = 0; frame < maxFrames; ++frame) {
        const auto popups = pm->OpenPopups();
        // A shot is over when the board is ready again or a popup has opened, so afterShot also
        // runs for the shot that ended the battle. Clearing the flag first keeps it to one call
        // per shot.
        if (shotInPlay && (bot.IsReady() || !popups.empty())) {
            shotInPlay = false;
            if (afterShot) afterShot();
            // Reaching the shot limit counts as success even though the run is still going.
            // PlayRun does not reset the count itself.
            if (shots >= maxShots) return true;
        }
        const bool fading = pm->spFade && pm->spFade->gameObject()->activeSelf();
        if (popups.empty() && !fading && InLobby()) {
            // The lobby means two things: after the result was answered the run is finished,
            // before that it has yet to be started.
            if (resultAnswered) return true;
            StartFromLobby();
            continue;
        }
        // A ready board after the result also ends the run, for when play goes on without passing
        // through the lobby.
        if (resultAnswered && popups.empty() && bot.IsReady()) return true;
        if (!popups.empty()) {
            PopupBase* top = TopShown();
            const std::string& name = top->gameObject()->name();
            const bool result = name == "Popup_Clear" || name == "Popup_Failed";
            // Let it open before touching it, as a player would.
            if (top != seen && ++settle < (result ? 150 : 20)) {
                // Only a popup other than the last one answered has to settle. The count is raised
                // before the comparison, so an ordinary popup waits 19 frames and is tapped on the
                // 20th turn, and a result waits 149.
                BattleBot::Frame();
                continue;
            }
            settle = 0;
            seen = top;
            if (!AnswerTopPopup()) return false;
            resultAnswered = resultAnswered || result;
            continue;
        }
        // Forgetting the last popup makes the same one settle again if it comes back.
        seen = nullptr;
        if (!bot.IsReady() || fading) {
            BattleBot::Frame();
            continue;
        }
        const engine::Vec3 launch = pegs.GetMap() ? pegs.GetMap()->GetStartPos() : engine::Vec3{0, 1.2f, 0};
        if (pegs.ball && pegs.ball->GetIdx() == E_BALL::ROAD) {
            static constexpr float kExitX[] = {-2.4f, 0.0f, 2.4f};
            // On the road the aim is one of three fixed points, not an offset from the launch: a
            // draw of 7 gives 7 % 3 = 1, the middle one.
            bot.Shoot({kExitX[aim_() % 3], -6.25f, 0});
        } else {
            std::uniform_real_distribution<float> x(-2.8f, 2.8f);
            bot.Shoot({launch.x + x(aim_), launch.y - 2.5f, 0});
        }
        ++shots;
        shotInPlay = true;
    }
    failure_ = "the run did not end in " + std::to_string(maxFrames) + " frames";
    return false;
}

}  // namespace testing_support
