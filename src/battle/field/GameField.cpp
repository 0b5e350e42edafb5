/*
 * Runs a stage from building its board and monsters to the walk into the next one. A turn goes
 * from bombs to the player's attack, then to the monsters one at a time, and NextMonsterAction
 * decides between a new turn, the stage end and the death flow. Monsters live in a ground and a
 * sky list, where slot 0 means still queued for entry. After a stage, a road ball picks one of
 * three roads, and SetNextStage applies it. Popups and scene flow go through Events(), with
 * fallbacks where a popup or flow reports that it did not act.
 */
#include "battle/field/GameField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/BattleTypes.h"
#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "battle/effects/Eff_Bomb.h"
#include "battle/units/Monster.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/units/Player.h"
#include "core/GameUtil.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "profile/GameManager.h"
#include "profile/ProfileEnums.h"
#include "profile/UserData.h"

namespace {

constexpr int kAbilityBombAtk = 5;
constexpr int kAbilityBombsBack = 103;
constexpr int kAbilityBombSelfHurt = 109;
constexpr int kAbilityRoadHeal = 112;
constexpr int kAbilityBombBlind = 115;
constexpr int kAbilityEquipRevive = 10034;
// Home position of the field; InitField and ShakeBattleField both return to it, so they must
// agree.
constexpr engine::Vec3 kFieldRest{0, 3, 0};

engine::Color Html(std::string_view code) {
    auto c = GameUtil::ConvertColorHexToRGB(code, true);
    return {c.r, c.g, c.b, c.a};
}

UserStageData& Run() {
    return UserData::Instance().StageData();
}

}  // namespace

void RegisterGameField() {
    engine::TypeRegistry::Register<GameField>("GameField");
}

void GameField::Serialize(engine::Archive& ar) {
    engine::Field(ar, "objBattleField", objBattleField);
    engine::Field(ar, "pegManager", pegManager);
    engine::Field(ar, "pfMonster", pfMonster);
    engine::Field(ar, "pfEffBomb", pfEffBomb);
    engine::Field(ar, "parent_Mon", parent_Mon);
    engine::Field(ar, "parent_Player", parent_Player);
    engine::Field(ar, "parent_Eff", parent_Eff);
    engine::Field(ar, "player", player);
    engine::Field(ar, "spFade", spFade);
    engine::Field(ar, "spBG", spBG);
}

void GameField::Awake() {
    // The board and player get their way back to the field here, before a stage is built.
    if (pegManager) pegManager->SetField(this);
    if (player) player->SetField(this);
}

BattleEvents& GameField::Events() const {
    return events_ ? *events_ : BattleEvents::None();
}

// --- stage

void GameField::ClearMonsters() {
    // The lists hold raw pointers, so they are emptied together with the objects they point to.
    for (Monster* m : listMon_Ground) engine::GameObject::Destroy(m->gameObject());
    for (Monster* m : listMon_Sky) engine::GameObject::Destroy(m->gameObject());
    listMon_Ground.clear();
    listMon_Sky.clear();
}

void GameField::InitField() {
    if (player) player->StartIdle();
    ClearMonsters();
    // Stays at BATTLE_END until SetBattle has succeeded, so a cleared field does not count as a
    // running battle.
    gameState = E_INGAME_STATE::BATTLE_END;
    stageMaxMonster = 0;
    stageKillMonster = 0;
    isRelicReward = false;
    if (pegManager) {
        for (size_t i = 0; i < 3; ++i) {
            // The lists may be shorter than three or hold empty references, so both are checked
            // per road.
            if (i < pegManager->list_RoadIcon.size() && pegManager->list_RoadIcon[i])
                pegManager->list_RoadIcon[i]->gameObject()->SetActive(false);
            if (i < pegManager->list_RoadFire.size() && pegManager->list_RoadFire[i])
                pegManager->list_RoadFire[i]->gameObject()->SetActive(false);
        }
    }
    Run().InitBallCount();
    if (pegManager) pegManager->InitPeg();
    if (objBattleField) objBattleField->transform().SetLocalPosition(kFieldRest);
    // Stops bombs still in flight, whose landing would otherwise call SetBombDmg on the next
    // stage.
    for (Eff_Bomb* b : list_EffBomb) b->HideBomb();
}

