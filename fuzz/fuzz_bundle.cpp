// The cloud bundle: the text restored onto a profile holding the fixture records. A bundle that is taken
// loads, and the profile it leaves bundles and restores again.
#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileSetup.h"
#include "profile/SaveBundle.h"
#include "profile/UserData.h"
#include "profile/WallTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    static const WallTime now = *WallTime::FromCivil({2026, 12, 18, 2, 55, 24});
    ProfileServices::SetClock([] { return now; });
    engine::MemoryPreferenceStore store;
    ProfileSetup::BindToGame(store);
    UserData::ResetInstance();
    UserData::Instance().Load_AllData();
    UserData::Instance().CheckNextDay();
    if (SaveBundle::Restore(fuzz::Text(data, size))) {
        UserData::ResetInstance();
        UserData::Instance().Load_AllData();
        UserData::Instance().CheckNextDay();
        const std::string bundle = SaveBundle::Build();
        if (!SaveBundle::Restore(bundle)) fuzz::Fail("a restored profile's own bundle is refused\n" + bundle);
    }
    UserData::ResetInstance();
    ProfileSetup::Unbind();
    return 0;
}
