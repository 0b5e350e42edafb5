#pragma once

#include <array>
#include <string>
#include <string_view>

// The cloud copy of the progress: the nine saved records gathered into one JSON object, each record
// nested as an object under its preference key, in load order.
class SaveBundle {
  public:
    // Where a restore keeps the records it replaced: an object of their texts by key. It stays on the
    // device and is never part of a bundle.
    static constexpr std::string_view BackupKey = "Save_RestoreBackup";

    // The nine record keys in load order.
    static const std::array<std::string_view, 9>& Keys();

    // Every stored record, re-read and re-written (old records gain their defaults; a damaged one is left
    // out with a log).
    static std::string Build();

    // The bundle is outside input. It is checked whole first: at most 1 MiB, nested no deeper than 8, an
    // object whose members under the nine keys (other keys are ignored) are each a record that reads with
    // exact types and in-range keys (a game clock ahead of the device clock is set to now, an offline start
    // ahead of the game clock to that clock).
    // Only then are its records written, all in one commit with a backup of the records they replace; keys
    // it lacks keep their local record. Refused:
    // false, nothing written, reason logged.
    static bool Restore(std::string_view text);
};
