#pragma once

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <string>

#include "battle/board/Ball.h"
#include "battle/BattleTypes.h"
#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "battle/board/Peg.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/units/Player.h"
#include "data/TableManager.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "profile/UserData.h"
#include "support/BattleBot.h"
#include "support/BattleEventsProbe.h"

// The real battle: the shipped design data, the battle template and its boards, a camera, the engine's
// input and UI events, in a scene named like the game's. Units are whatever the build links.
class BattleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterBattleTypes();
        auto& tm = TableManager::Instance();
        tm.SetTextSource(TableManager::FileSource(PEG_SOURCE_ASSETS));
        tm.SetPreferenceStore(nullptr);
        tm.SetDeviceLanguage("en");
        tm.SetRemoteValues({});
        tm.SetAfterLoad(nullptr);
        ASSERT_TRUE(tm.StartLoadTableData()) << tm.GetLoadError();
    }

    void SetUp() override {
        engine::Runtime::Reset();
        engine::TweenManager::Reset();
        engine::Physics::Reset();
        engine::Scene::Active().SetName("GameScene");
        engine::Runtime::AddSystem(&engine::Input::Instance());
        engine::Runtime::AddSystem(&engine::EventSystem::Instance());
        engine::Screen::SetSize({750, 1334});
        engine::Input::Instance().SetViewport(0, 0, 750, 1334);
        UserData::ResetInstance();
        engine::Random::Seed(7);
        events = testing_support::BattleEventsProbe{};

        auto* camObj = engine::GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(6.67f);

        root = engine::Templates::Instantiate("Prefabs/Battle/BattleRoot");
        ASSERT_NE(root, nullptr);
        field = root->GetComponentInChildren<GameField>();
        pegs = root->GetComponentInChildren<PegManager>();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(pegs, nullptr);
        field->SetEvents(&events);
    }

    void TearDown() override {
        engine::Runtime::Reset();
        engine::TweenManager::Reset();
        engine::Physics::Reset();
        UserData::ResetInstance();
    }

    // A run with these balls (kind, level), the player's HP and attack.
    static void SetRun(std::vector<std::pair<int, int>> balls, int hp = 100, int atk = 0) {
        auto& run = UserData::Instance().StageData();
        run.GetList_Ball().clear();
        for (auto [idx, level] : balls) run.AddBall(idx, level);
        run.SetPlayerHP(hp);
        run.SetPlayerMaxHP(hp);
        run.SetPlayerAtk(atk);
    }

    // What the scene flow does when a run starts at a stage.
    bool StartStage(int chapter, int stage) {
        field->InitField();
        pegs->InitAbility();
        return field->SetBattle(chapter, stage);
    }

    // Only the board: a fresh copy of map `idx` with the first ball of the run readied on it.
    bool StartBoard(int mapIdx) {
        pegs->InitPeg();
        return pegs->InitMap(mapIdx);
    }

    static void Frame(int n = 1) { testing_support::BattleBot::Frame(n); }

    // Delivers a contact of `ball` with `other` the way the physics does after a step.
    static void Touch(Ball* ball, engine::GameObject* other) {
        engine::Collision2D c;
        c.gameObject = other;
        c.ownCollider = ball->coll.Get();
        ball->OnCollisionEnter2D(c);
    }
    // Readies the run's first ball on `mapIdx` and puts it in flight without moving it (tests drive its
    // contacts by hand).
    void InFlight(int mapIdx, int ballIdx, int level) {
        ASSERT_TRUE(StartBoard(mapIdx));
        pegs->SetReadyBall(ballIdx, level);
        pegs->SetPegState(PegManager::E_PEGFIELD_STATE::SHOOT);
        pegs->ball->StartShoot();
        if (auto* rb = pegs->ball->rigid.Get()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    // The first peg of the board with this kind and shape that is on.
    Peg* FindPeg(E_PEG kind, bool rect = false) const {
        for (Peg* p : pegs->GetMap()->GetListPeg())
            if (p->GetPegType() == kind && p->IsRect() == rect && !p->IsPegOff() &&
                p->gameObject()->activeSelf())
                return p;
        return nullptr;
    }
    // A monster of table row `idx` standing in `slot` (0: queued), in its lane.
    Monster* AddMonster(int idx, int slot) {
        auto* go = engine::Templates::Instantiate(field->pfMonster, field->parent_Mon.Get());
        auto* m = go->GetComponent<Monster>();
        m->SetField(field);
        m->SetMonster(idx, slot);
        const auto* info = TableManager::Data_Monster.GetInfo(idx);
        (info->GetPosType() == 1 ? field->listMon_Ground : field->listMon_Sky).push_back(m);
        return m;
    }
    static constexpr int kGroundMonster = 101;
    static constexpr int kSkyMonster = 107;

    testing_support::BattleEventsProbe events;
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
    GameField* field = nullptr;
    PegManager* pegs = nullptr;
};
