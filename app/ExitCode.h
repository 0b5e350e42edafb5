#pragma once

// The game executable's exit statuses; the README lists them for players and scripts.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadCommandLine = 2,
    kExitDataFolderUnusable = 3,
    kExitProfileInUse = 4,
    kExitStoreUnusable = 5,
    kExitSceneUnusable = 6,
    kExitSdlFailed = 7,
    kExitSavesNotWritten = 8,
    kExitScreenshotNotWritten = 9,
};
