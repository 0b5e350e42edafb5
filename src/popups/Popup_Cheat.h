#pragma once

#ifdef PEG_DEV_TOOLS

#include <optional>
#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The development panel that edits the profile directly: goods and scrolls, new equipment items, the game
// clock and the cloud-save user id of development builds. Each button's writes happen in its one call, so
// the frame commits them together. Fields that do not hold a whole number make the button do nothing (a
// log says which); an empty field counts as 0. Counts, goods and the clock are kept within bounds: at most
// kMaxCount items or random scrolls per press, no goods or scrolls below 0, the clock saturating at the
// ends of the calendar. Development builds only.
class Popup_Cheat : public PopupBase {
  public:
    static constexpr int kMaxCount = 500;
    static constexpr int kMaxGrade = 11;

    engine::Ref<engine::GameObject> objPopup;
    engine::Ref<engine::Text> lbTime;
    engine::Ref<engine::InputField> field_Type;
    engine::Ref<engine::InputField> field_Idx;
    engine::Ref<engine::InputField> field_Value;
    engine::Ref<engine::Button> btn_Gem;
    engine::Ref<engine::Button> btn_Gold;
    engine::Ref<engine::Button> btn_Energy;
    engine::Ref<engine::Button> btn_Scroll;
    engine::Ref<engine::Button> btn_sliverKey;
    engine::Ref<engine::Button> btn_goldKey;
    engine::Ref<engine::Button> btn_Add;
    engine::Ref<engine::Button> btn_Zero;
    float timer = 0;  // seconds since the clock label was redrawn

    void ShowPopup_Cheat();
    void InitGoodsData();
    void InitEquipData();
    void InitTimeData();
    void InitUserIDData();

    void Update() override;
    void Serialize(engine::Archive& ar) override;

    // The whole number in `field`: 0 when it is empty, nullopt (logged, naming `what`) when it holds
    // anything else or does not fit an int.
    static std::optional<int> ReadNumber(const engine::InputField* field, const std::string& what);

  private:
    engine::GameObject* Section(const std::string& name) const;
    engine::InputField* SectionField(const std::string& section, const std::string& name) const;
    engine::Button* SectionButton(const std::string& section, const std::string& name) const;
    void Bind(engine::Button* button, void (Popup_Cheat::*handler)());
    void SetPreset(int type, std::optional<int> idx);
    void RedrawTime();

    void OnGoodsAdd();
    void OnGoodsZero();
    void OnEquipAdd();
    void OnTimeAdd();
    void OnTimeInit();
    void OnUserIdSet();
};

#endif
