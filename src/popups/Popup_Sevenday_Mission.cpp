/*
 * Presents an event of daily missions: a tab for each day, the missions of the chosen day, a
 * points gauge with its reward chests, and a countdown. selectDay decides which missions
 * RedrawList shows, so it is set before any redraw. Claiming in a row calls back into the popup,
 * which redraws the chests and then RedrawPoint, and that in turn refreshes the list and the tab
 * alarms. Progress and points are read from UserData on each redraw, and only the remaining time
 * is counted here.
 */
#include "popups/Popup_Sevenday_Mission.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "popups/Item_Days.h"
#include "popups/Item_MissionRewardIcon.h"
#include "popups/Item_SevenMission.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

void RegisterPopup_Sevenday_Mission() {
    engine::TypeRegistry::Register<Popup_Sevenday_Mission>("Popup_Sevenday_Mission");
}

void Popup_Sevenday_Mission::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemQuest", pfItemQuest);
    engine::Field(ar, "gauge", gauge);
    engine::Field(ar, "lbTotalPoint", lbTotalPoint);
    engine::Field(ar, "lbRemainTime", lbRemainTime);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "listPointReward", listPointReward);
    engine::Field(ar, "listDays", listDays);
}

namespace {

constexpr float kSelectedScale = 1.2f;

}  // namespace

// Gives each threshold an equal share of the bar, however far apart the point values are, and
// fills in proportion within a share. With thresholds starting 10, 30, a score of 20 fills the
// first share and half of the second, which is 1.5 / kGaugeSteps.
float Popup_Sevenday_Mission::GaugeFill(int point, const std::array<std::optional<int>, kGaugeSteps>& thresholds) {
    std::array<int, kGaugeSteps> t{};
    int previous = 0;
    // A missing threshold repeats the one before it, so the values do not drop to zero midway. 10,
    // none, 30 becomes 10, 10, 30.
    for (int i = 0; i < kGaugeSteps; ++i) previous = t[i] = thresholds[i].value_or(previous);
    // Reaching the last threshold fills the bar, and points beyond it change nothing.
    if (point >= t[kGaugeSteps - 1]) return 1.0f;
    for (int k = 0; k < kGaugeSteps; ++k) {
        // Stops at the first threshold not yet passed. A score equal to a threshold stops there
        // with its share full.
        if (t[k] < point) continue;
        const int from = k == 0 ? 0 : t[k - 1];
        const double span = static_cast<double>(t[k]) - from;
        // Two equal thresholds give a span of zero, and the test avoids dividing by it. Points are
        // widened to double first, so the division keeps its fraction.
        const double part = span > 0 ? std::clamp((static_cast<double>(point) - from) / span, 0.0, 1.0) : 1.0;
        return static_cast<float>((k + part) / kGaugeSteps);
    }
    return 1.0f;
}

void Popup_Sevenday_Mission::ShowPopup_Sevenday_Mission(int day) {
    selectDay = day;
    for (size_t i = 0; i < listDays.size(); ++i) {
        Item_Days* tab = listDays[i].Get();
        if (!tab) continue;
        // The tabs keep this callback, so it holds a reference that can be tested in case the
        // popup is gone when it runs.
        engine::Ref<Popup_Sevenday_Mission> self(this);
        tab->SetInfo(static_cast<int>(i) + 1, [self](int d) {
            if (Popup_Sevenday_Mission* p = self.Get()) p->Day_CB(d);
        });
        tab->transform().SetLocalScale({1, 1, 1});
    }
    RedrawPoint();
    RedrawList();
    RedrawPointReward();
    SelectTab(selectDay);
    UserData& user = UserData::Instance();
    // An event that has already ended shows zero and not a negative time.
    remianTime = std::max<int64_t>(
        0, user.SevenMissionData().GetEndDate().Seconds() - user.GetGameTime().Seconds());
    RedrawTimer();
}

void Popup_Sevenday_Mission::SelectTab(int day) {
    for (const engine::Ref<Item_Days>& ref : listDays) {
        Item_Days* tab = ref.Get();
        if (!tab) continue;
        // Matched by the tab's own day and not by its place in listDays. Tabs that do not match
        // are reset, so the earlier selection needs no separate undo.
        const bool selected = tab->day == day;
        tab->transform().SetLocalScale(selected ? engine::Vec3{kSelectedScale, kSelectedScale, 1}
                                                : engine::Vec3{1, 1, 1});
        tab->SetSelectColor(selected ? Item_Days::kWhite : Item_Days::kGrey);
    }
}

void Popup_Sevenday_Mission::Day_CB(int day) {
    selectDay = day;
    RedrawList();
    SelectTab(day);
}

void Popup_Sevenday_Mission::RedrawPoint() {
    const int point = UserData::Instance().SevenMissionData().GetPoint();
    std::array<std::optional<int>, kGaugeSteps> thresholds;
    // Table steps are numbered from 1. A step without a row stays empty here, and GaugeFill
    // bridges it.
    for (int i = 0; i < kGaugeSteps; ++i)
        if (const auto* step = TableManager::Data_SevenMission_Reward.GetInfo(i + 1))
            thresholds[i] = step->GetPoint();
    if (gauge) gauge->SetFillAmount(GaugeFill(point, thresholds));
    if (lbTotalPoint) lbTotalPoint->SetText(std::to_string(point));
    RedrawList();
    CheckDayAlarm();
}

