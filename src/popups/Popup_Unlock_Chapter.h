#pragma once

#include "core/PopupBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Celebrates a chapter that a clear has just opened: its picture greyed under a lock, the lock shakes and
// breaks, then the chapter's title and name show. Display only (the chapter is already open). It cannot be
// closed while the lock animates nor ever by the back key; its close lets the next queued popup show.
class Popup_Unlock_Chapter : public PopupBase {
  public:
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Image> spLock;
    engine::Ref<engine::Text> lbChapter;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbTap;
    bool isAni = true;

    // From its start to the moment a tap closes it (the lock's fade runs 0.3 s longer).
    static constexpr float kAniSeconds = 1.55f;

    void ShowPopup_Unlock_Chapter(int unlockChapter);
    engine::Routine StartUnlockAni();
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    void ShowText(bool on);
};
