#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One day tab of the seven-day event: its number, a lock until the event reaches that day, and a dot while
// one of its missions waits to be claimed. A tap on a day not reached yet only shows a toast.
class Item_Days : public engine::Component {
  public:
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Text> lbDay;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objAlarm;
    std::function<void(int)> touchCB;
    int day = 0;

    static constexpr engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};

    // Label, lock marker (the event has not reached `day`) and the grey background.
    void SetInfo(int day, std::function<void(int)> cb);
    void SetSelectColor(engine::Color color);
    void SetAlarm(bool on);
    void OnClick_Day();

    void Serialize(engine::Archive& ar) override;
};