// Common exit for a stage that cannot be built: it keeps the reason in buildFailure_, leaves the
// battle state and ends the run.
void GameField::EndRunForMissingData(const std::string& what) {
    engine::LogError("GameField: " + what + "; the run ends");
    buildFailure_ = what;
    gameState = E_INGAME_STATE::BATTLE_END;
    Events().EndRun();
}

// Builds a stage in order: table checks, board, background, monsters, player. The state becomes
// BATTLE only after all required parts exist; on failure it returns false with the run already
// ended. It does not clear old monsters, so InitField has to run first.
bool GameField::SetBattle(int chapter, int stage) {
    buildFailure_.clear();
    stageInfo = TableManager::Data_Stage.GetStageInfo(chapter, stage);
    std::string where = "chapter " + std::to_string(chapter) + " stage " + std::to_string(stage);
    if (!stageInfo) {
        EndRunForMissingData("no stage row for " + where);
        return false;
    }
    // Check the spawn rows before building anything, so a broken stage never shows a half-built field.
    const auto* rows = TableManager::Data_MonsterGroup.GetStageInfos(stage);
    if (!rows || rows->empty()) {
        EndRunForMissingData("no monster group for " + where);
        return false;
    }
    for (const auto& r : *rows) {
        if (!TableManager::Data_Monster.GetInfo(r.GetMonsterIdx())) {
            EndRunForMissingData("no monster row " + std::to_string(r.GetMonsterIdx()) + " for " + where);
            return false;
        }
    }
    if (!pegManager || !pegManager->InitMap(stageInfo->GetMapIdx())) {
        EndRunForMissingData("no board Prefabs/Peg_Map/Map_" + std::to_string(stageInfo->GetMapIdx()) +
                             " (or no ball to shoot) for " + where);
        return false;
    }
    if (spBG) {
        // A missing chapter row is not fatal: the background simply keeps its current picture.
        if (const auto* chap = TableManager::Data_Chapter.GetInfo(chapter))
            spBG->SetSprite(engine::SpriteLibrary::Get(chap->GetImg()));
    }
    if (!CreateMonster(stage)) {
        EndRunForMissingData("monsters could not be made for " + where);
        return false;
    }
    if (player) player->InitPlayer();
    gameState = E_INGAME_STATE::BATTLE;
    // Stored after everything is built, so a failed attempt does not write its stage into the run
    // here.
    Run().SetStage(chapter, stage);
    return true;
}

bool GameField::CreateMonster(int stage) {
    const auto* rows = TableManager::Data_MonsterGroup.GetStageInfos(stage);
    if (!rows) return false;
    // One monster per row. If a template fails midway, those already made stay in the lists until
    // ClearMonsters removes them.
    for (const auto& r : *rows) {
        engine::GameObject* go = engine::Templates::Instantiate(pfMonster, parent_Mon.Get());
        Monster* m = go ? go->GetComponent<Monster>() : nullptr;
        if (!m) {
            engine::LogError("GameField: no monster template at " + pfMonster);
            if (go) engine::GameObject::Destroy(go);
            return false;
        }
        m->SetField(this);
        m->SetMonster(r.GetMonsterIdx(), r.GetPos());
        const auto* info = TableManager::Data_Monster.GetInfo(r.GetMonsterIdx());
        // Whatever is not GROUND goes to the sky list, so each monster is in exactly one lane.
        if (info && info->GetPosType() == static_cast<int>(E_MON_POSTYPE::GROUND))
            listMon_Ground.push_back(m);
        else
            listMon_Sky.push_back(m);
    }
    // Equals the monsters of both lanes together, queued ones included.
    stageMaxMonster = static_cast<int>(rows->size());
    return true;
}

// --- the turn

