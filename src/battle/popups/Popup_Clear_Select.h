#pragma once

#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace TableInfo {
struct BallInfo;
}
class Item_Select_Ball;

// The ball offer after a cleared stage: three new balls (one re-draw paid by a rewarded ad) or a heal, or
// skip. Any choice leads on to the relic offer or the road. The back key cannot close it.
class Popup_Clear_Select : public PopupBase {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbHp;
    engine::Ref<engine::Button> btnHP;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnRefresh;
    engine::Ref<engine::GameObject> lbHP_or;
    engine::Ref<engine::GameObject> lbClose_or;
    std::vector<engine::Ref<Item_Select_Ball>> list_Item;
    bool isRefresh = true;
    std::vector<const TableInfo::BallInfo*> list_NewBall;

    void ShowPopup_Clear_Select();
    void RedrawBall();
    // The level a ball kind is offered at (abilities raise some kinds).
    static int OfferLevel(int ballIdx);

    void OnClick_HP();
    void OnClick_Close();
    void OnClick_Refresh();

    void Serialize(engine::Archive& ar) override;

  private:
    // The choice's continuation runs once, whichever way the offer ends.
    void Finish();
    bool finished_ = false;
};
