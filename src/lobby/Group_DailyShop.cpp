/*
 * Binds the daily shop cards to the profile's offers and keeps the countdown label current.
 * SetInfo has the profile renew its offers when they are due, then binds the cards and records the
 * next midnight. About once a second Update compares that recorded midnight with the current one,
 * and either rebinds everything or only redraws the label.
 */
#include "lobby/Group_DailyShop.h"

#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/Format.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "lobby/Item_DailyShop.h"
#include "lobby/LobbyTypes.h"
#include "profile/UserData.h"

void RegisterGroup_DailyShop() {
    engine::TypeRegistry::Register<Group_DailyShop>("Group_DailyShop");
}

void Group_DailyShop::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbRefreshTimer", lbRefreshTimer);
    engine::Field(ar, "layout", layout);
    engine::Field(ar, "listDaily", listDaily);
}

void Group_DailyShop::SetInfo() {
    UserShopData& shop = UserData::Instance().ShopData();
    // Renewal comes before the loop, so the cards bind to the new offers and not to the ones being
    // replaced.
    if (shop.IsDailyRefresh()) shop.SetDailyRefresh();
    boundNextDay_ = GameUtil::GetOriginNextDayTimeSec(false);
    for (size_t i = 0; i < listDaily.size(); ++i) {
        Item_DailyShop* card = listDaily[i].Get();
        if (!card) continue;
        const int order = static_cast<int>(i);
        // Slots count from 1 and the list from 0: the card at index 2 reads slot 3.
        if (const ShopDailyData* data = shop.GetDailyShopData(order + 1)) {
            card->SetInfo(order, *data);
        } else {
            // A slot the draw left empty shows nothing to take.
            card->order = order;
            card->dailyData.reset();
            card->RedrawInfo();
        }
    }
    RedrawTimer();
}

void Group_DailyShop::RedrawTimer() {
    if (!lbRefreshTimer) return;
    const int64_t remain = GameUtil::GetOriginNextDayTimeSec(false) - GameUtil::GetOriginNowTimeSec(false);
    lbRefreshTimer->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_dailyshop_refresh"),
                                          GameUtil::ConvertRemainTime(remain)));
}

void Group_DailyShop::Update() {
    timer += engine::Time::deltaTime();
    if (timer < 1) return;
    // The excess is dropped, so even a five second frame leads to a single refresh.
    timer = 0;
    // The profile draws new offers at the day roll-over; an open shop then shows them.
    if (GameUtil::GetOriginNextDayTimeSec(false) != boundNextDay_) SetInfo();
    else RedrawTimer();
}
