#pragma once

#include <string>

// The player's sign-in: the games platform authenticates the local player, and its one-time server code is
// exchanged for a backend user whose id names the player's cloud document. Main thread, except the
// backend sign-in's continuation, which publishes the user atomically.
class Orvel_SignIn {
  public:
    static Orvel_SignIn& Instance();

    // Configures the games platform, then Login. Not awaited.
    void InitSignIn();
    // Starts the platform sign-in and, on success with the backend available, the backend sign-in.
    void Login();

    // The id of the player's cloud document, or exactly "-" when not signed in. Development builds answer
    // EditorKey().
    std::string UserId() const;
    // The preference "Editor_UserId" when it is set, else the build's built-in development id.
    std::string EditorKey() const;
    void SetEditorKey(std::string key);

    bool IsSignIn_Login() const;
    bool IsBackendLogin() const;
    void LogOut();
    void SetLeaderBoardScore(const std::string& boardId, long long score);
    void ShowLeaderBoard(const std::string& boardId);

    // Back to the state before the first use (process exit, tests).
    static void Shutdown();
};
