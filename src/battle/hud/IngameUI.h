#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Eff_Battle_Goods;
class GameField;
class PegManager;
class Eff_Text;
class Item_NextBall;
class Next_MonsterInfo;
namespace TableInfo {
struct BallInfo;
}
namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine

// The battle's heads-up display: stage name, kill counter, the run's gold and experience, the current ball
// card, the queue row, the waiting monsters, the speed/pause/discard/debuff-help buttons and the pools of
// floating texts and gold coins. It keeps no rules of its own and redraws when the battle asks.
class IngameUI : public engine::Component {
  public:
    static inline const std::string kGoldTweenId = "UI_GOLD_EFF";
    static inline const std::string kExpTweenId = "UI_EXP_EFF";
    static constexpr float kCountUpTime = 1.5f;
    static constexpr float kBannerMinCanvasHeight = 1580.0f;

    engine::Ref<engine::GameObject> parent_BattleUI;
    engine::Ref<engine::GameObject> parent_PlayerUI;
    engine::Ref<engine::GameObject> parent_MonUI;
    engine::Ref<engine::GameObject> parent_PegFieldEff;
    engine::Ref<engine::GameObject> parent_Battle_Eff;
    std::string pfTextEff = "Prefabs/Battle/Eff_Text";
    std::string pfGoodsEff = "Prefabs/Battle/Eff_Battle_Goods";
    engine::Ref<Next_MonsterInfo> next_MonsterInfo;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::Button> btnSpeed;
    engine::Ref<engine::Image> spSpeedAds;
    engine::Ref<engine::Image> spGoldIcon;
    engine::Ref<engine::Image> spExpIcon;
    engine::Ref<engine::Text> lbSpeed;
    engine::Ref<engine::Text> lbStage;
    engine::Ref<engine::Image> spMonsterIcon;
    engine::Ref<engine::Text> lbMonsterCount;
    engine::Ref<engine::Text> lbGold;
    engine::Ref<engine::Text> lbExp;
    std::string pfItemNextBall = "Prefabs/Battle/Item_NextBall";
    engine::Ref<engine::Image> spBall;
    engine::Ref<engine::Text> lbBallName;
    engine::Ref<engine::Text> lbRemoveCount;
    engine::Ref<engine::Text> lbBallDesc;
    engine::Ref<engine::Text> lbBall_Nor;
    engine::Ref<engine::Text> lbBall_Cri;
    engine::Ref<engine::Button> btnRemove;
    engine::Ref<engine::HorizontalLayoutGroup> layout_NextBall;
    engine::Ref<engine::GameObject> objTuto_Guide;
    std::vector<engine::Ref<Item_NextBall>> listNextBall;
    std::vector<engine::Ref<Eff_Text>> list_Text;
    std::vector<engine::Ref<Eff_Battle_Goods>> list_GoodsEff;
    const TableInfo::BallInfo* ballInfo = nullptr;
    int ballLevel = 0;
    int uiGold = 0;
    int uiExp = 0;

    // The battle this display shows (set by the game scene).
    void SetBattle(GameField* field, PegManager* pegs);
    // Rebuilds the display for the stage that starts.
    void InitUI();
    // Frees every floating text and coin; the pools keep their objects.
    void RemoveAllEff();
    // The bottom banner goes up on screens tall enough for it, once, and never in the first game.
    static bool WantsBanner(float canvasHeight, bool bannerShown, bool firstGame);

    void InitNextBall();
    void RemoveNextBall(int order);
    void AddNewBallList(int ballIdx, int level);
    void SetDrawBall(int ballIdx, int level);
    void RedrawBall();
    void RedrawReward(bool animate);
    void RedrawExp();
    void AddRewardGoldUI(int gold);
    void StartBattleGoldEff(int gold, engine::Vec3 pos);
    void ShowBattleDmg(engine::Vec3 pos, const std::string& text, engine::Color color);
    void ShowPegDmgEff(engine::Vec3 pos, const std::string& text, engine::Color color);
    void RedrawTrashButton();
    void RedrawMonsterCount();
    void RedrawSpeed();
    void SetTimeScale(float t);
    void StartReloadAni();
    // Shrinks the current ball's picture away (it pops back in with the next ball).
    void HideCurrentBall();
    void HideGuideTuto();

    void OnClick_Speed();
    void OnClick_Pause();
    void OnClick_TrashBall();
    void OnClick_BallInfo();
    void OnClick_Debuff_Info();

    void Serialize(engine::Archive& ar) override;
    void OnDestroy() override;

  private:
    engine::Ref<GameField> gameField_;
    engine::Ref<PegManager> pegManager_;
    Eff_Text* TakeText();
    Eff_Battle_Goods* TakeGoods();
    void CountUp(int& value, int to, engine::Text* label, const std::string& id);
    void ShowBanner();
};
