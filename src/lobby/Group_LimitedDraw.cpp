/*
 * Sells the special draw for gems and keeps the offer's labels current. Both buy buttons go
 * through Draw, which takes payment, counts the achievement, takes the guaranteed picks from the
 * profile, draws the items and opens the popup. It ends with SetInfo so that the labels show the
 * changed countdowns. A one second tick redraws the time left and switches the group's object off
 * when none remains.
 */
#include "lobby/Group_LimitedDraw.h"

#include <string>
#include <utility>

#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "lobby/Lobby_ShopInfo.h"
#include "profile/UserData.h"
#include "services/Orvel_Log.h"

void RegisterGroup_SpecialEquip() {
    engine::TypeRegistry::Register<Group_SpecialEquip>("Group_SpecialEquip")
        .Method("OnClick_Buy_One", &Group_SpecialEquip::OnClick_Buy_One)
        .Method("OnClick_Buy_Ten", &Group_SpecialEquip::OnClick_Buy_Ten)
        .Method("OnClick_EquipInfo", &Group_SpecialEquip::OnClick_EquipInfo)
        .Method("OnClick_RatioInfo", &Group_SpecialEquip::OnClick_RatioInfo);
}

namespace {

const std::string& Local(std::string_view key) {
    return LocalizationManager::Instance().GetLocal(key);
}

void PlayBlock() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

// Returns null for a missing row, logged once per row number, so callers have to check the result.
const TableInfo::ShopInfo* Row(int idx) {
    const TableInfo::ShopInfo* info = TableManager::Data_Shop.GetInfo(idx);
    if (!info)
        engine::LogErrorOnce("Group_SpecialEquip.Row." + std::to_string(idx),
                             "Group_SpecialEquip: no shop row " + std::to_string(idx));
    return info;
}

// With no such row the label keeps the text it had.
void SetPrice(engine::Text* label, int row) {
    const TableInfo::ShopInfo* info = Row(row);
    if (label && info) label->SetText("x " + std::to_string(info->GetPriceValue()));
}

}  // namespace

void Group_SpecialEquip::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTimer", lbTimer);
    engine::Field(ar, "lbDesc10", lbDesc10);
    engine::Field(ar, "lbDesc50", lbDesc50);
    engine::Field(ar, "lbPrice_1", lbPrice_1);
    engine::Field(ar, "lbPrice_10", lbPrice_10);
}

void Group_SpecialEquip::SetInfo() {
    const UserShopData& shop = UserData::Instance().ShopData();
    if (lbDesc10) lbDesc10->SetText(Format::Apply(Local("str_special_desc_3"), shop.GetSpecial_EliteCount()));
    if (lbDesc50) lbDesc50->SetText(Format::Apply(Local("str_special_desc_4"), shop.GetSpecialCount()));
    SetPrice(lbPrice_1.Get(), kRowOne);
    SetPrice(lbPrice_10.Get(), kRowTen);
    RedrawTimer();
}

void Group_SpecialEquip::RedrawTimer() {
    const int64_t remain = UserData::Instance().ShopData().GetSpecial_RemainTime();
    if (lbTimer)
        lbTimer->SetText(Format::Apply(Local("str_popup_sevenday_remaintime"),
                                       GameUtil::ConvertTimeToSymbol(static_cast<int>(remain), true, false)));
    // This switches the group's own object, and zero already counts as over. A later SetInfo with
    // time left switches it on again.
    gameObject()->SetActive(remain > 0);
}

void Group_SpecialEquip::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        // Subtracting keeps the fraction: 1.02 leaves 0.02 for the next tick, so the ticks do not
        // drift.
        timer -= 1.0f;
        RedrawTimer();
    }
}

void Group_SpecialEquip::OnClick_Buy_One() {
    PlayBlock();
    Draw(kRowOne, 1);
}

void Group_SpecialEquip::OnClick_Buy_Ten() {
    PlayBlock();
    Draw(kRowTen, 10);
}

void Group_SpecialEquip::Draw(int row, int draws) {
    const TableInfo::ShopInfo* info = Row(row);
    // A refused payment leaves here, before the achievement, the countdowns or the items are
    // touched. The steps below must stay behind it.
    if (!info || !Lobby_ShopInfo::PayGems(*info)) return;
    UserData& user = UserData::Instance();
    user.AchieveData().AddAchieveValue(E_ACHIEVE::BOX_OPEN_EPIC, draws, true);
    // The whole batch is taken in one call, which moves the draw countdowns, so it must run once
    // per paid draw.
    const UserShopData::SpecialPicks picks = user.ShopData().TakeSpecialPicks(draws);
    // The number of items comes from the shop row's reward and not from `draws`. The two have to
    // agree, 1 for kRowOne and 10 for kRowTen, or the countdowns would move by a different number
    // than was granted.
    const std::vector<RewardData> items = Lobby_ShopInfo::DrawEquips(
        info->GetRewardData().GetIdx(), info->GetRewardData().GetValueInt(), picks.elite, picks.sGrade);
    LobbyPopups::Get().ShowPopup_BoxOpen(kOpenLook, items);
    // The "idx" parameter carries the player's level; which offer was bought shows only in the
    // event key.
    Orvel_Log::LogEvent(draws == 1 ? Orvel_Log::key_buy_special_1 : Orvel_Log::key_buy_special_10,
                        std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
    SetInfo();
}

void Group_SpecialEquip::OnClick_EquipInfo() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_SpecialEquipInfo();
}

void Group_SpecialEquip::OnClick_RatioInfo() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_RatioInfo(kRatioBox);
}
