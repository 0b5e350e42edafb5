#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/CloudDocumentStore.h"

namespace platform {
class LocalIdentity;
}
class CloudConnection;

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

    // The signed-in backend user with its token; null until the backend sign-in succeeds. Any thread.
    std::shared_ptr<const platform::CloudUser> User() const;

    // Back to the state before the first use (process exit, tests). Call after the cloud worker has stopped.
    static void Shutdown();

  private:
    Orvel_SignIn() = default;
    void SetUser(std::shared_ptr<const platform::CloudUser> user);

    std::string editorKey;    // "" = the settings' built-in id
    std::string signin_code;  // the platform's last server code; cleared once handed to the backend
    CloudConnection* auth = nullptr;
    std::unique_ptr<platform::LocalIdentity> platform_;

    mutable std::mutex userMutex_;
    std::shared_ptr<const platform::CloudUser> user;
    // Raised by LogOut and Shutdown, so that a backend sign-in still running then is not published.
    std::atomic<int> epoch_{0};
};
