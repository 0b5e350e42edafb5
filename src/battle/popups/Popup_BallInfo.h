#pragma once

#include <functional>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct BallInfo;
}

// A ball's details at one level: with the add button (from the ball offer; adding puts the ball into the
// run and runs `addCB`) or with OK only.
class Popup_BallInfo : public PopupBase {
  public:
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbAtk;
    engine::Ref<engine::Text> lbCri;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::GameObject> objAddBall;
    engine::Ref<engine::GameObject> objOK;
    int ballLevel = 1;
    const TableInfo::BallInfo* info = nullptr;
    std::function<void()> addCB;

    void ShowPopup_BallInfo(int idx, int level, bool addBall, std::function<void()> cb);
    void OnClick_Add();
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    bool added_ = false;
};
