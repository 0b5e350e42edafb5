/*
 * Fills a chapter pack card from its table row: picture, rewards and title.
 */
#include "lobby/Chapter_Pack.h"

#include "core/Format.h"
#include "core/GameResources.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTypes.h"
#include "profile/Item_Reward.h"

void RegisterChapter_Pack() {
    engine::TypeRegistry::Register<Chapter_Pack>("Chapter_Pack");
}

void Chapter_Pack::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "listReward", listReward);
}

void Chapter_Pack::SetInfo(int chapter) {
    const TableInfo::ShopChapterPackInfo* info = TableManager::Data_ShopChapterPack.GetInfo(chapter);
    // Leaving before the assignment keeps packInfo in step with what the card still shows.
    if (!info) return;
    packInfo = info;
    if (engine::Image* bg = spBG.Get()) bg->SetSprite(GameResources::GetUISprite(info->GetImg()));
    const auto& rewards = info->GetRewardDatas();
    // Stops at the shorter list: with four cells and six rewards, the last two rewards are not
    // drawn.
    for (size_t i = 0; i < listReward.size() && i < rewards.size(); ++i)
        if (Item_Reward* cell = listReward[i].Get()) cell->SetInfo(rewards[i]);
    // The row's name serves as a format string that takes the chapter number.
    if (lbTitle) lbTitle->SetText(Format::Apply(info->GetName(), chapter));
}
