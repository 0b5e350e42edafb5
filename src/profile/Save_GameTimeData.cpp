/*
 * Saves and loads the game clock and energy timer, keeping the timer from going below zero.
 */
#include "profile/Save_GameTimeData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_GameTimeData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["gameTime"] = RecordWriter::Date(gameTime);
    j["energyTimer"] = energyTimer;
    return j;
}

void Save_GameTimeData::Read(const RecordValue& j, RecordReader& r) {
    r.Date(j, "gameTime", gameTime);
    r.Int(j, "energyTimer", energyTimer);
    // The Ok test keeps the repair from running once the reader has failed; otherwise -5 becomes
    // 0.
    if (r.Ok() && energyTimer < 0) {
        r.Repaired("energyTimer " + std::to_string(energyTimer) + " raised to 0");
        energyTimer = 0;
    }
}
