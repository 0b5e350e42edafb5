#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Lobby;

// The lobby's battle tab: the chosen chapter (label, name, picture) with its arrows, the start of a run for
// energy, and the side buttons of the meta game with their red dots.
class Lobby_BattleInfo : public engine::Component {
  public:
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbChapter;
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbNeedEnergy;
    engine::Ref<engine::GameObject> objOffline;
    engine::Ref<engine::GameObject> objDungeon;
    engine::Ref<engine::GameObject> objSevenMission;
    engine::Ref<engine::Text> lbSevenMissionTimer;
    engine::Ref<engine::GameObject> obj_First_Reward;
    engine::Ref<engine::GameObject> obj_GemPass;
    engine::Ref<engine::GameObject> obj_First_Reward_Dot;
    engine::Ref<engine::GameObject> obj_GemPass_Dot;
    engine::Ref<engine::GameObject> obj_Seven_Dot;
    int selectChapter = 1;
    float timer = 0;

    // The lobby whose top bar shows the energy paid (handed down by the lobby).
    void SetLobby(Lobby* owner);

    void SetInfo();
    void RedrawChapter();
    void RedrawTimer();
    void Redraw_SevenDayMission_Reddot();
    void RedrawGemPass_Reddot();
    void Redraw_FirstReward_Reddot();

    void OnClick_StartGame();
    void OnClick_SelectStage(const std::string& key);
    void OnClick_Offline();
    void OnClick_SevenMission();
    void OnClick_Setting();
    void OnClick_First_Reward();
    void OnClick_Gem_Pass();
    void OnClick_Cheat();
    void OnClick_Dungeon();

    // A chapter the player has reached: every cleared one and the next.
    static bool IsChapterOpen(int chapter);
    // A chapter of the table: `chapter` clamped to 1 .. the last.
    static int ClampChapter(int chapter);
    // A run is being started behind the fade (further taps are ignored).
    bool IsStarting() const { return isStarting_; }

    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void PayAndStart();

    engine::Ref<Lobby> lobby_;
    bool isStarting_ = false;
};
