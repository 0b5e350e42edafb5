/*
 * Draws and updates the battle HUD: the row of coming balls, the panel of the current ball, the
 * gold, exp and kill counters, the speed button and the pooled number and coin effects. SetBattle
 * hands over the field and the peg manager and has to run before InitUI, which builds the row from
 * the manager's ball list and moves the first card into the panel. The gold and exp shown are the
 * HUD's own numbers, which chase the run's totals: coins add to the gold on arrival, and
 * RedrawReward brings both back to the stored values. Missing widgets are mostly skipped, so a
 * partly wired template still runs.
 */
#include "battle/hud/IngameUI.h"
#include "battle/BattleTypes.h"
#include "battle/popups/Popup_BallInfo.h"
#include "battle/popups/Popup_Pause.h"
#include "battle/popups/Popup_SpeedAds.h"

#include <charconv>
#include <cmath>

#include "battle/board/Ball.h"
#include "battle/effects/Eff_Battle_Goods.h"
#include "battle/effects/Eff_Text.h"
#include "battle/field/GameField.h"
#include "battle/GameScene.h"
#include "battle/hud/Item_NextBall.h"
#include "battle/hud/Next_MonsterInfo.h"
#include "battle/board/PegManager.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/IdxLevelData.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"

namespace {

engine::Color Hex(std::string_view code) {
    ColorRGBA c = GameUtil::ConvertColorHexToRGB(code, true);
    return engine::Color{c.r, c.g, c.b, c.a};
}

// Without a sound manager the click stays silent and the handler carries on.
void PlayBlock() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

// "1", "2", "1.5": the time scale as a player reads it.
std::string PlainNumber(float v) {
    // Whole values go through int so that 2.0 prints as "2" and not "2.000000"; 1.5 falls through
    // to the shortest exact form, "1.5".
    if (std::floor(v) == v) return std::to_string(static_cast<int>(v));
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end of the text has to come from res.ptr.
    return std::string(buf, res.ptr);
}

}  // namespace

// The strings are the lookup names and are independent of the C++ identifiers: changing one breaks
// any data that refers to the handler by it.
void RegisterIngameUI() {
    engine::TypeRegistry::Register<IngameUI>("IngameUI")
        .Method("OnClick_Speed", &IngameUI::OnClick_Speed)
        .Method("OnClick_Pause", &IngameUI::OnClick_Pause)
        .Method("OnClick_TrashBall", &IngameUI::OnClick_TrashBall)
        .Method("OnClick_BallInfo", &IngameUI::OnClick_BallInfo)
        .Method("OnClick_Debuff_Info", &IngameUI::OnClick_Debuff_Info);
}

// Covers the template's wiring. The field, the peg manager, the card row, the effect pools and the
// shown counters are left out, as they are filled at run time.
void IngameUI::Serialize(engine::Archive& ar) {
    engine::Field(ar, "parent_BattleUI", parent_BattleUI);
    engine::Field(ar, "parent_PlayerUI", parent_PlayerUI);
    engine::Field(ar, "parent_MonUI", parent_MonUI);
    engine::Field(ar, "parent_PegFieldEff", parent_PegFieldEff);
    engine::Field(ar, "parent_Battle_Eff", parent_Battle_Eff);
    engine::Field(ar, "pfTextEff", pfTextEff);
    engine::Field(ar, "pfGoodsEff", pfGoodsEff);
    engine::Field(ar, "next_MonsterInfo", next_MonsterInfo);
    engine::Field(ar, "btnPause", btnPause);
    engine::Field(ar, "btnSpeed", btnSpeed);
    engine::Field(ar, "spSpeedAds", spSpeedAds);
    engine::Field(ar, "spGoldIcon", spGoldIcon);
    engine::Field(ar, "spExpIcon", spExpIcon);
    engine::Field(ar, "lbSpeed", lbSpeed);
    engine::Field(ar, "lbStage", lbStage);
    engine::Field(ar, "spMonsterIcon", spMonsterIcon);
    engine::Field(ar, "lbMonsterCount", lbMonsterCount);
    engine::Field(ar, "lbGold", lbGold);
    engine::Field(ar, "lbExp", lbExp);
    engine::Field(ar, "pfItemNextBall", pfItemNextBall);
    engine::Field(ar, "spBall", spBall);
    engine::Field(ar, "lbBallName", lbBallName);
    engine::Field(ar, "lbRemoveCount", lbRemoveCount);
    engine::Field(ar, "lbBallDesc", lbBallDesc);
    engine::Field(ar, "lbBall_Nor", lbBall_Nor);
    engine::Field(ar, "lbBall_Cri", lbBall_Cri);
    engine::Field(ar, "btnRemove", btnRemove);
    engine::Field(ar, "layout_NextBall", layout_NextBall);
    engine::Field(ar, "objTuto_Guide", objTuto_Guide);
}