// Rows are pooled: all are hidden, then row n is filled with mission n + 1 of selectDay, and new
// rows are made only when the pool is too short. A day with fewer missions than the last leaves
// the extra rows hidden.
void Popup_Sevenday_Mission::RedrawList() {
    for (const engine::Ref<Item_SevenMission>& row : listMission)
        if (row) row->gameObject()->SetActive(false);
    engine::GameObject* content = scroll && scroll->content ? scroll->content.Get() : nullptr;
    if (!content) return;
    const auto* missions = TableManager::Data_SevenMission.GetDayQuestList(selectDay);
    const size_t count = missions ? missions->size() : 0;
    for (size_t n = 0; n < count; ++n) {
        Item_SevenMission* row = n < listMission.size() ? listMission[n].Get() : nullptr;
        if (!row) {
            engine::GameObject* go = engine::Templates::Instantiate(pfItemQuest, content);
            row = go ? go->GetComponent<Item_SevenMission>() : nullptr;
            if (!row) {
                engine::LogErrorOnce("Popup_Sevenday_Mission.Item", "Popup_Sevenday_Mission: no row template at " +
                                                                        pfItemQuest);
                return;
            }
            // A place whose row has gone is refilled, so the list does not grow past the number of
            // missions.
            if (n < listMission.size()) listMission[n] = engine::Ref<Item_SevenMission>(row);
            else listMission.emplace_back(row);
        }
        engine::Ref<Popup_Sevenday_Mission> self(this);
        row->SetInfo(selectDay, static_cast<int>(n) + 1, (*missions)[n].GetQuestType(), [self] {
            Popup_Sevenday_Mission* p = self.Get();
            if (!p) return;
            for (const engine::Ref<Item_MissionRewardIcon>& chest : p->listPointReward)
                if (chest) chest->RedrawInfo();
            p->RedrawPoint();
        });
    }
    // Claimable first, then in progress, then claimed, then the hidden rows.
    const auto group = [](const engine::Ref<Item_SevenMission>& ref) {
        const Item_SevenMission* row = ref.Get();
        if (!row || !row->gameObject()->activeSelf()) return 3;
        if (row->IsComplete()) return 2;
        return row->btnGet && row->btnGet->gameObject()->activeSelf() ? 0 : 1;
    };
    // Before sorting, the visible rows are in mission order, and a stable sort keeps that order
    // inside each group. Missions that are claimed, claimable and in progress come out as
    // claimable, in progress, claimed.
    std::stable_sort(listMission.begin(), listMission.end(),
                     [&](const auto& a, const auto& b) { return group(a) < group(b); });
    // The order on screen follows the sibling index, so sorting the vector alone would not move a
    // row.
    for (size_t i = 0; i < listMission.size(); ++i)
        if (Item_SevenMission* row = listMission[i].Get()) row->gameObject()->SetSiblingIndex(static_cast<int>(i));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void Popup_Sevenday_Mission::RedrawPointReward() {
    for (size_t i = 0; i < listPointReward.size(); ++i) {
        Item_MissionRewardIcon* chest = listPointReward[i].Get();
        if (!chest) continue;
        engine::Ref<Popup_Sevenday_Mission> self(this);
        // Claiming one chest sets up all of them again. Points do not change here, so the gauge
        // and list are left alone.
        chest->SetInfo(static_cast<int>(i) + 1, [self] {
            if (Popup_Sevenday_Mission* p = self.Get()) p->RedrawPointReward();
        });
    }
}

// Lights the tab of each day that has a mission finished but not claimed. All alarms are cleared
// first, because the loop below only turns them on.
void Popup_Sevenday_Mission::CheckDayAlarm() {
    for (const engine::Ref<Item_Days>& tab : listDays)
        if (tab) tab->SetAlarm(false);
    const UserSevenMissionData& event = UserData::Instance().SevenMissionData();
    // Days not yet reached give no alarm: with 3 logins only days 1 to 3 are looked at, and
    // further logins stop counting at kEventDays.
    const int lastDay = std::min(event.GetMissionLoginCount(), UserSevenMissionData::kEventDays);
    for (int day = 1; day <= lastDay; ++day) {
        const auto* missions = TableManager::Data_SevenMission.GetDayQuestList(day);
        if (!missions) continue;
        bool waiting = false;
        for (const auto& m : *missions)
            if (!event.IsQuestRewardData(day, m.GetOrder()) &&
                event.GetQuestValue(m.GetQuestType(), m.GetQuestValue()) >= m.GetQuestValue())
                waiting = true;
        // Days start at 1 and listDays at 0. There may be fewer tabs than event days, so the size
        // is checked first.
        if (waiting && day <= static_cast<int>(listDays.size()) && listDays[day - 1])
            listDays[day - 1]->SetAlarm(true);
    }
}

void Popup_Sevenday_Mission::RedrawTimer() {
    if (!lbRemainTime) return;
    // The time is held in 64 bits but formatted as an int, so a value beyond INT_MAX is capped and
    // cannot wrap to a negative one.
    const int left = static_cast<int>(std::min<int64_t>(remianTime, INT_MAX));
    lbRemainTime->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_sevenday_remaintime"),
                                        GameUtil::ConvertTimeToSymbol(left, true, false)));
}

// Counts down from the value taken on opening, without asking for the game time again. The label
// is rewritten once a second and not each frame, and the time stops at zero.
void Popup_Sevenday_Mission::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        remianTime = std::max<int64_t>(0, remianTime - 1);
        timer = 0;
        RedrawTimer();
    }
}

void Popup_Sevenday_Mission::hidePopup() {
    if (isClosing()) return;
    // Missions may have been claimed while the popup was open, so the lobby's mark is redrawn
    // before it closes. The check above keeps a second close from repeating this.
    if (Lobby* lobby = Lobby::Find()) lobby->Redraw_SevenDayMission_Reddot();
    PopupBase::hidePopup();
}
