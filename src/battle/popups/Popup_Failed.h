#pragma once

#include <string>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

// The lost run: shows its gold, experience (with the chapter's repeat clear experience) and scrolls, and
// grants them once on OK before returning to the lobby. Nothing is granted before OK. The back key cannot
// close it, so the rewards cannot be lost to it.
class Popup_Failed : public PopupBase {
  public:
    std::string pfItem_Reward = "Prefabs/Popup/Item_Reward";
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Text> lbChapter;
    engine::Ref<engine::Text> lbStage;
    RewardDatas datas;
    int rewardExp = 0;
    int rewardGold = 0;
    bool isFirstGame = false;

    void ShowPopup_Failed();
    void OnClick_OK();

    void Serialize(engine::Archive& ar) override;

  private:
    bool granted_ = false;
};
