#include "services/Orvel_SignIn.h"

#include "engine/prefs/Prefs.h"
#include "services/ServiceSetup.h"

// Placeholder until the sign-in lands: nobody is ever signed in outside development builds.
namespace {
std::string& BuiltInEditorKey() {
    static std::string key = "editor";
    return key;
}
}  // namespace

Orvel_SignIn& Orvel_SignIn::Instance() {
    static Orvel_SignIn instance;
    return instance;
}

void Orvel_SignIn::InitSignIn() { Login(); }
void Orvel_SignIn::Login() {}

std::string Orvel_SignIn::UserId() const {
    if (ServiceSetup::Current().developmentBuild) return EditorKey();
    return "-";
}

std::string Orvel_SignIn::EditorKey() const {
    std::string pref = engine::Prefs::GetString("Editor_UserId", "");
    return pref.empty() ? BuiltInEditorKey() : pref;
}

void Orvel_SignIn::SetEditorKey(std::string key) { BuiltInEditorKey() = std::move(key); }
bool Orvel_SignIn::IsSignIn_Login() const { return false; }
bool Orvel_SignIn::IsBackendLogin() const { return false; }
void Orvel_SignIn::LogOut() {}
void Orvel_SignIn::SetLeaderBoardScore(const std::string&, long long) {}
void Orvel_SignIn::ShowLeaderBoard(const std::string&) {}
void Orvel_SignIn::Shutdown() {}
