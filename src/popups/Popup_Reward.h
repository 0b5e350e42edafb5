#pragma once

#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GridLayoutGroup;
class Text;
}  // namespace engine
class Item_Reward;

// Shows rewards the caller has already granted: the cells pop in one after another, and closing flies the
// goods and experience icons into the lobby's top bar and then checks for level-ups. Only its close button
// closes it, and not while the cells are still popping in.
class Popup_Reward : public PopupBase {
  public:
    std::string pfItemReward = "Prefabs/Popup/Item_Reward";
    engine::Ref<engine::GridLayoutGroup> layout;
    engine::Ref<engine::Text> lbText;
    std::vector<engine::Ref<Item_Reward>> list;
    bool isAni = false;
    bool isGold = false;
    bool isGem = false;
    bool isEnergy = false;
    bool isExp = false;

    static constexpr int kIconsPerKind = 5;

    void ShowPopup_Reward(const RewardDatas& datas);
    void ShowPopup_Reward(const std::vector<RewardData>& datas);
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    engine::Routine StartShowAni();
    void FlyIcons();
};