void GameField::StartBombAttack() {
    // Without bombs the routine is skipped, and with it the pause before the player's attack.
    if (pegManager && pegManager->GetBombCount() > 0)
        StartRoutine(ShootBombAttack());
    else
        StartPlayerAttack();
}

// Works out the bomb damage once for the whole volley, throws the bombs at intervals and then
// starts the attack. The results sit in members because each bomb reads them later, on landing,
// through SetBombDmg.
engine::Routine GameField::ShootBombAttack() {
    isBombPlayerDmg = false;
    bombPlayerDmg = 0;
    int dmg = TableManager::GetDefineValueInt("bomb_atk");
    if (GameManager::IsAbilityActive(kAbilityBombAtk)) dmg += GameManager::GetAbilityValue(kAbilityBombAtk);
    // Reductions come before the doubling: 30 - 15 - 5 = 10, doubled to 20. The other order would
    // give 40.
    if (GameManager::IsAbilityActive(kAbilityBombsBack)) dmg -= 15;
    if (GameManager::IsAbilityActive(kAbilityBombBlind)) dmg -= 5;
    if (GameManager::IsAbilityActive(kAbilityBombSelfHurt)) {
        dmg *= 2;
        isBombPlayerDmg = true;
        // A percentage of maximum HP, rounded down: 5 percent of 130 is 6.5, so 6 per bomb.
        if (player)
            bombPlayerDmg = static_cast<int>(
                std::floor(GameManager::GetAbilityValue(kAbilityBombSelfHurt) / 100.0 * player->GetMaxHP()));
    }
    // Abilities lower the bomb; a negative bomb would heal the monsters it lands on.
    bombDmg = std::max(0, dmg);

    // The count is copied before it is reset, since the loop below spans several waits and needs a
    // fixed number.
    int count = pegManager ? pegManager->GetBombCount() : 0;
    if (pegManager) pegManager->InitBombCount();
    engine::Vec3 start{};
    if (player)
        start =
            player->trStartPos ? player->trStartPos->transform().position() : player->transform().position();
    // Landing spots depend on the player alone, a little ahead and below. They are for looks, as
    // the damage reaches both lanes wherever the bomb falls.
    float landY = start.y - 0.4f;
    for (int i = 0; i < count; ++i) {
        float x = start.x + engine::Random::Range(1.3f, 1.8f);
        if (Eff_Bomb* bomb = GetBombObj()) bomb->StartBomb(start, {x, landY, 0});
        co_await engine::WaitSeconds{kBombInterval};
    }
    co_await engine::WaitSeconds{kBombToAttack};
    StartPlayerAttack();
}

void GameField::SetBombDmg() {
    // Runs once per landing bomb, so a volley of three hits every living monster up to three
    // times.
    int blind =
        GameManager::IsAbilityActive(kAbilityBombBlind) ? GameManager::GetAbilityValue(kAbilityBombBlind) : 0;
    // Takes the lane by value: a killed monster may be erased from the real list by MonsterDie,
    // which would break the iteration. It walks from the last entry to the first.
    auto hitLane = [&](std::vector<Monster*> lane) {
        for (auto it = lane.rbegin(); it != lane.rend(); ++it) {
            Monster* m = *it;
            if (!m->IsAlive()) continue;
            // Applied before the damage and independent of it, so a bomb reduced to 0 damage still
            // blinds.
            if (blind > 0) m->AddDebuffCount(E_MON_DEBUFF::BLIND, blind);
            if (bombDmg > 0) m->SetDmg(bombDmg, nullptr, 1);
        }
    };
    hitLane(listMon_Ground);
    hitLane(listMon_Sky);
    // Also per bomb: three landings at 6 each cost the player 18.
    if (isBombPlayerDmg && bombPlayerDmg > 0 && player) player->AddDmg(bombPlayerDmg, false, true);
}

