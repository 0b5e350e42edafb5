/*
 * Signs the player in in two stages and supplies the user id that cloud saves are stored under.
 * The games platform authenticates first; its code is then exchanged for a backend user in a job
 * run by CloudConnection. That job writes the user while other code reads it, so access goes
 * through SetUser and User under a mutex. An epoch number, raised by LogOut and Shutdown, marks
 * jobs begun before it as outdated.
 */
#include "services/Orvel_SignIn.h"

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/LocalIdentity.h"
#include "services/CloudConnection.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"

Orvel_SignIn& Orvel_SignIn::Instance() {
    static Orvel_SignIn instance;
    return instance;
}

void Orvel_SignIn::InitSignIn() {
    const std::filesystem::path& dataDir = ServiceSetup::Current().dataDir;
    if (dataDir.empty()) {
        engine::LogError("Sign-in: no data folder to keep the player identity in");
        return;
    }
    // Created once: a repeated call keeps the platform object and just activates it and logs in
    // again.
    if (!platform_) platform_ = std::make_unique<platform::LocalIdentity>(dataDir / "identity.json");
    platform_->Activate();
    Login();
}

void Orvel_SignIn::Login() {
    if (!platform_) {
        engine::LogError("Sign-in: the games platform is not set up");
        return;
    }
    platform_->Authenticate([this](bool success) {
        // Nothing here tries again later: if the backend is not yet available when the platform
        // answers, another Login call is needed.
        if (!success || !Orvel_Backend::IsBackendInit()) {
            engine::LogInfo(success ? "Sign-in: the backend is not available"
                                    : "Sign-in: the games platform refused");
            return;
        }
        auth = &CloudConnection::Instance();
        signin_code = platform_->GetServerAuthCode();
        // The code is good for one exchange: it leaves here with the request and is kept nowhere.
        std::string code = std::move(signin_code);
        // A moved-from string has unspecified contents, so it is cleared explicitly.
        signin_code.clear();
        const int epoch = epoch_.load();
        auth->Run([this, code = std::move(code), epoch](platform::CloudDocumentStore& store) {
            std::optional<platform::CloudUser> signedIn = store.SignIn(code);
            if (!signedIn) {
                engine::LogError("Sign-in: the backend sign-in failed");
                return;
            }
            // A job started at epoch 4 that gets here after LogOut has made it 5 drops its user,
            // so the old sign-in does not come back.
            if (epoch_.load() != epoch) return;
            SetUser(std::make_shared<const platform::CloudUser>(std::move(*signedIn)));
            engine::LogInfo("Sign-in: signed in to the backend");
        });
    });
}

void Orvel_SignIn::SetUser(std::shared_ptr<const platform::CloudUser> signedIn) {
    std::lock_guard lock(userMutex_);
    user = std::move(signedIn);
}

std::shared_ptr<const platform::CloudUser> Orvel_SignIn::User() const {
    // Returns a shared copy, so the caller's user stays valid after a LogOut.
    std::lock_guard lock(userMutex_);
    return user;
}

// Development builds use the editor key whatever the sign-in state. Otherwise both stages must be
// complete: while the code exchange is still running, the platform counts as signed in but the
// result is still "-".
std::string Orvel_SignIn::UserId() const {
    if (ServiceSetup::Current().developmentBuild) return EditorKey();
    if (IsSignIn_Login())
        if (auto signedIn = User()) return signedIn->userId;
    return "-";
}

// The stored preference wins over the key given to SetEditorKey, which wins over the settings:
// preference "a" and key "b" give "a", and without the preference the result is "b".
std::string Orvel_SignIn::EditorKey() const {
    std::string pref = engine::Prefs::GetString("Editor_UserId", "");
    if (!pref.empty()) return pref;
    return editorKey.empty() ? ServiceSetup::Current().settings.cloud.editorUserId : editorKey;
}

void Orvel_SignIn::SetEditorKey(std::string key) {
    editorKey = std::move(key);
}

bool Orvel_SignIn::IsSignIn_Login() const {
    return platform_ && platform_->IsAuthenticated();
}

bool Orvel_SignIn::IsBackendLogin() const {
    return User() != nullptr;
}

void Orvel_SignIn::LogOut() {
    // Raised rather than reset, so the number a running job captured does not match again.
    ++epoch_;
    SetUser(nullptr);
    if (platform_) platform_->SignOut();
    engine::LogInfo("Sign-in: signed out");
}

void Orvel_SignIn::SetLeaderBoardScore(const std::string& boardId, long long score) {
    if (!IsSignIn_Login()) return;
    engine::LogInfo("Leaderboard " + boardId + ": score " + std::to_string(score) +
                    " (no leaderboards here)");
}

void Orvel_SignIn::ShowLeaderBoard(const std::string& boardId) {
    if (!IsSignIn_Login()) {
        // Only starts the login; the board is not opened once it succeeds, so the player has to
        // ask again.
        Login();
        return;
    }
    engine::LogInfo("Leaderboard " + (boardId.empty() ? std::string("(all)") : boardId) +
                    ": nothing to show here");
}

// The static object itself stays, so InitSignIn can set it up again with a new platform. The epoch
// is kept and raised, not zeroed.
void Orvel_SignIn::Shutdown() {
    Orvel_SignIn& s = Instance();
    ++s.epoch_;
    s.SetUser(nullptr);
    s.platform_.reset();
    s.auth = nullptr;
    s.signin_code.clear();
    s.editorKey.clear();
}
