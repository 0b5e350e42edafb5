/*
 * Runs the battle tab: it draws the chosen chapter, starts a run for energy and keeps the side
 * buttons and their red dots current. SetInfo redraws the whole tab from the profile and the
 * tables, the arrows change the chapter through OnClick_SelectStage, and Update refreshes the
 * event timer once a second. A start goes from OnClick_StartGame through the game scene's fade to
 * PayAndStart, with isStarting_ holding off further taps in between. The side buttons open their
 * popups through LobbyPopups.
 */
#include "lobby/Lobby_BattleInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "battle/GameScene.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/HudUI.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "profile/UserData.h"
#include "lobby/LobbyTypes.h"

void RegisterLobby_BattleInfo() {
    engine::TypeRegistry::Register<Lobby_BattleInfo>("Lobby_BattleInfo") .Method("OnClick_StartGame", &Lobby_BattleInfo::OnClick_StartGame) .Method("OnClick_SelectStage", &Lobby_BattleInfo::OnClick_SelectStage) .Method("OnClick_Offline", &Lobby_BattleInfo::OnClick_Offline) .Method("OnClick_SevenMission", &Lobby_BattleInfo::OnClick_SevenMission) .Method("OnClick_Setting", &Lobby_BattleInfo::OnClick_Setting) .Method("OnClick_First_Reward", &Lobby_BattleInfo::OnClick_First_Reward) .Method("OnClick_Gem_Pass", &Lobby_BattleInfo::OnClick_Gem_Pass) .Method("OnClick_Cheat", &Lobby_BattleInfo::OnClick_Cheat) .Method("OnClick_Dungeon", &Lobby_BattleInfo::OnClick_Dungeon);
}

namespace {

const engine::Color kLockedTint{0.3f, 0.3f, 0.3f, 1};

void PlayBlock() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

void Lobby_BattleInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "btnStart", btnStart);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbChapter", lbChapter);
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbNeedEnergy", lbNeedEnergy);
    engine::Field(ar, "objOffline", objOffline);
    engine::Field(ar, "objDungeon", objDungeon);
    engine::Field(ar, "objSevenMission", objSevenMission);
    engine::Field(ar, "lbSevenMissionTimer", lbSevenMissionTimer);
    engine::Field(ar, "obj_First_Reward", obj_First_Reward);
    engine::Field(ar, "obj_GemPass", obj_GemPass);
    engine::Field(ar, "obj_First_Reward_Dot", obj_First_Reward_Dot);
    engine::Field(ar, "obj_GemPass_Dot", obj_GemPass_Dot);
    engine::Field(ar, "obj_Seven_Dot", obj_Seven_Dot);
}

void Lobby_BattleInfo::SetLobby(Lobby* owner) {
    lobby_ = owner;
}

bool Lobby_BattleInfo::IsChapterOpen(int chapter) {
    // With a best chapter of 3, chapters 1 to 4 are open and 5 is not; 4 is closed too if the
    // table has no row for it.
    return chapter >= 1 && chapter <= UserData::Instance().GetMaxChapter() + 1 &&
           TableManager::Data_Chapter.GetInfo(chapter) != nullptr;
}

int Lobby_BattleInfo::ClampChapter(int chapter) {
    // The inner max keeps the upper bound at 1 or more, because std::clamp needs a range that is
    // not reversed. With 10 chapters, 0 becomes 1 and 12 becomes 10.
    return std::clamp(chapter, 1, std::max(1, TableManager::Data_Chapter.GetMaxChapter()));
}

void Lobby_BattleInfo::SetInfo() {
    UserData& user = UserData::Instance();
    selectChapter = ClampChapter(user.GetSelectChapter());
    // A stored chapter the table does not have (an old or edited record) is put back in range.
    if (selectChapter != user.GetSelectChapter()) user.SetSelectChapter(selectChapter);
    RedrawChapter();
    Show(objOffline, user.GetMaxChapter() >= TableManager::GetDefineValueInt(Table_Define::offline_open_chapter));
    if (lbNeedEnergy)
        lbNeedEnergy->SetText("x " + std::to_string(TableManager::GetDefineValueInt(Table_Define::energy_stage_use)));
    const bool seven =
        user.GetMaxChapter() >= TableManager::GetDefineValueInt(Table_Define::sevenday_open_chapter);
    // Shown before the dot is redrawn, because Redraw_SevenDayMission_Reddot returns at once while
    // this button is inactive.
    Show(objSevenMission, seven);
    if (seven) {
        UserSevenMissionData& event = user.SevenMissionData();
        // Reaching the opening chapter starts the event at the next redraw of this tab, and just
        // once, since a started event is left alone.
        if (!event.IsStartSevenMission()) event.StartSevenMission();
        Redraw_SevenDayMission_Reddot();
    }
    Show(obj_First_Reward, !user.ShopData().IsFirstReward());
    // Has the last word on the event button: it hides it again when the event is over.
    RedrawTimer();
    RedrawGemPass_Reddot();
    Redraw_FirstReward_Reddot();
}