// The counter tweens target this game object and write through raw pointers to its members, so
// they must end before the members go. The ball, gold icon and row tweens target those transforms
// and need their own kills.
void IngameUI::OnDestroy() {
    engine::TweenManager::KillTarget(gameObject());
    if (spBall) engine::TweenManager::KillTarget(spBall->transform());
    if (spGoldIcon) engine::TweenManager::KillTarget(spGoldIcon->transform());
    if (layout_NextBall) engine::TweenManager::KillTarget(layout_NextBall->transform());
}


// If this comes after InitUI, the card row stays empty and the trash and monster labels keep their
// old text, because those steps return early on a null manager or field.
void IngameUI::SetBattle(GameField* field, PegManager* pegs) {
    gameField_ = field;
    pegManager_ = pegs;
    if (next_MonsterInfo) next_MonsterInfo->SetField(field);
}

void IngameUI::HideGuideTuto() {
    if (objTuto_Guide) objTuto_Guide->SetActive(false);
}

// --- stage start ----------------------------------------------------------------------------------------

void IngameUI::InitUI() {
    // The row is built in full and then loses its first card to the current ball panel: with three
    // balls in the manager's list, the first is drawn large and two cards remain. With no balls,
    // the removal does nothing.
    InitNextBall();
    RemoveNextBall(0);
    RedrawReward(true);
    RedrawTrashButton();
    RedrawMonsterCount();
    RedrawSpeed();
    // Hidden first, so the guide of an earlier stage doesn't linger; further down it comes back
    // for chapter 1, stage 101 alone.
    if (objTuto_Guide) objTuto_Guide->SetActive(false);

    UserData& user = UserData::Instance();
    UserStageData& run = user.StageData();
    if (lbStage) {
        const TableInfo::StageInfo* stage =
            TableManager::Data_Stage.GetStageInfo(run.GetChapter(), run.GetStage());
        // A missing stage row clears the label instead of leaving the previous stage's name.
        lbStage->SetText(stage ? stage->GetStageName() : std::string());
    }
    if (next_MonsterInfo) next_MonsterInfo->RedrawInfo();
    // Uses the same test as OnClick_Speed, so the icon shows while a click would open the ads
    // popup instead of changing the speed.
    if (spSpeedAds) spSpeedAds->gameObject()->SetActive(!user.IsRemoveAds() && !user.IsBoosterAds());
    // The button stays hidden while this is the first game and Tuto_Pin is 0 or was never stored;
    // either one changing is enough to show it at the next InitUI.
    if (btnSpeed)
        btnSpeed->gameObject()->SetActive(!(run.IsFirstGame() && engine::Prefs::GetInt("Tuto_Pin", 0) == 0));
    if (objTuto_Guide && run.GetChapter() == 1 && run.GetStage() == 101) objTuto_Guide->SetActive(true);
    ShowBanner();
}