Eff_Bomb* GameField::GetBombObj() {
    // An inactive bomb is free; exploding ones are still active and are passed over.
    for (Eff_Bomb* b : list_EffBomb)
        if (!b->gameObject()->activeSelf()) return b;
    engine::GameObject* go = engine::Templates::Instantiate(pfEffBomb, parent_Eff.Get());
    Eff_Bomb* bomb = go ? go->GetComponent<Eff_Bomb>() : nullptr;
    if (!bomb) {
        engine::LogErrorOnce("GameField.Bomb", "GameField: no bomb template at " + pfEffBomb);
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    // Starts inactive like the other free bombs; StartBomb activates it.
    go->SetActive(false);
    bomb->SetField(this);
    list_EffBomb.push_back(bomb);
    return bomb;
}

void GameField::StartPlayerAttack() {
    // Every path ends in EndPlayerAttack or hands over to the player's attack; a path that did
    // neither would stall the turn.
    if (!pegManager || !pegManager->ball) {
        EndPlayerAttack();
        return;
    }
    int kind = pegManager->ball->GetIdx();
    int level = pegManager->ball->GetLevel();
    auto& queue = pegManager->GetListBallData();
    // Kept before RemoveBall takes it off the queue, because the healing case below still needs
    // it. An empty queue gives null.
    PegManager::BallData entry = queue.empty() ? nullptr : queue[0];
    if (entry) entry->SetCount(entry->Count() + 1);
    // Shooting the road ball does not use up an entry of the queue.
    if (kind != E_BALL::ROAD) pegManager->RemoveBall(0);

    // The shot's damage, worked out once here and handed on to the attack.
    const int dmg = pegManager->GetPegDmg(true);
    const int pegDmg = pegManager->GetPegDmg(false);
    // A shot without damage ends the attack before any ball effect, so a healing ball is not
    // consumed by it either.
    if (dmg <= 0) {
        EndPlayerAttack();
        return;
    }
    if (kind == E_BALL::HEALING) {
        // A level 1 healing ball is used up for the whole run; higher levels stay.
        if (level == 1 && entry) Run().RemoveBall(entry);
        if (pegDmg > 0 && player) player->AddHP(pegDmg);
        EndPlayerAttack();
        return;
    }
    // A big ball looks for its target on the ground only, so with just sky monsters left the
    // attack ends without a hit.
    Monster* target = FindAttackMonster(kind == E_BALL::BIG ? 1 : 0);
    if (target && player) {
        player->StartAttack(target, kind, level, dmg, pegDmg);
        return;
    }
    EndPlayerAttack();
}

void GameField::EndPlayerAttack() {
    if (player) player->KillSequence();
    // Both lanes are made ready before the first monster acts, because NextMonsterAction finds its
    // next one by that state.
    for (Monster* m : listMon_Ground) m->SetReadyAction();
    for (Monster* m : listMon_Sky) m->SetReadyAction();
    NextMonsterAction();
}

namespace {

// The alive monster with the lowest slot: ground before sky at equal slots, earlier entries first.
template <class Pred>
Monster* LowestSlot(std::initializer_list<const std::vector<Monster*>*> lanes, Pred pred) {
    Monster* best = nullptr;
    // Serves as an upper bound: slots must be below 99 to be found. The strict comparison keeps
    // the first of equals, so ground slot 2 wins over sky slot 2.
    int bestSlot = 99;
    for (const auto* lane : lanes) {
        for (Monster* m : *lane) {
            if (!m->IsAlive() || !pred(m)) continue;
            if (m->GetPosOrder() < bestSlot) {
                bestSlot = m->GetPosOrder();
                best = m;
            }
        }
    }
    return best;
}

}  // namespace

Monster* GameField::FindAttackMonster(int filter) const {
    auto any = [](Monster*) { return true; };
    // 0 searches both lanes, 1 the ground, 2 the sky; other values find nothing.
    switch (filter) {
        case 0:
            return LowestSlot({&listMon_Ground, &listMon_Sky}, any);
        case 1:
            return LowestSlot({&listMon_Ground}, any);
        case 2:
            return LowestSlot({&listMon_Sky}, any);
        default:
            return nullptr;
    }
}

Monster* GameField::FindNextActionMonster() const {
    // A monster that has left ACTION_WAIT is no longer found, so repeated calls work through the
    // lanes and then return null.
    return LowestSlot({&listMon_Ground, &listMon_Sky},
                      [](Monster* m) { return m->GetState() == Monster::E_MONSTER_STATE::ACTION_WAIT; });
}

void GameField::NextMonsterAction() {
    // Starts at most one monster per call and returns. The method has to be called again after
    // that action for the turn to go on.
    if (Monster* m = FindNextActionMonster()) {
        m->StartMoveAndAttackAction();
        return;
    }
    // Entry comes after the last action, so a monster that just walked in does not act in the same
    // round.
    EnterQueuedMonsters();
    // Queued monsters are in these lists too, so the stage ends only when none are left on the
    // field or waiting.
    if (listMon_Ground.empty() && listMon_Sky.empty()) {
        EndStage();
        return;
    }
    if (player && player->IsAlive()) {
        SetNextTurn();
        return;
    }
    // The next turn is passed along as the continuation and starts only if the player is revived.
    StartDeath([this] { SetNextTurn(); });
}

void GameField::EnterQueuedMonsters() {
    bool entered = false;
    auto enter = [&](const std::vector<Monster*>& lane, E_MON_POSTYPE type) {
        for (Monster* m : lane) {
            // Skips monsters already on the field to reach the first queued one of the lane.
            if (m->GetPosOrder() != 0) continue;
            // The rear slot must be empty for an entry. If it is taken, the queue waits for a
            // later turn.
            if (!FindPosOrderMonster(kMaxSlot, static_cast<int>(type))) {
                m->SetMonsterPosActive();
                entered = true;
            }
            // Leaves after the first queued monster whether or not it entered, so at most one per
            // lane comes in each turn.
            return;
        }
    };
    enter(listMon_Ground, E_MON_POSTYPE::GROUND);
    enter(listMon_Sky, E_MON_POSTYPE::SKY);
    if (entered) Events().RedrawNextMonsterInfo();
}

void GameField::SetNextTurn() {
    // Reload and trash limits are reset first, so the redrawn button shows the new turn's state.
    isReload = false;
    if (pegManager) pegManager->InitTrashCount();
    Events().RedrawTrashButton();
    if (pegManager) pegManager->NextBall();
    if (pegManager && pegManager->GetMap()) pegManager->GetMap()->SetRandomCriticalPeg();
    // Counts down every monster by one, including those still queued in the lists.
    for (Monster* m : listMon_Ground) m->DecreaseCount(1);
    for (Monster* m : listMon_Sky) m->DecreaseCount(1);
}

Monster* GameField::FindPosOrderMonster(int posOrder, int posType) const {
    const std::vector<Monster*>* lane = nullptr;
    if (posType == static_cast<int>(E_MON_POSTYPE::GROUND)) lane = &listMon_Ground;
    if (posType == static_cast<int>(E_MON_POSTYPE::SKY)) lane = &listMon_Sky;
    // A type that is neither ground nor sky has no lane and finds nothing.
    if (!lane) return nullptr;
    for (Monster* m : *lane)
        if (m->GetPosOrder() == posOrder) return m;
    return nullptr;
}

Monster* GameField::FindOverHitNextMonster(Monster* target) const {
    if (!target) return nullptr;
    // Searches behind the target on the ground, skipping gaps: from slot 2 it tries 3, then 4, up
    // to kMaxSlot. A sky target's slot is used the same way, but the result is still a ground
    // monster.
    for (int s = target->GetPosOrder() + 1; s <= kMaxSlot; ++s)
        if (Monster* m = FindPosOrderMonster(s, static_cast<int>(E_MON_POSTYPE::GROUND))) return m;
    return nullptr;
}

std::vector<Monster*> GameField::GetNextMonsterList() const {
    std::vector<Monster*> ground, sky, out;
    for (Monster* m : listMon_Ground)
        if (m->GetPosOrder() == 0) ground.push_back(m);
    for (Monster* m : listMon_Sky)
        if (m->GetPosOrder() == 0) sky.push_back(m);
    // Alternates the lanes, then lets the longer one run out: ground A, B, C and sky X give A, X,
    // B, C.
    for (size_t i = 0; i < std::max(ground.size(), sky.size()); ++i) {
        if (i < ground.size()) out.push_back(ground[i]);
        if (i < sky.size()) out.push_back(sky[i]);
    }
    return out;
}

void GameField::MonsterDie(Monster* monster) {
    // The monster is in one lane, and erasing from the other does nothing. The object itself is
    // not destroyed here.
    std::erase(listMon_Ground, monster);
    std::erase(listMon_Sky, monster);
    AddMonsterKillCount(1);
    Events().RedrawMonsterCount();
}

void GameField::AddMonsterKillCount(int count) {
    UserData::Instance().AchieveData().AddAchieveValue(E_ACHIEVE::MONSTER_KILL, count, true);
    stageKillMonster += count;
}

// --- stage end, road, death

void GameField::EndStage() {
    gameState = E_INGAME_STATE::BATTLE_END;
    if (!stageInfo) return;
    // Without a popup the battle goes on as if it had closed at once.
    if (stageInfo->GetStageNameNum() == 999) {
        Events().ShowPopup_Clear();
        return;
    }
    switch (stageInfo->GetClearReward_Select()) {
        case 1:
            // A false result means no popup was shown, so nobody would continue the run later; the
            // road then starts at once.
            if (!Events().ShowPopup_Clear_Select()) ReadyStageRoad();
            return;
        case 2:
            if (!Events().ShowPopup_Clear_Upgrade()) ReadyStageRoad();
            return;
        default:
            // A stage without a reward choice would leave the run stuck: go straight to the road.
            engine::LogError("GameField: stage " + std::to_string(stageInfo->GetStage()) +
                             " has no clear reward choice");
            ReadyStageRoad();
            return;
    }
}

void GameField::ReadyStageRoad() {
    if (pegManager) {
        pegManager->HidePeg();
        // The board waits while the player walks to the middle; the wait is lifted on arrival,
        // just before the road ball is made ready.
        pegManager->WaitRoadBall(true);
    }
    if (player) {
        engine::TransformTween::MoveLocalX(player->transform(), 0, 1.5f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([this] {
                if (!pegManager) return;
                pegManager->WaitRoadBall(false);
                pegManager->SetReadyBall(E_BALL::ROAD, 1);
            });
    }
    // Draws the roads at once, so they can be seen while the player is still walking.
    RedrawRoadUI();
}

void GameField::RedrawRoadUI() {
    if (!pegManager || !stageInfo) return;
    auto at = [](std::vector<engine::Ref<engine::SpriteRenderer>>& list, int i) -> engine::SpriteRenderer* {
        // Gives null for an index past the end, so a board with fewer than three icons can still
        // be drawn.
        return i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
    };
    for (int i = 0; i < 3; ++i) {
        E_ROAD_TYPE type = stageInfo->GetClearRoadType(i);
        engine::SpriteRenderer* icon = at(pegManager->list_RoadIcon, i);
        engine::SpriteRenderer* fire = at(pegManager->list_RoadFire, i);
        engine::SpriteRenderer* bg = at(pegManager->list_RoadBG, i);
        // Sets a plain state for each road first: fire or icon, no backdrop. The branches below
        // change only what their road type needs, so nothing remains from an earlier draw.
        if (icon) icon->gameObject()->SetActive(type != E_ROAD_TYPE::FIRE);
        if (fire) fire->gameObject()->SetActive(type == E_ROAD_TYPE::FIRE);
        if (bg) bg->gameObject()->SetActive(false);
        if (type == E_ROAD_TYPE::STAGE) {
            int n = stageInfo->GetClearRoadStage(i);
            const char* sprite = "Icon_Boss01";
            engine::Color tint = engine::Color::White();
            // The larger limit is tested first: 2000000 gets the red icon, 20000 the orange one
            // and 500 keeps the white default.
            if (n >= 1000000) {
                sprite = "Icon_Boss03";
                tint = engine::Color::Red();
            } else if (n >= 10000) {
                sprite = "Icon_Boss02";
                tint = Html("#FF8A00");
            }
            if (icon) icon->SetSprite(engine::SpriteLibrary::Get(sprite));
            if (bg) {
                bg->gameObject()->SetActive(true);
                bg->SetColor(tint);
            }
        } else if (type == E_ROAD_TYPE::RELIC) {
            // A relic already taken is drawn as fire, matching how SetNextStage treats that road.
            if (isRelicReward) {
                if (icon) icon->gameObject()->SetActive(false);
                if (fire) fire->gameObject()->SetActive(true);
            } else {
                if (icon) icon->SetSprite(engine::SpriteLibrary::Get("Icon_Chest"));
                if (bg) {
                    bg->gameObject()->SetActive(true);
                    bg->SetColor(Html("#6D00FF"));
                }
            }
        }
    }
}

void GameField::ReadyRoadBallAgain() {
    if (!pegManager) return;
    pegManager->SetReadyBall(E_BALL::ROAD, 1);
    pegManager->HidePeg();
}

void GameField::SetNextStage(int road) {
    // Roads count from 1 here and from 0 in the stage data, hence road - 1 below.
    if (!stageInfo || road < 1 || road > 3) return;
    E_ROAD_TYPE type = stageInfo->GetClearRoadType(road - 1);
    // The relic can be taken once per stage; a second ball down that road burns.
    if (type == E_ROAD_TYPE::RELIC && isRelicReward) type = E_ROAD_TYPE::FIRE;

    if (type == E_ROAD_TYPE::FIRE) {
        // The road healing ability also spares the player the fire damage.
        if (player && !GameManager::IsAbilityActive(kAbilityRoadHeal))
            player->AddDmg(kFireRoadDamage, false, false);
        // Fire does not lead onward: the player shoots another road ball, after a revive if the
        // damage was fatal.
        if (!player || player->IsAlive())
            ReadyRoadBallAgain();
        else
            StartDeath([this] { ReadyRoadBallAgain(); });
        return;
    }
    if (type == E_ROAD_TYPE::RELIC) {
        // Shared by the popup and the case without one. The flag is set before the redraw, which
        // shows the road as fire because of it.
        auto onClose = [this] {
            isRelicReward = true;
            RedrawRoadUI();
            ReadyRoadBallAgain();
        };
        if (!Events().ShowPopup_Clear_Relic(onClose)) onClose();
        return;
    }

    // Each peg hit heals: 4 hits with an ability value of 2 restore 8 percent. It is done before
    // GoToStage, which can replace the board that holds the count.
    int hits = pegManager ? pegManager->GetPegCollCount() : 0;
    if (player && GameManager::IsAbilityActive(kAbilityRoadHeal) && hits > 0)
        player->AddHP_Percent(hits * GameManager::GetAbilityValue(kAbilityRoadHeal));
    // Copied to locals because the callback runs after the walk, and SetBattle replaces stageInfo.
    int chapter = stageInfo->GetChapter();
    int next = stageInfo->GetClearRoadStage(road - 1);
    // The cover is opaque after 1.5 s and the walk takes 2 s, so the stage changes out of sight.
    StartFade(true, 1.5f);
    if (!player) {
        GoToStage(chapter, next);
        return;
    }
    engine::TransformTween::MoveLocalX(player->transform(), 6, 2)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, chapter, next] {
            // Without a running battle there is nothing to walk into, so the walk-in and the
            // uncovering are skipped.
            if (!GoToStage(chapter, next)) return;
            // Shooting waits until the walk-in is over; the last callback sets READY.
            if (pegManager) pegManager->SetPegState(PegManager::E_PEGFIELD_STATE::WAIT);
            StartFade(false, 1.5f);
            if (!player) return;
            auto& tr = player->transform();
            engine::Vec3 p = tr.localPosition();
            // Moved to the left edge while the cover is still dark, keeping height and depth, then
            // walks from -6 to -2.5.
            tr.SetLocalPosition({-6, p.y, p.z});
            engine::TransformTween::MoveLocalX(tr, -2.5f, 2)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([this] {
                    if (pegManager) pegManager->SetPegState(PegManager::E_PEGFIELD_STATE::READY);
                });
        });
}

