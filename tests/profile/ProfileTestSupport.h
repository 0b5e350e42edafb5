/*
 * Gives the profile tests a world held in memory: a preference store, design tables, an event
 * recorder and a clock that stands still. ProfileTest binds them through ProfileServices before
 * each test, so UserData writes into the fake store and reads its numbers from maps the test
 * fills. Tests then look at the record texts in the store, the events counted and the error lines
 * caught from the log. The fakes are fixture members bound by address, so a test may assign a
 * fresh store or events object in place without binding again.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/UserData.h"
#include "profile/WallTime.h"
#include "support/TestClock.h"

// An in-memory store with the commit contract: reads see pending writes, Flush commits them.
class FakePreferenceStore final : public engine::PreferenceStore {
  public:
    // Values are held as text, as SetInt and SetFloat write them, so a test can seed a number as a
    // string. Text that does not start with a number makes stoi throw instead of giving def.
    int GetInt(std::string_view key, int def) override {
        auto v = Read(key);
        return v ? std::stoi(*v) : def;
    }
    void SetInt(std::string_view key, int value) override { Write(key, std::to_string(value)); }
    float GetFloat(std::string_view key, float def) override {
        auto v = Read(key);
        return v ? std::stof(*v) : def;
    }
    void SetFloat(std::string_view key, float value) override { Write(key, std::to_string(value)); }
    std::string GetString(std::string_view key, std::string_view def) override {
        auto v = Read(key);
        return v ? *v : std::string(def);
    }
    void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
    bool HasKey(std::string_view key) override { return Read(key).has_value(); }
    // A deletion is staged as an empty optional, which hides the committed value from readers
    // until Flush erases it. It does not count in writes.
    void DeleteKey(std::string_view key) override { pending[std::string(key)] = std::nullopt; }
    bool Flush() override {
        // Counted even when nothing is pending, so a needless commit shows up in the check at
        // teardown.
        ++flushes;
        for (auto& [k, v] : pending) {
            if (v)
                committed[k] = *v;
            else
                committed.erase(k);
        }
        pending.clear();
        return true;
    }

    // Everything a reader would see, committed or not.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> all = committed;
        for (auto& [k, v] : pending) {
            if (v)
                all[k] = *v;
            else
                all.erase(k);
        }
        return all;
    }
    // An absent key gives nullopt, which a test can tell from a record stored as empty text.
    std::optional<std::string> Text(const std::string& key) const {
        auto all = Snapshot();
        auto it = all.find(key);
        return it == all.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Counts run from the store's creation and survive Flush. A test that wants the writes of one
    // call takes the difference before and after it.
    int WritesOf(const std::string& key) const {
        auto it = writes.find(key);
        return it == writes.end() ? 0 : it->second;
    }

    std::map<std::string, std::string> committed;
    std::map<std::string, std::optional<std::string>> pending;
    std::map<std::string, int> writes;
    int flushes = 0;

  private:
    std::optional<std::string> Read(std::string_view key) const {
        // A pending entry wins even when it is empty: falling through to committed would bring a
        // deleted key back.
        auto p = pending.find(std::string(key));
        if (p != pending.end()) return p->second;
        auto c = committed.find(std::string(key));
        return c == committed.end() ? std::nullopt : std::optional<std::string>(c->second);
    }
    void Write(std::string_view key, std::string value) {
        ++writes[std::string(key)];
        pending[std::string(key)] = std::move(value);
    }
};

// Design data made of plain maps, filled per test.
class FakeTables final : public ProfileTables {
  public:
    struct Item {
        int slot = 0;
        std::map<int, std::pair<int, int>> abilities;  // grade -> (type, value)
    };

    // std::less<> lets find take a string_view without building a std::string. Tests lean on these
    // defaults for expected values, such as a full energy of 30 and a base health of 100.
    std::map<std::string, int, std::less<>> defines = {
        {"energy_max", 30},          {"energy_charge_time", 300},    {"energy_charge_value", 1},
        {"offline_max_time", 28800}, {"quick_offline_cnt", 3},       {"character_atk", 10},
        {"character_hp", 100},       {"energy_get_gem_dailycnt", 4}, {"energy_get_ads_dailycnt", 5}};
    // Rows and maxLevel are set apart: filling rows does not raise the top level, which stays 1
    // until a test sets it.
    std::map<int, LevelRow> levels;
    int maxLevel = 1;
    std::map<int, Item> items;
    std::map<std::pair<int, int>, int> upValues;  // (slot, level) -> stat for every item and grade
    std::map<int, int> relics;
    std::map<int, int> skills;
    std::map<std::tuple<int, int, int>, int> sevenDayTargets;  // (day, order, kind) -> target

    int GetDefineValueInt(std::string_view key) const override {
        auto it = defines.find(key);
        // A missing or misspelt key reads as 0 without a failure.
        return it == defines.end() ? 0 : it->second;
    }
    std::optional<LevelRow> GetLevelRow(int level) const override {
        auto it = levels.find(level);
        return it == levels.end() ? std::nullopt : std::optional<LevelRow>(it->second);
    }
    int GetMaxLevel() const override { return maxLevel; }
    // Presence of the key decides, so an item registered without abilities still exists and has a
    // picture and a name.
    bool HasEquipment(int idx) const override { return items.count(idx) > 0; }
    int GetEquipAbilityType(int idx, int grade) const override { return Ability(idx, grade).first; }
    int GetEquipAbilityValue(int idx, int grade) const override { return Ability(idx, grade).second; }
    std::string GetEquipImage(int idx) const override {
        return HasEquipment(idx) ? "equip_" + std::to_string(idx) : "";
    }
    std::string GetEquipName(int idx) const override {
        return HasEquipment(idx) ? "Item " + std::to_string(idx) : "";
    }
    int GetEquipUpValue(int slot, int level, int, int) const override {
        auto it = upValues.find({slot, level});
        return it == upValues.end() ? 0 : it->second;
    }
    std::optional<int> GetRelicValue(int idx) const override {
        auto it = relics.find(idx);
        return it == relics.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<int> GetSkillTypeValue(int idx) const override {
        auto it = skills.find(idx);
        return it == skills.end() ? std::nullopt : std::optional<int>(it->second);
    }
    // The brackets show that a text came through the tables and is not the bare key.
    std::string GetText(std::string_view key) const override { return "<" + std::string(key) + ">"; }
    std::optional<int> GetSevenDayMissionTarget(int day, int order, int kind) const override {
        auto it = sevenDayTargets.find({day, order, kind});
        return it == sevenDayTargets.end() ? std::nullopt : std::optional<int>(it->second);
    }

  private:
    // An unknown item and a grade without an ability both give type 0 and value 0, so callers
    // cannot tell them apart.
    std::pair<int, int> Ability(int idx, int grade) const {
        auto it = items.find(idx);
        if (it == items.end()) return {0, 0};
        auto g = it->second.abilities.find(grade);
        return g == it->second.abilities.end() ? std::pair<int, int>{0, 0} : g->second;
    }
};

// Counts what the profile tells the screens.
class RecordingEvents final : public ProfileEvents {
  public:
    void RedrawGoods() override { ++goodsRedraws; }
    void RedrawLevel() override { ++levelRedraws; }
    void Redraw_SevenDayMission_Reddot() override { ++sevenDayDots; }
    void RedrawGemPass_Reddot() override { ++gemPassDots; }
    void ShowPopup_LevelUp(int level, const RewardDatas& rewards) override {
        levelUps.push_back(level);
        // Keeps the number of rewards and not the bundle, so nothing here depends on the bundle's
        // lifetime or later changes.
        levelUpRewards.push_back(rewards.GetCount());
    }
    void ShowPopup_Unlock_Equip() override { ++equipUnlocks; }
    void AddMaxHP(int v) override { maxHpAdded.push_back(v); }
    void RedrawBall() override { ++ballRedraws; }
    void SetTrashMaxCount(int v) override { trashMaxCount = v; }
    void SetPegDurable(int v) override { pegDurable = v; }
    void RestartGame() override { ++restarts; }

    int goodsRedraws = 0, levelRedraws = 0, sevenDayDots = 0, gemPassDots = 0, equipUnlocks = 0,
        ballRedraws = 0;
    // For the two setters, -1 marks a call that has not come, so a 0 sent by the profile can still
    // be seen.
    int trashMaxCount = -1, pegDurable = -1, restarts = 0;
    std::vector<int> levelUps, levelUpRewards, maxHpAdded;
};

using testing_support::At;

// Binds fakes for the store, tables, events and clock, and starts each test with a fresh profile. The
// profile never commits by itself (the frame loop does), so a test fails if anything flushed the store
// unless it says how many commits to expect.
class ProfileTest : public ::testing::Test {
  protected:
    // The services are bound before the reset, so a profile built from there on finds the fakes.
    void SetUp() override {
        ProfileServices::SetStore(&store);
        ProfileServices::SetTables(&tables);
        ProfileServices::SetEvents(&events);
        // The lambda reads now at each call, so a test can move time by assigning it.
        ProfileServices::SetClock([this] { return now; });
        UserData::ResetInstance();
        // This lambda and the clock's capture the fixture, so neither may outlive it: TearDown
        // puts the old sink back and unbinds the clock. Messages of other levels are dropped.
        previousSink = engine::SetLogSink([this](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Error) errors.emplace_back(msg);
        });
    }
    void TearDown() override {
        // Looks at the store as it is now. Assigning a new store sets its count back to 0, so a
        // test that does so in a loop expects the commits of its last store.
        EXPECT_EQ(store.flushes, expectedFlushes) << "the profile must leave commits to the frame loop";
        engine::SetLogSink(previousSink);
        // The profile is reset before its services are unbound, so the reset does not run against
        // null ones.
        UserData::ResetInstance();
        ProfileServices::SetStore(nullptr);
        ProfileServices::SetTables(nullptr);
        ProfileServices::SetEvents(nullptr);
        ProfileServices::SetClock(nullptr);
    }

    UserData& user() { return UserData::Instance(); }
    // Matches a part of any error line caught since the test began or last cleared errors; order
    // and repeats do not matter.
    bool Logged(std::string_view part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    FakePreferenceStore store;
    FakeTables tables;
    RecordingEvents events;
    // Fixed so that stamped records have known text: this moment is written as 12/18/2026
    // 02:55:24.
    WallTime now = At(2026, 12, 18, 2, 55, 24);
    std::vector<std::string> errors;
    engine::LogSink previousSink;
    int expectedFlushes = 0;
};

// The nine records of tests/fixtures/profile/records.txt, one "key text" pair a line, in load order.
std::vector<std::pair<std::string, std::string>> RecordFixtures();

// Writes one record through the writer of its profile part.
void RewriteRecord(UserData& user, const std::string& key);
