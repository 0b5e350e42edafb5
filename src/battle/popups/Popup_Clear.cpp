/*
 * Settles a won chapter as soon as the popup is shown: it pays the rewards, builds their icons,
 * moves the chapter progress and then empties the run record. What the later steps need is read
 * from the record first and kept in fields or locals. OK only starts the way back to the lobby,
 * handing over the stored totals and two callbacks that depend on whether a new chapter opened.
 */
#include "battle/popups/Popup_Clear.h"

#include <string>
#include <utility>

#include "battle/BattleTypes.h"
#include "battle/GameScenePopups.h"
#include "core/SoundManager.h"
#include "core/RewardData.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "battle/popups/RunResult.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

void RegisterPopup_Clear() {
    engine::TypeRegistry::Register<Popup_Clear>("Popup_Clear").Method("OnClick_OK", &Popup_Clear::OnClick_OK);
}

void Popup_Clear::ShowPopup_Clear() {
    SetDontBackButton(true);
    // A second show of the open popup must not grant the chapter twice.
    if (granted_) return;
    granted_ = true;
    UserData& user = UserData::Instance();
    UserStageData& run = user.StageData();
    const int chapter = run.GetChapter();
    const int maxChapter = user.GetMaxChapter();
    // Read before AddExp, so the event logged at the end carries the level the player cleared the
    // chapter with.
    const int levelBefore = user.GetLevel();
    const TableInfo::ChapterInfo* row = TableManager::Data_Chapter.GetInfo(chapter);
    isFirstGame = run.IsFirstGame();
    rewardGold = run.GetStageGold();
    rewardExp = run.GetStageExp();
    // With a highest cleared chapter of 3, clearing 4 pays the first-clear amount and clearing 2
    // again pays the ordinary one. Without a table row only the experience collected in the run is
    // paid.
    if (row) rewardExp += maxChapter < chapter ? row->GetClearExp_First() : row->GetClearExp();

    user.AddExp(rewardExp);
    user.AddGoods(E_GOODS::GOLD, rewardGold, true);

    engine::GameObject* parent = gameObject();
    // Icons go under the scroll content, else under the scroll object, else under the popup
    // itself.
    if (engine::ScrollRect* s = scroll.Get()) parent = s->content.Get() ? s->content.Get() : s->gameObject();
    RunResult::AddIcon(pfItem_Reward, parent,
                       RewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(rewardGold), 1),
                       0);
    RunResult::AddIcon(pfItem_Reward, parent, RewardData(E_REWARD::EXP, 0, BigInt(rewardExp), 1), 0.2f);

    RewardDatas scrolls;
    const int count = row ? row->GetScrollCount() : 0;
    for (int i = 0; i < count; ++i)
        scrolls.AddRewardData(E_REWARD::SCROLL, engine::Random::Range(0, 6), BigInt(1), 1);
    user.SetReward(scrolls);
    int position = 0;
    // Gold and experience used 0 and 0.2, so scrolls go on at 0.4, 0.6 and so on. The position
    // advances only for an entry that is present, so an empty one leaves no gap.
    for (const RewardDatas::Entry& entry : scrolls.GetRewardDatas())
        if (entry)
            RunResult::AddIcon(pfItem_Reward, parent, *entry, 0.4f + 0.2f * static_cast<float>(position++));

    // Only a first clear opens a chapter: a replay neither moves the selection nor announces anything.
    if (maxChapter < chapter) {
        user.SetMaxChapter(chapter);
        // If the table ends at chapter 10 and 10 is selected, 10 >= 11 fails: the clear is
        // recorded, but the selection stays and isNewChapter remains false.
        if (TableManager::Data_Chapter.GetMaxChapter() >= user.GetSelectChapter() + 1) {
            isNewChapter = true;
            user.SetSelectChapter(user.GetSelectChapter() + 1);
        }
    }
    // Must come after the chapter, gold, experience and first-game flag have been read from the
    // run.
    run.RemoveStageData();
    Orvel_Log::LogEvent("chapter_clear_" + std::to_string(chapter),
                        std::pair<std::string, std::string>("idx", std::to_string(levelBefore)));
}

void Popup_Clear::OnClick_OK() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (leaving_) return;
    leaving_ = true;
    if (!isFirstGame)
        if (Orvel_Ads* ads = Orvel_Ads::Instance()) ads->ShowInterstitial();
    // After the fade back the queue runs: the chapter unlock, the fly-in's level-ups and shop unlock, then
    // the review request.
    const bool newChapter = isNewChapter;
    // Both callbacks capture a copy of the flag instead of the popup, which is hidden right after
    // this call and need not exist when they run.
    RunResult::ReturnToLobby(
        rewardGold, rewardExp, isFirstGame, [newChapter] { RequestReview(newChapter); },
        [newChapter] { QueueChapterUnlock(newChapter); });
    hidePopup();
}

void Popup_Clear::QueueChapterUnlock(bool newChapter) {
    if (!newChapter) return;
    // The selection was already moved on when the popup was shown, so this is the newly opened
    // chapter.
    const int chapter = UserData::Instance().GetSelectChapter();
    if (!GameScenePopups::Get().ShowPopup_Unlock_Chapter(chapter))
        engine::LogError("Popup_Clear: chapter " + std::to_string(chapter) + " opened without its announcement");
}

void Popup_Clear::RequestReview(bool newChapter) {
    const UserData& user = UserData::Instance();
    const int reached = user.GetMaxChapter();
    if (!newChapter || (reached != 2 && reached != 4) || user.IsReview()) return;
    if (!GameScenePopups::Get().ShowPopup_Review())
        engine::LogInfo("Popup_Clear: no review request after chapter " + std::to_string(reached));
}

void Popup_Clear::Serialize(engine::Archive& ar) {
    engine::Field(ar, "scroll", scroll);
}
