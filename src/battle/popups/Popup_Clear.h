#pragma once

#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

// The cleared chapter. Opening it grants the run's gold and experience plus the chapter's clear experience
// and scrolls, advances the chapter progress and empties the run, all once; OK returns to the lobby. The
// back key cannot close it, so the way back to the lobby cannot be lost.
class Popup_Clear : public PopupBase {
  public:
    std::string pfItem_Reward = "Prefabs/Popup/Item_Reward";
    engine::Ref<engine::ScrollRect> scroll;
    int rewardExp = 0;
    int rewardGold = 0;
    bool isFirstGame = false;
    bool isNewChapter = false;

    void ShowPopup_Clear();
    void OnClick_OK();

    void Serialize(engine::Archive& ar) override;

    // Queues the store review request after the first clear of chapter 2 or 4, unless the player agreed
    // once already. Runs last in the queue after the fade back.
    static void RequestReview(bool newChapter);

  private:
    // The newly opened chapter, first in the queue after the fade back.
    static void QueueChapterUnlock(bool newChapter);

    bool granted_ = false;
    bool leaving_ = false;
};