// A canvas exactly kBannerMinCanvasHeight high still qualifies.
bool IngameUI::WantsBanner(float canvasHeight, bool bannerShown, bool firstGame) {
    return !firstGame && !bannerShown && canvasHeight >= kBannerMinCanvasHeight;
}

// InitUI comes here for each stage; passing the current banner state keeps a banner already on
// screen from being requested again.
void IngameUI::ShowBanner() {
    Orvel_Ads* ads = Orvel_Ads::Instance();
    GameScene* scene = GameScene::GetInstanceOrigin();
    if (!ads || !scene || !scene->canvas) return;
    float height = scene->canvas->transform().size().y;
    if (WantsBanner(height, ads->IsBanner(), UserData::Instance().StageData().IsFirstGame()))
        ads->ShowBanner(platform::AdBannerPosition::BottomCenter);
}

// Resets the pooled effects but keeps them in their lists, so later requests can reuse them
// instead of instantiating new ones.
void IngameUI::RemoveAllEff() {
    for (auto& t : list_Text)
        if (t) t->InitData();
    for (auto& g : list_GoodsEff)
        if (g) g->InitGoods();
}

// --- queue row and current ball -------------------------------------------------------------------------

void IngameUI::InitNextBall() {
    // Old cards go before the manager is checked, so a repeated call never doubles the row and a
    // missing manager leaves it empty.
    for (auto& card : listNextBall)
        if (card) engine::GameObject::Destroy(card->gameObject());
    listNextBall.clear();
    PegManager* pm = pegManager_.Get();
    if (!pm) return;
    for (const auto& data : pm->GetListBallData())
        if (data) AddNewBallList(data->GetIdx(), data->GetLevel());
}

// Cards are appended, so the list order is the order in which the balls were added, and index 0 is
// the next one to be drawn.
void IngameUI::AddNewBallList(int ballIdx, int level) {
    engine::GameObject* parent = layout_NextBall ? layout_NextBall->gameObject() : gameObject();
    engine::GameObject* go = engine::Templates::Instantiate(pfItemNextBall, parent);
    Item_NextBall* card = go ? go->GetComponent<Item_NextBall>() : nullptr;
    if (!card) {
        engine::LogErrorOnce("IngameUI.NextBall", "IngameUI: no queue card template at " + pfItemNextBall);
        // The template may exist but lack the card component; the clone is destroyed so that no
        // stray object stays in the row.
        if (go) engine::GameObject::Destroy(go);
        return;
    }
    listNextBall.emplace_back(card);
    card->SetInfo(ballIdx, level);
}

// Takes a card out of the row and makes its ball the current one. An index outside the row,
// including any index on an empty row, is ignored.
void IngameUI::RemoveNextBall(int order) {
    if (order < 0 || order >= static_cast<int>(listNextBall.size())) return;
    Item_NextBall* card = listNextBall[order].Get();
    // The entry is erased even if its card is already gone, so the cards behind it still move up
    // by one.
    listNextBall.erase(listNextBall.begin() + order);
    if (!card) return;
    // The index and level are read from the card, so this has to come before its destruction.
    SetDrawBall(card->GetIdx(), card->GetLevel());
    engine::GameObject::Destroy(card->gameObject());
}

// An unknown ball index leaves ballInfo null: the old sprite and texts stay, while the scale
// animation still plays.
void IngameUI::SetDrawBall(int ballIdx, int level) {
    ballLevel = level;
    ballInfo = TableManager::Data_Ball.GetInfo(ballIdx);
    if (spBall && ballInfo) spBall->SetSprite(GameResources::GetBallSprite(ballInfo->GetImg()));
    RedrawBall();
    if (spBall) {
        // Ends a shrink from HideCurrentBall that may still be running, which would otherwise pull
        // against this growth to 1.3.
        engine::TweenManager::KillTarget(spBall->transform());
        engine::TransformTween::Scale(spBall->transform(), {1.3f, 1.3f, 1}, 0.2f);
    }
}

