#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/BattleTypes.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "battle/units/MonsterUI.h"
#include "battle/board/PegManager.h"
#include "battle/units/Player.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "profile/EquipData.h"
#include "profile/IdxLevelData.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/UserData.h"
#include "support/EngineFixture.h"

// Design data where only equipment rows exist, so a test can switch abilities on: each granted ability is
// an item of its own at grade 2 in the next free slot.
class AbilityTables final : public ProfileTables {
  public:
    std::map<int, std::pair<int, int>> items;  // item idx -> (ability, value) at grade 2

    int GetDefineValueInt(std::string_view) const override { return 0; }
    std::optional<LevelRow> GetLevelRow(int) const override { return std::nullopt; }
    int GetMaxLevel() const override { return 1; }
    bool HasEquipment(int idx) const override { return items.count(idx) > 0; }
    int GetEquipAbilityType(int idx, int grade) const override { return At(idx, grade).first; }
    int GetEquipAbilityValue(int idx, int grade) const override { return At(idx, grade).second; }
    std::string GetEquipImage(int) const override { return ""; }
    std::string GetEquipName(int) const override { return ""; }
    int GetEquipUpValue(int, int, int, int) const override { return 0; }
    std::optional<int> GetRelicValue(int) const override { return std::nullopt; }
    std::optional<int> GetSkillTypeValue(int) const override { return std::nullopt; }
    std::string GetText(std::string_view key) const override { return std::string(key); }

  private:
    std::pair<int, int> At(int idx, int grade) const {
        auto it = items.find(idx);
        return it == items.end() || grade != 2 ? std::pair<int, int>{0, 0} : it->second;
    }
};

// One monster table row, by its fields that matter to the battle.
struct MonsterRow {
    int posType = 1;  // ground
    int hp = 100;
    int atk = 1;
    int atkType = 1;  // melee
    int boundary = 0;
    int moveValue = 1;
    int moveTurn = 1;
    int atkTurn = 1;
    int coin = 0;
    int exp = 0;
};

struct ShownText {
    std::string text;
    engine::Color color;
};

