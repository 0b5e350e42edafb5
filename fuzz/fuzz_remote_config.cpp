// Remote configuration: the fetched text parsed as the backend parses it, and its values laid over the
// design tables as at start-up.
#include <string>

#include "FuzzSupport.h"
#include "data/TableManager.h"
#include "platform/RemoteConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    platform::RemoteConfigFile::Content content = platform::RemoteConfigFile::Parse(fuzz::Text(data, size));
    if (!content.ok) return 0;
    auto& tm = TableManager::Instance();
    tm.SetRemoteValues(RemoteValues(content.values.begin(), content.values.end()));
    fuzz::RunLoader([] {
        fuzz::LoadTables();
        (void)TableManager::GetDefineValueInt("energy_max");
    });
    tm.SetRemoteValues({});
    return 0;
}
