/*
 * Routes sign-in and cloud-save requests through a replaceable object whose default methods
 * forward to the real services.
 */
#include "popups/CloudCalls.h"

#include "services/Orvel_Backend.h"
#include "services/Orvel_SignIn.h"

namespace {

// A function-local static is initialized on first use, so Install works even during static
// initialization elsewhere.
CloudCalls*& Installed() {
    static CloudCalls* calls = nullptr;
    return calls;
}

}  // namespace

std::string CloudCalls::UserId() { return Orvel_SignIn::Instance().UserId(); }
void CloudCalls::Login() { Orvel_SignIn::Instance().Login(); }

void CloudCalls::SaveData(std::string saveData, std::function<void(Result)> cb) {
    Orvel_Backend::SaveData(std::move(saveData), std::move(cb));
}

void CloudCalls::LoadData(std::function<void(Result, std::string)> cb) { Orvel_Backend::LoadData(std::move(cb)); }

void CloudCalls::Install(CloudCalls* calls) { Installed() = calls; }

CloudCalls& CloudCalls::Get() {
    static CloudCalls defaults;
    // Looked up on every call, so a later Install takes effect for callers that do not keep the
    // returned reference.
    CloudCalls* calls = Installed();
    return calls ? *calls : defaults;
}
