#pragma once

namespace engine {
class PreferenceStore;
}

// Joins the profile and the design data at start-up. The order the game follows:
//
//   1. TableManager: SetPreferenceStore(&store), SetTextSource(...), then StartLoadTableData().
//   2. ProfileSetup::BindToGame(store), once the load has succeeded.
//   3. UserData::Instance().Load_AllData(), then UserData::Instance().CheckNextDay().
//   4. ProfileServices::SetEvents(...) once the screens that listen exist (until then nothing is told).
//
// The store must outlive the binding (Unbind before it is replaced or destroyed).
class ProfileSetup {
  public:
    ProfileSetup() = delete;

    // The profile reads and writes `store` and looks its rows up in the loaded tables; the tables ask the
    // profile for abilities, the run's chapter and relics and skill levels; the utilities' game clock is
    // the profile's game clock (it reads year 1 until Load_AllData has set it).
    static void BindToGame(engine::PreferenceStore& store);
    // Undoes BindToGame: no store, no tables, the tables' defaults and the device clock again.
    static void Unbind();
};
