#pragma once

#include <functional>

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct SevenDay_RewardInfo;
}
class Item_Reward;

// One point chest of the seven-day event: its threshold, a marker while it can be claimed and one once it
// is. A claim sets the mark and grants the chest's rewards in one call (one commit) and pays once; a tap on
// a claimed chest, or one still out of reach, only previews an equipment reward.
class Item_MissionRewardIcon : public engine::Component {
  public:
    engine::Ref<engine::GameObject> objIsGet;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::GameObject> spComplete;
    engine::Ref<Item_Reward> itemReward;
    engine::Ref<engine::Text> lbPoint;
    const TableInfo::SevenDay_RewardInfo* info = nullptr;
    std::function<void()> cb;
    int order = 0;

    // Binds the chest to reward step `order`, shows its threshold and redraws.
    void SetInfo(int order, std::function<void()> cb);
    void RedrawInfo();
    // The equipment preview when the step's first reward is equipment; otherwise nothing.
    void ShowInfo();
    void OnClick_Info();

    bool IsClaimed() const;
    bool IsClaimable() const;
    // The step's rewards with random scrolls drawn into real kinds, merged.
    static RewardDatas BuildRewards(const RewardDatas& datas);

    void Serialize(engine::Archive& ar) override;
};
