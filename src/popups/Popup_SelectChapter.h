#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine
class Item_ChapterSelect;

// The chapter carousel: every chapter of the table as a card on a horizontal scroll, the centred card
// enlarged, snapping to the nearest card when the finger lets go. Chapters up to one past the highest
// cleared are playable and get the choose button; the others show what to clear first. Choosing saves the
// chapter, runs the opener's callback and closes.
class Popup_SelectChapter : public PopupBase {
  public:
    std::string pfItemChapter = "Prefabs/Popup/Item_ChapterSelect";
    engine::Ref<engine::Text> lbChapter;
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbLock;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<engine::Ref<Item_ChapterSelect>> listItem;
    int selectChapter = 1;
    int checkChapter = 0;
    float preX = 0;
    bool isCheck = false;

    // The card layout: the view is twice this wide, so a card is centred where its x plus the content's x
    // is this; the ends are padded by it so the first and last cards can reach the centre.
    static constexpr float kCentreX = 750.0f;
    static constexpr float kCardPitch = 480.0f;
    static constexpr float kSnapTime = 0.3f;
    static constexpr float kStillMove = 5.0f;

    // `chosen` runs after a chapter is chosen and saved (the battle tab redraws itself).
    void ShowPopup_SelectChapter(std::function<void()> chosen = nullptr);
    void CreateList();
    void OnTouchStart();
    void OnTouchUP();
    void ChangeValue();
    void StopMovementSelectChapter();
    void OnClick_Select();

    static bool IsPlayable(int chapter);
    float ContentX() const;

    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void ShowChapterTexts(int chapter);
    void RescaleCards();
    void SetNamePlate(bool on);
    void ShowLock(bool on);
    float CardX(const Item_ChapterSelect& card) const;

    std::function<void()> chosen_;
    float downX_ = 0;
};
