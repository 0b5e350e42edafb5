#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct SkillTree_TypeInfo;
}

// One skill entry of the skill tab: the type's icon and description, its learned level and the bonus that
// level gives. It only draws; references are wired in its template.
class Item_Skill : public engine::Component {
  public:
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbLevel;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbDesc;
    // The type's row; null when the type has none (the entry then shows level and bonus 0).
    const TableInfo::SkillTree_TypeInfo* infoSkillType = nullptr;
    int idx = 0;

    // Binds skill type `skillIdx` (1 to 6) and draws it.
    void SetInfo(int skillIdx);
    // Level and bonus as the profile holds them now.
    void RedrawInfo();

    // The bonus text of `level` levels of type `skillIdx` worth `value` each: "+ 20", or "+ 20%" for the
    // types whose bonus is a share.
    static std::string ValueText(int skillIdx, int value, int level);

    void Serialize(engine::Archive& ar) override;
};
