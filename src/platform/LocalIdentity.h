#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Local stand-in for the games platform's sign-in. The player is a random id and secret kept in
// identity.json (mode 0600) in the data folder, created at the first sign-in; it is never part of the cloud
// bundle. A sign-in hands out a fresh one-time server code that carries the proof of the secret. Main thread.
class LocalIdentity {
  public:
    explicit LocalIdentity(std::filesystem::path file) : file_(std::move(file)) {}

    // Configures the platform: asking for server codes, and as the active platform. Sign-in needs it.
    void Activate() { active_ = true; }
    bool IsActive() const { return active_; }

    // Reads or creates the identity and calls `done` with whether the player is now authenticated (at once,
    // on this thread). A file that cannot be read as an identity is left alone and the sign-in fails.
    void Authenticate(const std::function<void(bool)>& done);
    bool IsAuthenticated() const { return authenticated_; }
    void SignOut() { authenticated_ = false; }

    // A new one-time server code; "" when not authenticated.
    std::string GetServerAuthCode() const;
    // The platform's own player id; "" when not authenticated.
    const std::string& PlayerId() const { return id_; }

    const std::filesystem::path& file() const { return file_; }

  private:
    bool Load();
    bool Create();

    std::filesystem::path file_;
    bool active_ = false;
    bool authenticated_ = false;
    std::string id_;
    std::string secret_;
};

}  // namespace platform
