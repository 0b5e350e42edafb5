#pragma once

#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AnimationClip;
class Animator;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine
class Item_Reward;

// Presents the rewards of a box the caller has already drawn and granted (it grants nothing): one by one,
// each with the box clip "BoxOpen" (its "SHOW" event opens the box, its "END" event lets a tap go on), then
// all of them as a grid; skip jumps to the grid. The back key never closes it. Taps are also let through
// the clip's length plus 0.5 s after it started, so a clip that never sends "END" cannot lock the screen.
class Popup_BoxOpen : public PopupBase {
  public:
    static constexpr const char* kState = "BoxOpen";
    // How long after the clip's length a tap is accepted without its "END" event.
    static constexpr float kEndGrace = 0.5f;
    static constexpr float kCellStep = 0.07f;
    static constexpr float kCellTime = 0.15f;

    std::string pfItemReward = "Prefabs/Popup/Item_Reward";
    engine::Ref<engine::GameObject> objItem;
    engine::Ref<engine::GameObject> objSkip;
    engine::Ref<engine::GameObject> objListItem;
    engine::Ref<Item_Reward> itemReward;
    engine::Ref<engine::GridLayoutGroup> layout;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbTouch;
    engine::Ref<engine::Image> spBox;
    engine::Ref<engine::Animator> animator;
    // Sprite names: entry 0 for box 201, entry 1 for every other box.
    std::vector<std::string> list_boxSprites_Open;
    std::vector<std::string> list_boxSprites_Close;

    std::vector<RewardData> rDatas;
    int showID = 0;
    bool isShowList = false;
    bool isTouch = false;
    int boxIdx = 0;
    std::vector<engine::Ref<Item_Reward>> list_Reward;

    void ShowPopup_BoxOpen(int box, const std::vector<RewardData>& datas);
    void StartBoxOpen();
    void ShowRewardList();
    void OnClick_Touch();
    void OnClick_SKIP();
    void Animation_CallBack(const std::string& key);

    // What is wrong with a box clip for this popup ("" when it has both events).
    static std::string CheckClip(const engine::AnimationClip* clip);
    bool IsGridShown() const { return gridShown_; }

    void Serialize(engine::Archive& ar) override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetBoxSprite(const std::vector<std::string>& list);
    engine::Routine StartListAni();

    bool gridShown_ = false;
    bool waitEnd_ = false;  // a clip is playing and its "END" has not come
    float clipTime_ = 0;
    float clipTimeout_ = 0;
};
