#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct AbilityInfo;
struct EquipmentInfo;
}

// One ability line of an equipment card: the text with the badge of the grade that unlocks it, grey while
// the item has not reached that grade, and for abilities tied to a ball or a relic an info button that
// opens that ball's or relic's card. It only draws. References are wired in its template.
class Item_Ability_Info : public engine::Component {
  public:
    engine::Ref<engine::GameObject> rect;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Image> spFrame;
    engine::Ref<engine::Image> spLayout;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::Image> spInfoIcon;
    engine::Ref<engine::Button> btnInfo;

    // `text` is already formatted; `isActive`: the item's grade reaches `grade`.
    void SetInfo(const TableInfo::AbilityInfo* info, int grade, const std::string& text, bool isActive);
    void OnClick_Info();
    const TableInfo::AbilityInfo* GetInfo() const { return info; }

    // Replaces `lines` with one line from `pfItemDesc` under `content` for every grade 1 to 11 at which the
    // item has an ability, lit up to `grade` (none without a row); logs once and stops when the template is
    // broken.
    static void CreateList(const std::string& pfItemDesc, engine::GameObject* content,
                           const TableInfo::EquipmentInfo* equip, int grade,
                           std::vector<engine::Ref<Item_Ability_Info>>& lines);

    void Serialize(engine::Archive& ar) override;

  private:
    const TableInfo::AbilityInfo* info = nullptr;
};