bool GameField::GoToStage(int chapter, int stage) {
    // A true result says just that the flow handled the step; whether the battle was really built
    // is read from the state.
    if (Events().NextStage(chapter, stage)) return gameState == E_INGAME_STATE::BATTLE;
    // The scene flow's next-stage step, for builds without the game root.
    auto& run = Run();
    if (player) {
        // HP is stored in the run before the field is reset and SetBattle initialises the player
        // again.
        run.SetPlayerHP(player->GetHP());
        run.SetPlayerMaxHP(player->GetMaxHP());
    }
    InitField();
    bool ok = SetBattle(chapter, stage);
    if (pegManager) pegManager->InitTrashCount();
    run.Save_StageData();
    return ok;
}

void GameField::StartDeath(std::function<void()> continuation) {
    // The delay is tied to this object as its target, so killing the object's tweens also cancels
    // the pending death.
    engine::Tween::Value(0, 1, kDeathDelay, nullptr)
        .SetTarget(gameObject())
        .OnComplete([this, continuation = std::move(continuation)] {
            auto& run = Run();
            if (!player) return;
            // The equipment revive goes first and works once per run. The HP share is rounded
            // down: 30 percent of 55 is 16.5, so 16.
            if (GameManager::IsAbilityActive(kAbilityEquipRevive) && !run.IsEquipRevive()) {
                run.SetEquipRevive();
                // A revive always brings the player back with some HP; 0 HP "alive" helps no one.
                int hp = static_cast<int>(std::floor(GameManager::GetAbilityValue(kAbilityEquipRevive) /
                                                     100.0 * player->GetMaxHP()));
                player->SetRevive(std::max(1, hp));
                continuation();
                return;
            }
            // Once the popup's revive is used, or in a first game, there is no further offer and
            // the run fails.
            if (run.IsRevive() || run.IsFirstGame()) {
                Events().ShowPopup_Failed();
                return;
            }
            Events().ShowPopup_Revive([this, continuation] {
                Run().SetRevive();
                // Integer division rounds down: a maximum of 55 revives with 27. The flag is set
                // with it, so the next death reaches the failed popup.
                if (player) player->SetRevive(player->GetMaxHP() / 2);
                continuation();
            });
        });
}

