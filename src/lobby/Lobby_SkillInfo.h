#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct SkillTree_TypeInfo;
}
class Item_Skill;

// The skill tab: sells skill levels for gold, one step of the skill level table at a time. Each level-up
// raises a skill type drawn by weight among those not yet at their cap, and a roulette highlight hops over
// the six entries before it lands on the drawn one. The level-up's payment and skill record are written in
// the tap's own call, before the roulette starts; the roulette holds the touch block until it ends, and
// hiding the panel stops it and releases the block.
class Lobby_SkillInfo : public engine::Component {
  public:
    std::string pfItem_Skill = "Prefabs/Lobby/Item_Skill";
    engine::Ref<engine::Button> btnSkill_1;
    engine::Ref<engine::Button> btnSkill_2;
    engine::Ref<engine::GameObject> objSkill_1;
    engine::Ref<engine::GameObject> objSkill_2;
    engine::Ref<engine::GridLayoutGroup> layout_skill1;
    engine::Ref<engine::Button> btnSkill1_LevelUp;
    engine::Ref<engine::Text> lbSkill1_PriceTitle;
    engine::Ref<engine::Text> lbSkill1_Price;
    engine::Ref<engine::Text> lbSkill1_Count;
    engine::Ref<engine::Image> spSkillSelect;
    // Skill types 1 to 6 at index 0 to 5.
    std::vector<engine::Ref<Item_Skill>> list_Skill;
    // The type drawn by the last level-up; 0 before any.
    int selectSkillOrder = 0;

    static constexpr int kHops = 20;

    // Rebuilds the entries and the button area; the tab calls it each time it is shown.
    void SetInfo();
    void CreateList();
    void RedrawSkillUpCount();
    // One level-up for gold; refused with one toast when gold, player level or the skill caps stand in the
    // way. Also driven by the guided tutorial.
    void OnClick_Skill1_LevelUp();
    // Destroys the entries (before a run).
    void RemoveData();
    // The roulette is running.
    bool IsSkillSelectAni() const { return isSelectAni_; }

    // The weighted draw over `eligible` (in order) for a roll `r` in [0, total of their ratios]: the first
    // type whose running sum of ratios is above `r`, the last one when `r` is the total; 0 when empty.
    static int PickSkillType(const std::vector<const TableInfo::SkillTree_TypeInfo*>& eligible, float r);
    // The wait after hop `hop` (0 to kHops - 1): the hops slow down toward the end.
    static float HopWait(int hop);

    void OnDisable() override;
    void Serialize(engine::Archive& ar) override;

  private:
    engine::Routine StartSkillSelectAni();
    void ClearList();
    Item_Skill* Entry(int skillIdx) const;
    // Ends the roulette's hold on the screen: the highlight and the touch block go away.
    void EndSelectAni();

    engine::RoutineHandle selectAni_;
    bool isSelectAni_ = false;
};
