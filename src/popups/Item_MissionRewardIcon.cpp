/*
 * Draws a point-reward chest and pays it out when tapped. SetInfo looks up the table row for the
 * chest's order, and RedrawInfo derives the visuals from that row and the player's saved points
 * and claim marks. A tap either claims the rewards or, while the chest cannot be claimed, shows
 * details of an equipment reward. Both paths finish with the owner's callback, which is expected
 * to set the chest up again.
 */
#include "popups/Item_MissionRewardIcon.h"

#include <string>
#include <utility>
#include <vector>

#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopups.h"
#include "popups/PopupsTypes.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "services/Orvel_Log.h"

void RegisterItem_MissionRewardIcon() {
    engine::TypeRegistry::Register<Item_MissionRewardIcon>("Item_MissionRewardIcon")
        .Method("OnClick_Info", &Item_MissionRewardIcon::OnClick_Info);
}

void Item_MissionRewardIcon::Serialize(engine::Archive& ar) {
    engine::Field(ar, "objIsGet", objIsGet);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spComplete", spComplete);
    engine::Field(ar, "itemReward", itemReward);
    engine::Field(ar, "lbPoint", lbPoint);
}

namespace {

// Returns a pointer into the table's data without passing ownership. It is null for a missing row,
// an empty list or an empty first entry.
const RewardData* FirstReward(const TableInfo::SevenDay_RewardInfo* info) {
    if (!info || info->GetRewardDatas().listData.empty()) return nullptr;
    return info->GetRewardDatas().listData.front().get();
}

}  // namespace

void Item_MissionRewardIcon::SetInfo(int order_, std::function<void()> cb_) {
    order = order_;
    cb = std::move(cb_);
    info = TableManager::Data_SevenMission_Reward.GetInfo(order);
    // An order without a table row leaves `info` null: the label is blank and the chest can never
    // be claimed.
    if (lbPoint) lbPoint->SetText(info ? std::to_string(info->GetPoint()) : std::string());
    if (itemReward) {
        // The nested reward item keeps this handler, so it holds a Ref and not `this`; a tap
        // arriving after the chest is gone does nothing.
        engine::Ref<Item_MissionRewardIcon> self(this);
        itemReward->SetTouchCB([self] {
            if (Item_MissionRewardIcon* chest = self.Get()) chest->OnClick_Info();
        });
    }
    RedrawInfo();
}

bool Item_MissionRewardIcon::IsClaimed() const {
    return UserData::Instance().SevenMissionData().IsPointRewardData(order);
}

bool Item_MissionRewardIcon::IsClaimable() const {
    // Reaching the threshold exactly is enough: a 20-point chest is closed at 19 and claimable at
    // 20, until its claim mark is set.
    return info && !IsClaimed() && UserData::Instance().SevenMissionData().GetPoint() >= info->GetPoint();
}

void Item_MissionRewardIcon::RedrawInfo() {
    const bool claimed = IsClaimed();
    if (objIsGet) objIsGet->SetActive(IsClaimable());
    const RewardData* first = FirstReward(info);
    // Only the first reward decides the look: equipment is drawn by the nested reward item,
    // anything else by the plain icon, so the two are not shown together.
    const bool equip = first && first->GetTypeEnum() == E_REWARD::EQUIP;
    if (spIcon) spIcon->gameObject()->SetActive(!equip);
    if (itemReward) {
        itemReward->gameObject()->SetActive(equip);
        if (equip) itemReward->SetInfo(E_REWARD::EQUIP, first->GetIdx(), 1, first->GetGrade());
    }
    if (spComplete) spComplete->SetActive(claimed);
}

void Item_MissionRewardIcon::ShowInfo() {
    const RewardData* first = FirstReward(info);
    if (first && first->GetTypeEnum() == E_REWARD::EQUIP)
        LobbyPopups::Get().ShowPopup_EquipInfo(first->GetIdx(), first->GetGrade(), 1);
}

// Makes the list that is actually granted. Entries are added to a new list, leaving the table's
// own untouched, and each scroll with the random index is replaced by the result of
// GetScrollRandom.
RewardDatas Item_MissionRewardIcon::BuildRewards(const RewardDatas& datas) {
    RewardDatas out;
    for (const RewardDatas::Entry& r : datas.listData) {
        if (!r) continue;
        if (r->GetTypeEnum() == E_REWARD::SCROLL && r->GetIdx() == kRandomRewardIdx)
            out.AddRewardData(GameManager::GetScrollRandom(*r));
        else
            out.AddRewardData(r->GetType(), r->GetIdx(), r->GetValue(), r->GetGrade());
    }
    return out;
}

void Item_MissionRewardIcon::OnClick_Info() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f);
    // This also stops a second payout: once the claim mark is set, further taps take the info
    // path.
    if (!IsClaimable()) {
        ShowInfo();
    } else {
        UserData& user = UserData::Instance();
        // Built once and used for both the grant and the popup. Building it again for the popup
        // could draw a different random scroll from the one the player received.
        const RewardDatas rewards = BuildRewards(info->GetRewardDatas());
        // Mark and rewards are written in this one call.
        user.SevenMissionData().SetPointRewardData(order, true);
        user.SetReward(rewards);
        // The popup takes plain values, so the entries are copied out and empty ones dropped.
        std::vector<RewardData> shown;
        for (const RewardDatas::Entry& r : rewards.listData)
            if (r) shown.push_back(*r);
        LobbyPopups::Get().ShowPopup_Reward(shown);
        // The chest's order is part of the event name, while the "idx" parameter carries the
        // player's level.
        Orvel_Log::LogEvent(Orvel_Log::key_seven_mission_reward + "_" + std::to_string(order),
                            std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
    }
    // The callback sets this chest up again, replacing `cb`: run a copy.
    if (std::function<void()> done = cb) done();
}
