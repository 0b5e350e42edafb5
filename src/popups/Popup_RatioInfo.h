#pragma once

#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

// Lists the equipment a box can give, in table order, each name in its grade's colour with its chance in
// percent. Rows of the box that are not equipment are left out.
class Popup_RatioInfo : public PopupBase {
  public:
    std::string pfItem = "Prefabs/Popup/Item_RatioInfo";
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<engine::Ref<engine::GameObject>> rows;

    void ShowPopup_RatioInfo(int boxIdx);
    // A chance as the list shows it: the shortest number that reads back the same, then "%".
    static std::string FormatRatio(float ratio);

    void Serialize(engine::Archive& ar) override;
};
