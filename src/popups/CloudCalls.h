#pragma once

#include <functional>
#include <string>

#include "services/Result.h"

// What the settings and the cloud confirmation ask of the sign-in and the cloud document: the defaults are
// Orvel_SignIn and Orvel_Backend. Tests install their own to steer the answers.
class CloudCalls {
  public:
    virtual ~CloudCalls() = default;

    // The id of the player's cloud document, or exactly "-" when not signed in.
    virtual std::string UserId();
    virtual void Login();
    // Each is answered once, on the main thread.
    virtual void SaveData(std::string saveData, std::function<void(Result)> cb);
    virtual void LoadData(std::function<void(Result, std::string)> cb);

    // `calls` must outlive its use (null: the defaults).
    static void Install(CloudCalls* calls);
    static CloudCalls& Get();
};
