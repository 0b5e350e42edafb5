#pragma once

#include <functional>
#include <vector>

#include "data/Table_GemPass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Item_Reward;

// One level of the gem pass: the level badge on the track, and a reward per column (free, pass 1, pass 2).
// A reward is claimable once the player's level reaches the row's and, for the two pass columns, while the
// profile holds that pass; each pays once, marked and granted in the same call.
class Item_Pass : public engine::Component {
  public:
    // Claim keys of the three columns, as saved in the shop record.
    static constexpr const char* kKeys[3] = {"FREE", "GEM_PASS_1", "GEM_PASS_2"};
    static constexpr int kFlyIcons = 5;

    engine::Ref<engine::Image> spLevelBG;
    engine::Ref<engine::Image> spLine_BG;
    engine::Ref<engine::Image> spLine_Gauge;
    engine::Ref<engine::Text> lbLevel;
    std::vector<engine::Ref<Item_Reward>> listItem;
    std::vector<engine::Ref<engine::Image>> listGet;
    std::vector<engine::Ref<engine::Image>> listLock;
    std::vector<engine::Ref<engine::Image>> list_Reddot;
    TableInfo::GemPassInfo info;
    std::function<void()> cb;

    void SetInfo(const TableInfo::GemPassInfo& passInfo, std::function<void()> claimed);
    void RedrawInfo();
    // Claims the reward of column `order` (0 free, 1 and 2 the passes); refused silently when locked or taken.
    void OnClick_Get(int order);

    // The player's level has reached the row.
    bool IsReached() const;
    // The column may be claimed on a reached row: the free one always, a pass while its flag is set.
    static bool IsColumnOpen(int order);

    void Serialize(engine::Archive& ar) override;
};
