/*
 * Shows how far a lost run got and what it earned, and pays out only when OK is pressed. The show
 * method works out the totals, rolls the scrolls and stores everything in `datas`; OnClick_OK
 * grants exactly that set, empties the run and returns to the lobby. The icons and the payout
 * therefore come from the same roll.
 */
#include "battle/popups/Popup_Failed.h"

#include "battle/BattleTypes.h"
#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "battle/popups/RunResult.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"

void RegisterPopup_Failed() {
    engine::TypeRegistry::Register<Popup_Failed>("Popup_Failed")
        .Method("OnClick_OK", &Popup_Failed::OnClick_OK);
}

void Popup_Failed::ShowPopup_Failed() {
    // Leaving by the back key would skip OnClick_OK, and with it both the payout and the emptying
    // of the run.
    SetDontBackButton(true);
    UserStageData& run = UserData::Instance().StageData();
    const int chapter = run.GetChapter();
    isFirstGame = run.IsFirstGame();
    const TableInfo::ChapterInfo* chapterRow = TableManager::Data_Chapter.GetInfo(chapter);
    if (lbChapter)
        lbChapter->SetText(
            Format::Apply(LocalizationManager::Instance().GetLocal("str_chapter_title"), chapter));
    // Without a table row for the stage the label keeps its template text.
    if (lbStage)
        if (const TableInfo::StageInfo* stageRow =
                TableManager::Data_Stage.GetStageInfo(chapter, run.GetStage()))
            lbStage->SetText(stageRow->GetStageName());
    rewardGold = run.GetStageGold();
    rewardExp = run.GetStageExp() + (chapterRow ? chapterRow->GetClearExp() : 0);

    // Starts from an empty set, so showing the popup again does not add to the rewards of an
    // earlier show.
    datas = RewardDatas();
    datas.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(rewardGold), 1);
    datas.AddRewardData(E_REWARD::EXP, 0, BigInt(rewardExp), 1);
    engine::GameObject* parent = gameObject();
    if (engine::ScrollRect* s = scroll.Get()) parent = s->content.Get() ? s->content.Get() : s->gameObject();
    RunResult::AddIcon(pfItem_Reward, parent,
                       RewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(rewardGold), 1),
                       0);
    RunResult::AddIcon(pfItem_Reward, parent, RewardData(E_REWARD::EXP, 0, BigInt(rewardExp), 1), 0.2f);
    const int scrolls = chapterRow ? chapterRow->GetScrollCount() : 0;
    for (int i = 0; i < scrolls; ++i)
        datas.AddRewardData(E_REWARD::SCROLL, engine::Random::Range(0, 6), BigInt(1), 1);
    int position = 0;
    for (const RewardDatas::Entry& entry : datas.GetRewardDatas()) {
        // Gold and experience are in the set for the payout but already have icons from above, so
        // only scrolls are drawn here. Counting scrolls alone puts the first at 0.4 and the second
        // at 0.6.
        if (!entry || entry->rType != E_REWARD::SCROLL) continue;
        RunResult::AddIcon(pfItem_Reward, parent, *entry, 0.4f + 0.2f * static_cast<float>(position++));
    }
}

void Popup_Failed::OnClick_OK() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // A second tap must neither pay the rewards again nor start another return to the lobby.
    if (granted_) return;
    granted_ = true;
    UserData::Instance().SetReward(datas);
    UserData::Instance().StageData().RemoveStageData();
    // Uses the flag stored when the popup was shown, as the run has just been emptied. A first
    // game ends without an ad.
    if (!isFirstGame)
        if (Orvel_Ads* ads = Orvel_Ads::Instance()) ads->ShowInterstitial();
    // The totals come from the fields for the same reason.
    RunResult::ReturnToLobby(rewardGold, rewardExp, isFirstGame);
    hidePopup();
}

void Popup_Failed::Serialize(engine::Archive& ar) {
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "lbChapter", lbChapter);
    engine::Field(ar, "lbStage", lbStage);
}