// A battle field built in code around the real unit templates: the player from "Prefabs/Battle/Player",
// monsters from "Prefabs/Battle/Monster", the effect manager with the real effect templates, and a shot
// controller whose shot damage is the run's attack. What the battle asks of the HUD, the popups and the
// speakers is recorded.
class UnitTest : public testing_support::EngineTest {
  protected:
    static constexpr int kGround = 1;
    static constexpr int kSky = 2;
    static constexpr int kFirstRow = 100;
    static constexpr int kRows = 64;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene::Active().SetName("GameScene");  // abilities answer only in the game scene
        RegisterBattleTypes();
        texts.clear();
        coins.clear();
        sounds.clear();
        errors.clear();
        phaseEnds = deathsHandled = 0;
        tables.items.clear();
        engine::Random::Seed(7);
        ProfileServices::SetStore(&store);
        ProfileServices::SetTables(&tables);
        UserData::ResetInstance();
        TableManager::Data_Monster.infos = {};
        for (int i = 0; i < kRows; ++i) {
            TableInfo::MonsterInfo row;
            row.idx = kFirstRow + i;
            TableManager::Data_Monster.infos.Insert(row.idx, row);
        }
        nextRow = 0;
        TableManager::Data_Ball.infos = {};
        previousSink = engine::SetLogSink([this](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Error) errors.emplace_back(msg);
        });

        auto* fieldObj = engine::GameObject::Create("GameField");
        field = fieldObj->AddComponent<GameField>();
        field->parent_Mon = engine::GameObject::Create("Monsters", fieldObj);
        auto* pmObj = engine::GameObject::Create("PegManager", fieldObj);
        pegs = pmObj->AddComponent<PegManager>();
        field->pegManager = pegs;
        field->SetEvents(&recorder);
        pegs->SetField(field);
        // One ball waits in the queue, so the next turn readies it instead of reloading.
        pegs->GetListBallData().push_back(std::make_shared<IdxLevelData>(1, 1));

        auto* effObj = engine::GameObject::Create("EffectManager");
        effects = effObj->AddComponent<EffectManager>();
        effects->parent_BattleEff = engine::GameObject::Create("BattleEff", effObj);
        effects->parent_UI_Eff = engine::GameObject::Create("UIEff", effObj);

        engine::GameObject* playerObj = engine::Templates::Instantiate("Prefabs/Battle/Player", fieldObj);
        ASSERT_NE(playerObj, nullptr);
        player = playerObj->GetComponent<Player>();
        field->player = player;
        player->SetField(field);
        SetPlayerHP(1000);
    }

    void TearDown() override {
        engine::SetLogSink(previousSink);
        EngineTest::TearDown();
        TableManager::Data_Monster.infos = {};
        TableManager::Data_Ball.infos = {};
        UserData::ResetInstance();
        ProfileServices::SetTables(nullptr);
        ProfileServices::SetStore(nullptr);
    }

    // A clean field for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    void SetPlayerHP(int hp, int maxHp = -1) {
        auto& run = UserData::Instance().StageData();
        run.SetPlayerHP(hp);
        run.SetPlayerMaxHP(maxHp < 0 ? hp : maxHp);
        player->InitPlayer();
    }
    // The shot's damage (with equipment) when no peg was hit.
    static void SetShotDamage(int dmg) { UserData::Instance().StageData().SetPlayerAtk(dmg); }

    void GrantAbility(int ability, int value) {
        int idx = 9001 + static_cast<int>(tables.items.size());
        tables.items[idx] = {ability, value};
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, 1, 2, false);
        // From the last slot down, so the weapon slot stays free the longest.
        UserData::Instance().EquipData().SetEquip(static_cast<E_EQUIP_ORDER>(6 - tables.items.size()), item,
                                                  false);
    }

    // Fills row `idx` of the monster table. Monsters keep pointers into the table, so its rows are all made
    // at set-up and only filled in here: a growing table would move the rows of monsters already spawned.
    static void AddMonsterRow(int idx, const MonsterRow& r) {
        auto* row = const_cast<TableInfo::MonsterInfo*>(TableManager::Data_Monster.GetInfo(idx));
        ASSERT_NE(row, nullptr) << "only rows " << kFirstRow << " to " << kFirstRow + kRows - 1;
        TableInfo::MonsterInfo& info = *row;
        info.idx = idx;
        info.posType = r.posType;
        info.hp = r.hp;
        info.atk = r.atk;
        info.atkType = r.atkType;
        info.atkBoundary = r.boundary;
        info.moveValue = r.moveValue;
        info.moveTurn = r.moveTurn;
        info.atkTurn = r.atkTurn;
        info.coin = r.coin;
        info.exp = r.exp;
        info.img = "mon_1";
    }
    // A monster of a fresh row in its lane, at `slot`.
    Monster* Spawn(int slot, const MonsterRow& r = {}) {
        int idx = kFirstRow + nextRow++;
        AddMonsterRow(idx, r);
        engine::GameObject* go = engine::Templates::Instantiate(field->pfMonster, field->parent_Mon.Get());
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        Monster* m = go->GetComponent<Monster>();
        m->SetField(field);
        EXPECT_TRUE(m->SetMonster(idx, slot));
        (r.posType == kGround ? field->listMon_Ground : field->listMon_Sky).push_back(m);
        return m;
    }

    static void AddBallRow(int idx, std::array<int, 3> abilityValue = {0, 0, 0}) {
        TableInfo::BallInfo info;
        info.idx = idx;
        info.img = "Ball_" + std::to_string(idx + 1);
        info.scale = 0.5f;
        info.abilityValue = abilityValue;
        TableManager::Data_Ball.infos.Insert(idx, info);
    }

    static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }

    // Runs frames of 1/60 s for `seconds` of game time.
    static void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }

    int CountText(const std::string& text) const {
        int n = 0;
        for (const auto& t : texts) n += t.text == text;
        return n;
    }
    int CountSound(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds) n += s == name;
        return n;
    }

    engine::MemoryPreferenceStore store;
    AbilityTables tables;
    GameField* field = nullptr;
    PegManager* pegs = nullptr;
    EffectManager* effects = nullptr;
    Player* player = nullptr;

    std::vector<ShownText> texts;
    std::vector<int> coins;
    std::vector<std::string> sounds;
    std::vector<std::string> errors;
    int phaseEnds = 0;
    int deathsHandled = 0;

  private:
    // Writes what the battle asks for into the fixture's lists.
    class Recorder final : public BattleEvents {
      public:
        explicit Recorder(UnitTest& t) : t_(t) {}
        void ShowBattleDmg(engine::Vec3, const std::string& text, engine::Color c) override {
            t_.texts.push_back({text, c});
        }
        void StartBattleGoldEff(int gold, engine::Vec3) override { t_.coins.push_back(gold); }
        void RedrawTrashButton() override { ++t_.phaseEnds; }
        bool ShowPopup_Revive(std::function<void()>) override {
            ++t_.deathsHandled;
            return true;
        }
        void PlaySfx(std::string_view name, float) override { t_.sounds.emplace_back(name); }

      private:
        UnitTest& t_;
    };
    Recorder recorder{*this};
    engine::LogSink previousSink;
    int nextRow = 0;
};