void Lobby_BattleInfo::RedrawChapter() {
    const bool open = IsChapterOpen(selectChapter);
    if (lbChapter)
        lbChapter->SetText(LocalizationManager::Instance().GetLocal("str_chapter") + " " +
                           std::to_string(selectChapter));
    const TableInfo::ChapterInfo* row = TableManager::Data_Chapter.GetInfo(selectChapter);
    // A missing row empties the title, so the name of the chapter shown before does not linger.
    if (lbTitle) lbTitle->SetText(row ? row->GetName() : std::string());
    if (engine::Image* icon = spIcon.Get()) {
        icon->SetSprite(GameResources::GetAtlasSprite(GameResources::Atlas_Chapter,
                                                      "Icon_Stage_" + std::to_string(selectChapter)));
        icon->SetNativeSize();
        // A chapter not reached yet is shown dimmed and cannot be started.
        icon->color = open ? engine::Color{1, 1, 1, 1} : kLockedTint;
    }
    if (btnStart) btnStart->SetInteractable(open);
}

void Lobby_BattleInfo::RedrawTimer() {
    UserData& user = UserData::Instance();
    const UserSevenMissionData& event = user.SevenMissionData();
    if (!event.IsStartSevenMission() || event.IsEndSevenMission()) {
        Show(objSevenMission, false);
        return;
    }
    Show(objSevenMission, true);
    // Seconds left, never below 0: an end at 5000 and a game time of 4400 leave 600, and a time
    // past the end leaves 0. The cap at INT32_MAX below keeps the cast to int in range.
    const int64_t left = std::max<int64_t>(0, event.GetEndDate().Seconds() - user.GetGameTime().Seconds());
    if (lbSevenMissionTimer)
        lbSevenMissionTimer->SetText(
            GameUtil::ConvertTimeToSymbol(static_cast<int>(std::min<int64_t>(left, INT32_MAX)), true, false));
}

void Lobby_BattleInfo::Redraw_SevenDayMission_Reddot() {
    if (!objSevenMission || !objSevenMission->activeSelf()) return;
    // Starts from hidden; the first claimable reward found lights the dot and ends the search.
    Show(obj_Seven_Dot, false);
    const UserSevenMissionData& event = UserData::Instance().SevenMissionData();
    // Days beyond the login count are not searched: after 3 logins, days 1 to 3 are checked, and
    // the event's length is the upper limit.
    const int lastDay = std::min(event.GetMissionLoginCount(), UserSevenMissionData::kEventDays);
    for (int day = 1; day <= lastDay; ++day) {
        const auto* missions = TableManager::Data_SevenMission.GetDayQuestList(day);
        if (!missions) continue;
        for (size_t i = 0; i < missions->size(); ++i) {
            const TableInfo::SevenDay_MissionListInfo& row = (*missions)[i];
            if (event.IsQuestRewardData(day, row.GetOrder())) continue;
            // The lookup counts positions from 1, so list index 0 asks for mission 1.
            const auto* mission =
                TableManager::Data_SevenMission.GetDayMissionInfo(day, static_cast<int>(i) + 1, row.GetQuestType());
            // A mission not claimed yet lights the dot once the recorded progress reaches its
            // target.
            if (mission && event.GetQuestValue(row.GetQuestType(), row.GetQuestValue()) >= mission->GetQuestValue()) {
                Show(obj_Seven_Dot, true);
                return;
            }
        }
    }
    // The point rewards are checked only when no mission has lit the dot. A reward of 50 points
    // counts from a total of 50 on, until it is claimed.
    for (int order = 1; order <= 7; ++order) {
        const TableInfo::SevenDay_RewardInfo* chest = TableManager::Data_SevenMission_Reward.GetInfo(order);
        if (chest && !event.IsPointRewardData(order) && event.GetPoint() >= chest->GetPoint()) {
            Show(obj_Seven_Dot, true);
            return;
        }
    }
}

void Lobby_BattleInfo::RedrawGemPass_Reddot() {
    UserData& user = UserData::Instance();
    const UserShopData& shop = user.ShopData();
    bool dot = false;
    for (const TableInfo::GemPassInfo& row : TableManager::Data_GemPass.GetInfos()) {
        // Ends the loop at the first row above the player's level, which relies on the table being
        // sorted by rising level. At level 5 a row of level 6 stops the search.
        if (row.GetLevel() > user.GetLevel()) break;
        // The free track counts for everyone, while each paid track counts only after its pass was
        // bought. One unclaimed reward on a reached row is enough.
        if (!shop.IsGemPass_Get("FREE", row.GetLevel()) ||
            (shop.IsBuy_GemPass(1) && !shop.IsGemPass_Get("GEM_PASS_1", row.GetLevel())) ||
            (shop.IsBuy_GemPass(2) && !shop.IsGemPass_Get("GEM_PASS_2", row.GetLevel()))) {
            dot = true;
            break;
        }
    }
    Show(obj_GemPass_Dot, dot);
}

