#pragma once

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Where flying reward icons land: the lobby's top bar. Whoever owns the top bar installs it while the bar
// exists (the owner's destruction uninstalls it); with none installed, reward popups fly nothing.
class TopBarTarget {
  public:
    virtual ~TopBarTarget() = default;

    // World positions of the counters' icons.
    virtual engine::Vec2 GetGoodsIconPos(E_GOODS /*type*/) { return {}; }
    virtual engine::Vec2 GetExpIconPos() { return {}; }
    // Runs as each flying goods icon lands.
    virtual void RedrawGoods() {}

    // `owner` is the component that holds the target (null: the target outlives every use).
    static void Install(TopBarTarget* target, engine::Component* owner = nullptr) {
        target_ = target;
        owner_ = owner;
        owned_ = owner != nullptr;
    }
    static TopBarTarget* Installed() {
        if (owned_ && !owner_) target_ = nullptr;
        return target_;
    }

  private:
    static inline TopBarTarget* target_ = nullptr;
    static inline engine::Ref<engine::Component> owner_;
    static inline bool owned_ = false;
};
