// Saved records: "<key> <json>" (a line of tests/fixtures/profile/records.txt). The text goes through
// every record reader, a round trip through the writer where it reads, and the start-up load of the game
// with the text stored under its key.
#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileSetup.h"
#include "profile/RecordJson.h"
#include "profile/SaveBundle.h"
#include "profile/Save_AchieveData.h"
#include "profile/Save_EquipData.h"
#include "profile/Save_GameTimeData.h"
#include "profile/Save_OfflineData.h"
#include "profile/Save_SevenMissionData.h"
#include "profile/Save_ShopData.h"
#include "profile/Save_SkillData.h"
#include "profile/Save_UserData.h"
#include "profile/Save_UserStageData.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"
#include "profile/WallTime.h"

namespace {

// What the writer writes, the reader reads back to the same text.
template <class T>
void RoundTrip(std::string_view text) {
    std::string error;
    auto record = SavedRecord::FromText<T>(text, error);
    if (!record) return;
    const std::string once = RecordJson::Dump(record->ToJson());
    auto again = SavedRecord::FromText<T>(once, error);
    if (!again) fuzz::Fail(std::string(T::Key) + ": its own text does not read back: " + error + "\n" + once);
    const std::string twice = RecordJson::Dump(again->ToJson());
    if (twice != once) fuzz::Fail(std::string(T::Key) + ": the text changes on a second round trip\n" + once +
                                  "\n" + twice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    std::string_view text = fuzz::Text(data, size);
    std::string_view key = "Save_GoodsData";
    if (size_t space = text.find(' '); space != std::string_view::npos && space < 32) {
        key = text.substr(0, space);
        text.remove_prefix(space + 1);
    }
    RoundTrip<Save_UserData>(text);
    RoundTrip<Save_GameTimeData>(text);
    RoundTrip<Save_OfflineData>(text);
    RoundTrip<Save_UserStageData>(text);
    RoundTrip<Save_EquipData>(text);
    RoundTrip<Save_SkillData>(text);
    RoundTrip<Save_ShopData>(text);
    RoundTrip<Save_SevenMissionData>(text);
    RoundTrip<Save_AchieveData>(text);

    static const WallTime now = *WallTime::FromCivil({2026, 12, 18, 2, 55, 24});
    ProfileServices::SetClock([] { return now; });
    engine::MemoryPreferenceStore store;
    store.SetString(key, text);
    ProfileSetup::BindToGame(store);
    UserData::ResetInstance();
    UserData::Instance().Load_AllData();
    UserData::Instance().CheckNextDay();
    // What the game loaded, it can bundle and restore.
    const std::string bundle = SaveBundle::Build();
    if (!SaveBundle::Restore(bundle)) fuzz::Fail("the loaded profile's own bundle is refused\n" + bundle);
    UserData::ResetInstance();
    ProfileSetup::Unbind();
    return 0;
}