void Lobby_BattleInfo::Redraw_FirstReward_Reddot() {
    const UserShopData& shop = UserData::Instance().ShopData();
    // Lit between the first purchase and the claim of its reward.
    Show(obj_First_Reward_Dot, shop.IsBuyIAP() && !shop.IsFirstReward());
}

void Lobby_BattleInfo::OnClick_StartGame() {
    PlayBlock();
    if (isStarting_) return;
    UserData& user = UserData::Instance();
    // Too little energy ends the tap without a word.
    if (user.GetGoods(E_GOODS::ENERGY) < TableManager::GetDefineValueInt(Table_Define::energy_stage_use)) return;
    if (!IsChapterOpen(selectChapter)) return;
    const TableInfo::StageInfo* first = TableManager::Data_Stage.GetStageFirstInfo(selectChapter);
    GameScene* game = GameScene::Instance();
    if (!first || !game) {
        engine::LogError("Lobby_BattleInfo: chapter " + std::to_string(selectChapter) + " has no first stage");
        return;
    }
    // Set only after all the checks have passed, so a refused tap does not lock the button.
    // PayAndStart is what clears it, so further starts depend on the fade running its callback.
    isStarting_ = true;
    const int chapter = selectChapter, stage = first->GetStage();
    // A profile still at level 1 without any experience counts as a first game.
    const bool firstGame = user.GetExp() == 0 && user.GetLevel() == 1;
    engine::Ref<Lobby_BattleInfo> self(this);
    game->FadeToGame(chapter, stage, firstGame, [self] {
        if (Lobby_BattleInfo* tab = self.Get()) tab->PayAndStart();
    });
}

void Lobby_BattleInfo::PayAndStart() {
    // Paid behind the cover, in the frame the run record is written, so both land in one commit.
    isStarting_ = false;
    UserData& user = UserData::Instance();
    user.AddGoods(E_GOODS::ENERGY, -TableManager::GetDefineValueInt(Table_Define::energy_stage_use), true);
    // The recharge countdown starts only if energy is below its maximum after the payment and no
    // countdown is running. One that is already running goes on, so starting a run does not push
    // back the next recharge.
    if (!user.IsEnergyMax() && user.GetEnergyTimer() <= 0)
        user.SetEnergyTimer(TableManager::GetDefineValueInt(Table_Define::energy_charge_time), true);
    if (Lobby* lobby = lobby_.Get())
        if (lobby->hudUI) lobby->hudUI->RedrawEnergy();
}

// Any key other than "L" or "R" leaves the chapter as it is and just saves and redraws it.
void Lobby_BattleInfo::OnClick_SelectStage(const std::string& key) {
    if (key == "L") selectChapter -= 1;
    if (key == "R") selectChapter += 1;
    // Limited by the table, not by progress, so the player can look at locked chapters, which
    // RedrawChapter dims. "L" at chapter 1 gives 0 and comes back to 1.
    selectChapter = ClampChapter(selectChapter);
    UserData::Instance().SetSelectChapter(selectChapter);
    RedrawChapter();
    PlayBlock();
}

void Lobby_BattleInfo::OnClick_Offline() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_Offline();
}

void Lobby_BattleInfo::OnClick_SevenMission() {
    PlayBlock();
    // The popup is asked for day 1, whatever day the event has reached.
    LobbyPopups::Get().ShowPopup_Sevenday_Mission(1);
}

void Lobby_BattleInfo::OnClick_Setting() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_Setting();
}

void Lobby_BattleInfo::OnClick_First_Reward() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_First_Reward();
}

void Lobby_BattleInfo::OnClick_Gem_Pass() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_GemPass();
}

void Lobby_BattleInfo::OnClick_Cheat() {
    PlayBlock();
    LobbyPopups::Get().ShowPopup_Cheat();
}

void Lobby_BattleInfo::OnClick_Dungeon() {
    PlayBlock();
}

void Lobby_BattleInfo::OnEnable() {
    // Before loading is complete the dot is left alone; SetInfo draws it later.
    if (GameScene* game = GameScene::GetInstanceOrigin(); game && game->isLoadComplete)
        Redraw_SevenDayMission_Reddot();
}

void Lobby_BattleInfo::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        // Subtracts a second instead of resetting to 0, so the remainder carries over: 1.02 leaves
        // 0.02. After a long frame of 3.5 seconds the following frames catch up with one redraw
        // each.
        timer -= 1.0f;
        RedrawTimer();
    }
}
