#pragma once

#include <functional>
#include <string>

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The one reward cell of every reward list: the reward's icon in its frame (the grade's for equipment), the
// amount as "x " and the number (short for gold and experience), and for equipment the special marker and
// the grade-up badge. References are wired in its template.
class Item_Reward : public engine::Component {
  public:
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbGradeUp;
    engine::Ref<engine::GameObject> objGradeS;
    engine::Ref<engine::GameObject> objGradeUPInfo;
    std::function<void()> touchCB;

    void SetInfo(E_REWARD rewardType, int idx, int value, int grade);
    // The whole amount is shown, however large (never cut to 32 bits).
    void SetInfo(const RewardData& data);
    // Locked or claimed rewards: the frame and the icon turn grey.
    void SetGrayScale(bool gray);
    void SetTouchCB(std::function<void()> cb) { touchCB = std::move(cb); }
    void OnClick_Info();

    // The badge's digit for a grade: 1 and 2 for grades 5 and 6, 1 to 3 for grades 8 to 10; 0 for no badge.
    static int GetGradeUpDigit(int grade);

    void Serialize(engine::Archive& ar) override;

  private:
    void Draw(E_REWARD rewardType, int idx, const BigInt& value, int grade);
};
