/*
 * Shows one event mission and pays its reward. SetInfo looks the mission up in the table, reads
 * progress from the user's event data and passes both through the static text and fill helpers; it
 * then shows either the claimed marker or one of the two buttons. OnClick_Get works from the row
 * and day that SetInfo stored, checks the event data afresh, writes the claim, and switches the
 * widgets through ShowClaimed before running the owner's callback.
 */
#include "popups/Item_SevenMission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/effects/EffectManager.h"
#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/TopBarTarget.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

void RegisterItem_SevenMission() {
    engine::TypeRegistry::Register<Item_SevenMission>("Item_SevenMission")
        .Method("OnClick_Get", &Item_SevenMission::OnClick_Get);
}

void Item_SevenMission::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbPoint", lbPoint);
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbGauge", lbGauge);
    engine::Field(ar, "gauge", gauge);
    engine::Field(ar, "itemReward", itemReward);
    engine::Field(ar, "btnGet", btnGet);
    engine::Field(ar, "btnNot", btnNot);
    engine::Field(ar, "objComplete", objComplete);
}

namespace {

constexpr int kAllGrade = static_cast<int>(E_QUEST_TYPE::EQUIP_ALL_GRADE);
constexpr int kTotalGold = static_cast<int>(E_QUEST_TYPE::TOTAL_GOLD);

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Takes component references and toggles the object they sit on. A GameObject reference has to be
// passed as a raw pointer, as objComplete.Get() is, to reach the overload above.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// For the grade kind the target is itself a grade number, so target 3 looks up "str_grade_3" and
// wraps the name in that grade's colour tag. Grades outside 2 to 6 stay untagged.
std::string Item_SevenMission::TitleArgument(int questIdx, int target) {
    if (questIdx == kAllGrade) {
        const std::string& name = LocalizationManager::Instance().GetLocal("str_grade_" + std::to_string(target));
        if (target == 2) return "<color=#0FD207>" + name + "</color>";
        if (target == 3) return "<color=#288BFF>" + name + "</color>";
        if (target >= 4 && target <= 6) return "<color=#E50AE5>" + name + "</color>";
        return name;
    }
    if (questIdx == kTotalGold) return GameUtil::ConvertNumberToShort(target);
    return std::to_string(target);
}

std::string Item_SevenMission::GaugeText(int questIdx, int64_t value, int target) {
    // The grade kind is all or nothing: value 2 against target 3 reads "0 / 1", and value 3 reads
    // "1 / 1".
    if (questIdx == kAllGrade) return std::string(value >= target ? "1" : "0") + " / 1";
    if (questIdx == kTotalGold)
        return GameUtil::ConvertNumberToShort(BigInt(value)) + " / " + GameUtil::ConvertNumberToShort(target);
    return std::to_string(value) + " / " + std::to_string(target);
}

float Item_SevenMission::GaugeFill(int questIdx, int64_t value, int target) {
    // A target of 0 or less is handled here so that the division below never sees it.
    if (questIdx == kAllGrade || target <= 0) return value >= target ? 1.0f : 0.0f;
    // Value 30 of 120 fills 0.25; 150 of 120 would be 1.25 and is clamped to 1. Dividing as double
    // keeps large totals precise until the final narrowing.
    return std::clamp(static_cast<float>(static_cast<double>(value) / target), 0.0f, 1.0f);
}

void Item_SevenMission::SetInfo(int day, int order, int questIdx, std::function<void()> cb) {
    getCB = std::move(cb);
    day_ = day;
    info = TableManager::Data_SevenMission.GetDayMissionInfo(day, order, questIdx);
    // The null `info` stays stored, and OnClick_Get relies on it to ignore taps on a row without a
    // mission.
    if (!info) {
        gameObject()->SetActive(false);
        return;
    }
    const UserSevenMissionData& event = UserData::Instance().SevenMissionData();
    const int target = info->GetQuestValue();
    const int64_t value = event.GetQuestValue(questIdx, target);
    if (lbTitle)
        lbTitle->SetText(Format::Apply(
            LocalizationManager::Instance().GetLocal("str_sevenday_mission_desc_" + std::to_string(questIdx)),
            TitleArgument(questIdx, target)));
    if (lbPoint) lbPoint->SetText(std::to_string(info->GetReward_Point()));
    if (itemReward) itemReward->SetInfo(E_REWARD::GOODS, static_cast<int>(E_GOODS::GEM), info->GetReward_Gem(), 1);
    if (lbGauge) lbGauge->SetText(GaugeText(questIdx, value, target));
    if (gauge) gauge->SetFillAmount(GaugeFill(questIdx, value, target));
    // The claimed mark is tested before progress, so a claimed mission never shows the claim
    // button even though its target is met.
    if (event.IsQuestRewardData(day, order)) {
        ShowClaimed();
    } else {
        Show(objComplete.Get(), false);
        const bool reached = event.IsDayQuestClear(day, order, questIdx, target);
        Show(btnGet, reached);
        Show(btnNot, !reached);
    }
    // Needed when the row is reused: an earlier SetInfo may have hidden it for a missing mission.
    gameObject()->SetActive(true);
}

void Item_SevenMission::ShowClaimed() {
    Show(objComplete.Get(), true);
    Show(btnGet, false);
    Show(btnNot, false);
}

void Item_SevenMission::OnClick_Get() {
    if (!info) return;
    UserData& user = UserData::Instance();
    UserSevenMissionData& event = user.SevenMissionData();
    const int order = info->GetOrder();
    // Both conditions are read from the event data instead of the buttons, so a second tap stops
    // here once the mark is set.
    if (event.IsQuestRewardData(day_, order)) return;
    if (!event.IsDayQuestClear(day_, order, info->GetQuestType(), info->GetQuestValue())) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f);
    // Points, mark and gems are written in this one call.
    event.AddPoint(info->GetReward_Point());
    event.SetQuestRewardData(day_, order, true);
    user.SetReward(E_REWARD::GOODS, static_cast<int>(E_GOODS::GEM), info->GetReward_Gem(), 1);
    EffectManager* effects = EffectManager::Instance();
    TopBarTarget* bar = TopBarTarget::Installed();
    if (effects && bar)
        effects->StartMoveIcon(E_GOODS::GEM, {0, 0}, bar->GetGoodsIconPos(E_GOODS::GEM), kFlyIcons, [] {
            if (TopBarTarget* landed = TopBarTarget::Installed()) landed->RedrawGoods();
        });
    // Switches the widgets directly, so the row looks claimed even when no callback was given.
    ShowClaimed();
    // The callback redraws the list, which sets this row up again and replaces `getCB`: run a copy.
    if (std::function<void()> done = getCB) done();
}

// Answers from the marker widget, so the result is as of the last SetInfo or claim; without a
// marker it is false.
bool Item_SevenMission::IsComplete() const {
    return objComplete && objComplete->activeSelf();
}

// Also reads the widget: true means the last drawn progress met the target, whether or not the
// reward was claimed.
bool Item_SevenMission::IsGaugeFull() const {
    return gauge && gauge->fillAmount >= 1.0f;
}