void IngameUI::RedrawBall() {
    if (!ballInfo) return;
    if (lbBallName) lbBallName->SetText(ballInfo->GetName() + " Lv." + std::to_string(ballLevel));
    if (lbBallDesc)
        lbBallDesc->SetText(
            Format::Apply(ballInfo->GetAbility_Text(ballLevel), ballInfo->GetAbility_Value(ballLevel)));
    // The value counts as raised only when it is above its origin: origin 10 and value 12 gives
    // the green pair, while 10 and 10 or a lowered value gives the dark pair. The outline keeps
    // the width from the label's own style.
    auto paint = [](engine::Text* label, int origin, int value) {
        if (!label) return;
        label->SetText(std::to_string(value));
        bool raised = origin < value;
        label->color = Hex(raised ? "#00A61A" : "#45233B");
        label->SetOutline(label->style().outlineWidth, Hex(raised ? "#058A14" : "#432239"));
    };
    paint(lbBall_Nor.Get(), ballInfo->GetAtkOrigin(ballLevel), ballInfo->GetAtk(ballLevel));
    paint(lbBall_Cri.Get(), ballInfo->GetCriOrigin(ballLevel), ballInfo->GetCri(ballLevel));
}

// Shrinks the ball to nothing but leaves its object active; the next SetDrawBall scales it up
// again.
void IngameUI::HideCurrentBall() {
    if (!spBall) return;
    engine::TweenManager::KillTarget(spBall->transform());
    engine::TransformTween::Scale(spBall->transform(), {0, 0, 1}, 0.2f);
}

void IngameUI::StartReloadAni() {
    if (!layout_NextBall) return;
    engine::Transform& tr = layout_NextBall->transform();
    // A second reload within the one-second slide must drop the first tween before the row jumps
    // back to x 800, or both would move it.
    engine::TweenManager::KillTarget(tr);
    tr.SetLocalPosition({800, 0, 0});
    engine::TransformTween::MoveLocalX(tr, 0, 1).SetEase(engine::Ease::OutQuad);
}

// --- counters -------------------------------------------------------------------------------------------

void IngameUI::CountUp(int& value, int to, engine::Text* label, const std::string& id) {
    // The tween writes each step back into the counter itself, so a count stopped early leaves the
    // number on screen as the next starting point: a run from 0 to 100 killed at 60 continues from
    // 60. The counter and label must outlive the tween, which is why it is targeted at this
    // object. The id lets gold and exp be stopped separately although they share that target.
    int* v = &value;
    engine::Tween::ValueInt(value, to, kCountUpTime,
                            [v, label](int n) {
                                *v = n;
                                if (label) label->SetText(std::to_string(n));
                            })
        .SetId(id)
        .SetTarget(gameObject())
        .SetEase(engine::Ease::OutQuart);
}

// Both running counts are stopped first, also on the direct path, since a leftover step would
// overwrite the values set here.
void IngameUI::RedrawReward(bool animate) {
    engine::TweenManager::Kill(kGoldTweenId);
    engine::TweenManager::Kill(kExpTweenId);
    UserStageData& run = UserData::Instance().StageData();
    if (animate) {
        CountUp(uiGold, run.GetStageGold(), lbGold.Get(), kGoldTweenId);
        CountUp(uiExp, run.GetStageExp(), lbExp.Get(), kExpTweenId);
        return;
    }
    uiGold = run.GetStageGold();
    uiExp = run.GetStageExp();
    if (lbGold) lbGold->SetText(std::to_string(uiGold));
    if (lbExp) lbExp->SetText(std::to_string(uiExp));
}

// Animates exp alone, so a gold count or coin total in progress is undisturbed.
void IngameUI::RedrawExp() {
    engine::TweenManager::Kill(kExpTweenId);
    CountUp(uiExp, UserData::Instance().StageData().GetStageExp(), lbExp.Get(), kExpTweenId);
}

