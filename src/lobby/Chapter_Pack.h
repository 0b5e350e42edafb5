#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct ShopChapterPackInfo;
}
class Item_Reward;

// One chapter pack card: its picture, its title with the chapter number and its first four rewards. Display
// only. References are wired in its template.
class Chapter_Pack : public engine::Component {
  public:
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Text> lbTitle;
    std::vector<engine::Ref<Item_Reward>> listReward;
    const TableInfo::ShopChapterPackInfo* packInfo = nullptr;

    // Draws the pack of `chapter`; a chapter without a pack row leaves the card as it was.
    void SetInfo(int chapter);

    void Serialize(engine::Archive& ar) override;
};
