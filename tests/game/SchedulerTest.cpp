#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/core/Time.h"
#include "support/GameSceneFixture.h"

namespace {

using SchedulerTest = testing_support::GameSceneTest;

// The scheduler counts the energy timer down once per tick, so the timer shows how many ticks ran.
struct TimerProbe {
    UserData& user = UserData::Instance();
    void Set(int seconds) { user.AddEnergyTimer(seconds - user.GetEnergyTimer(), false); }
    int Get() const { return user.GetEnergyTimer(); }
    // Steps small frames until a tick has just run, so the scheduler's carried-over time is about zero.
    void Align() {
        engine::Time::SetTimeScale(1);
        if (Get() < 5) Set(100);
        int before = Get();
        for (int i = 0; i < 200 && Get() == before; ++i) engine::Runtime::Frame(0.01);
    }
    // One second of scaled time in four exact steps.
    static void OneSecond() {
        for (int i = 0; i < 4; ++i) engine::Runtime::Frame(0.25);
    }
};

TEST_F(SchedulerTest, OneTickPerFrameFollowingScaledTime) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    UserData::Instance().AddGoods(E_GOODS::ENERGY, -1000, false);  // below the maximum: the timer runs
    TimerProbe timer;
    timer.Set(100);
    timer.Align();

    struct Case {
        const char* name;
        float timeScale;
        double delta;
        int frames;
        int ticks;
    } cases[] = {
        // 1/3 s (the cap) at scale 7.5 is a 2.5 s frame: one tick now, one more the next frame.
        {"a 2.5 s frame", 7.5f, 1.0 / 3.0, 1, 1},
        {"its remainder", 0.0f, 1.0 / 3.0, 1, 1},
        {"the half second left over", 0.0f, 1.0 / 3.0, 1, 0},
        {"time scale 2: two ticks per real second", 2.0f, 0.25, 4, 2},
        {"time scale 0: the timer stands still", 0.0f, 0.25, 40, 0},
    };
    for (const Case& c : cases) {
        int before = timer.Get();
        engine::Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) engine::Runtime::Frame(c.delta);
        EXPECT_EQ(before - timer.Get(), c.ticks) << c.name;
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(SchedulerTest, EnergyTimerRunOut) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    UserData& user = UserData::Instance();
    const int chargeValue = TableManager::GetDefineValueInt(Table_Define::energy_charge_value);
    const int chargeTime = TableManager::GetDefineValueInt(Table_Define::energy_charge_time);
    ASSERT_GT(chargeValue, 0);
    ASSERT_GT(chargeTime, 1);
    TimerProbe timer;

    // Well below the maximum: the tick that empties the timer grants energy and starts a new interval.
    user.AddGoods(E_GOODS::ENERGY, -static_cast<int>(user.GetGoods(E_GOODS::ENERGY)), false);
    timer.Align();
    timer.Set(1);
    int64_t energy = user.GetGoods(E_GOODS::ENERGY);
    TimerProbe::OneSecond();
    EXPECT_EQ(user.GetGoods(E_GOODS::ENERGY), energy + chargeValue);
    EXPECT_EQ(timer.Get(), chargeTime);

    // Reaching the maximum: no new interval, and later ticks leave the timer alone.
    user.AddGoods(E_GOODS::ENERGY, 100000, false);
    timer.Set(1);
    TimerProbe::OneSecond();
    EXPECT_TRUE(user.IsEnergyMax());
    EXPECT_EQ(timer.Get(), 0);
    for (int i = 0; i < 3; ++i) TimerProbe::OneSecond();
    EXPECT_EQ(timer.Get(), 0);
}

}  // namespace