// Adds to the shown gold only; the run's stored gold isn't touched. A running count is stopped
// first, as its next step would wipe out the addition: stopped at 40, a coin worth 5 shows 45, and
// the rest appears at the next RedrawReward.
void IngameUI::AddRewardGoldUI(int gold) {
    engine::TweenManager::Kill(kGoldTweenId);
    uiGold += gold;
    if (lbGold) lbGold->SetText(std::to_string(uiGold));
    if (!spGoldIcon) return;
    engine::Transform& tr = spGoldIcon->transform();
    engine::TweenManager::KillTarget(tr);
    // The icon snaps to 1.3 and settles back, so coins landing in quick succession each restart
    // the pulse from the same size.
    tr.SetLocalScale({1.3f, 1.3f, 1});
    engine::TransformTween::Scale(tr, {1, 1, 1}, 0.08f);
}

void IngameUI::RedrawTrashButton() {
    PegManager* pm = pegManager_.Get();
    if (!pm) return;
    int used = pm->GetTrashCount(), allowed = pm->GetTrashMaxCount();
    if (lbRemoveCount) lbRemoveCount->SetText(std::to_string(used) + " / " + std::to_string(allowed));
    // Reaching the limit disables the button: "1 / 2" can be clicked, "2 / 2" can't.
    if (btnRemove) btnRemove->SetInteractable(used < allowed);
}

void IngameUI::RedrawMonsterCount() {
    GameField* field = gameField_.Get();
    if (!field || !lbMonsterCount) return;
    lbMonsterCount->SetText(std::to_string(field->GetMonsterKillCount()) + " / " +
                            std::to_string(field->GetMonsterMaxCount()));
}

// --- speed ----------------------------------------------------------------------------------------------

void IngameUI::RedrawSpeed() {
    // Read from the engine and not from a stored copy, so the label is right whoever set the
    // scale, provided this is called afterwards.
    float t = engine::Time::timeScale();
    if (lbSpeed) lbSpeed->SetText("x " + PlainNumber(t));
    if (!btnSpeed) return;
    auto* image = btnSpeed->gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    // The comparisons are exact. A scale such as 1.5 matches none of them, so the label reads "x
    // 1.5" while the button keeps its previous sprite.
    const char* sprite = t == 1   ? "Btn_MainButton_Gray"
                         : t == 2 ? "Btn_MainButton_Green2"
                         : t == 3 ? "Btn_MainButton_Sky"
                                  : nullptr;
    if (sprite) image->SetSprite(GameResources::GetUISprite(sprite));
}

// Changes the engine-wide time scale; going through here keeps the speed button in step with it.
void IngameUI::SetTimeScale(float t) {
    engine::Time::SetTimeScale(t);
    RedrawSpeed();
}

void IngameUI::OnClick_Speed() {
    PlayBlock();
    UserData& user = UserData::Instance();
    if (!user.IsRemoveAds() && !user.IsBoosterAds()) {
        PopupManager::Instance()->ShowPopup_SpeedAds(false);
        return;
    }
    // Any scale other than 1 drops back to 1, so a 3 becomes 1 and not 2.
    SetTimeScale(engine::Time::timeScale() == 1 ? 2.0f : 1.0f);
}

// --- buttons --------------------------------------------------------------------------------------------

void IngameUI::OnClick_Pause() {
    PlayBlock();
    PopupManager::Instance()->ShowPopup_Pause();
}

void IngameUI::OnClick_TrashBall() {
    PegManager* pm = pegManager_.Get();
    // Discarding needs the manager's consent and a peg field in the READY state; a refused click
    // does nothing, not even the sound.
    if (!pm || !pm->IsTrash() || pm->GetPegState() != PegManager::E_PEGFIELD_STATE::READY) return;
    if (!pm->ball || pm->ball->GetIdx() == 0) return;
    // The shrink starts before the change, so a new ball drawn through SetDrawBall can cancel it;
    // in the other order the shrink would hide the new ball.
    HideCurrentBall();
    pm->TrashChangeBall();
    // Comes after the change so that the label and button use the manager's latest count.
    RedrawTrashButton();
    PlayBlock();
}