// --- looks

void GameField::StartFade(bool fadeIn, float time) {
    // Fading in refers to the cover, so true hides the field and false reveals it. The fade starts
    // from the current alpha.
    if (!spFade) return;
    engine::SpriteRenderer* sr = spFade.Get();
    engine::Tween::ToFloat(
        sr, [sr] { return sr->color.a; }, [sr](float a) { sr->SetColor(sr->color.WithAlpha(a)); },
        fadeIn ? 1.0f : 0.0f, time);
}

void GameField::ChangeBGColor(engine::Color color, float duration) {
    if (!spBG) return;
    engine::SpriteRenderer* sr = spBG.Get();
    // An earlier colour change may still run on this renderer; two at once would both write the
    // colour each frame.
    engine::TweenManager::KillTarget(sr);
    engine::Tween::ToColor(
        sr, [sr] { return sr->color; }, [sr](engine::Color c) { sr->SetColor(c); }, color, duration);
}

void GameField::ShakeBattleField() {
    if (!objBattleField) return;
    engine::TweenManager::KillTarget(objBattleField.Get());
    auto& tr = objBattleField->transform();
    // A shake cut short leaves the field off its place. Resetting first keeps repeated bombs from
    // shifting it bit by bit.
    tr.SetLocalPosition(kFieldRest);
    engine::TransformTween::ShakePosition(tr, 0.4f, {0.6f, 0.6f, 0}, 10, 90, true);
}