void IngameUI::OnClick_BallInfo() {
    PegManager* pm = pegManager_.Get();
    // Index 0 is refused as in OnClick_TrashBall, but the peg field's state doesn't matter here,
    // so the popup can also open outside READY.
    if (!pm || !pm->ball || pm->ball->GetIdx() == 0) return;
    PlayBlock();
    PopupManager::Instance()->ShowPopup_BallInfo(pm->ball->GetIdx(), pm->ball->GetLevel(), false, nullptr);
}

void IngameUI::OnClick_Debuff_Info() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_DeBuff_Info();
}

// --- pools ----------------------------------------------------------------------------------------------

Eff_Text* IngameUI::TakeText() {
    // An inactive object counts as free, so the effect's active flag is what marks it as in use.
    for (auto& t : list_Text)
        if (t && !t->gameObject()->activeSelf()) return t.Get();
    engine::GameObject* parent = parent_PegFieldEff ? parent_PegFieldEff.Get() : gameObject();
    engine::GameObject* go = engine::Templates::Instantiate(pfTextEff, parent);
    Eff_Text* eff = go ? go->GetComponent<Eff_Text>() : nullptr;
    if (!eff) {
        engine::LogErrorOnce("IngameUI.Text", "IngameUI: no floating text template at " + pfTextEff);
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    // A new text enters the pool inactive, hence still free: the caller has to start it before the
    // next request, or the same one could be handed out twice.
    go->SetActive(false);
    list_Text.emplace_back(eff);
    return eff;
}

Eff_Battle_Goods* IngameUI::TakeGoods() {
    for (auto& g : list_GoodsEff)
        if (g && !g->gameObject()->activeSelf()) return g.Get();
    engine::GameObject* parent = parent_Battle_Eff ? parent_Battle_Eff.Get() : gameObject();
    engine::GameObject* go = engine::Templates::Instantiate(pfGoodsEff, parent);
    Eff_Battle_Goods* coin = go ? go->GetComponent<Eff_Battle_Goods>() : nullptr;
    if (!coin) {
        engine::LogErrorOnce("IngameUI.Goods", "IngameUI: no coin template at " + pfGoodsEff);
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    go->SetActive(false);
    // The target and the callback are set once, when the coin is created, and not again on reuse.
    coin->trTarget = spGoldIcon ? spGoldIcon->gameObject() : nullptr;
    // The callback holds a raw pointer to this HUD, so a coin must not report its arrival after
    // the HUD is gone.
    coin->onArrive = [this](int gold) { AddRewardGoldUI(gold); };
    list_GoodsEff.emplace_back(coin);
    return coin;
}

// Without a usable template the number is simply not shown; battle logic doesn't depend on the
// effect.
void IngameUI::ShowBattleDmg(engine::Vec3 pos, const std::string& text, engine::Color color) {
    if (Eff_Text* eff = TakeText()) eff->StartEffectDmgAni(pos, text, color);
}

// Draws from the same pool as ShowBattleDmg but plays the text's other animation.
void IngameUI::ShowPegDmgEff(engine::Vec3 pos, const std::string& text, engine::Color color) {
    if (Eff_Text* eff = TakeText()) eff->StartEffect(pos, text, color);
}

// Nothing is added to the counter here; the amount travels with the coin and reaches
// AddRewardGoldUI through its arrival callback.
void IngameUI::StartBattleGoldEff(int gold, engine::Vec3 pos) {
    if (Eff_Battle_Goods* coin = TakeGoods()) coin->StartMonsterDropGoldEff(gold, pos);
}
