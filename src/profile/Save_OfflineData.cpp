/*
 * Saves and loads the offline start and the quick-claim flag and count.
 */
#include "profile/Save_OfflineData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_OfflineData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["offlineTime"] = RecordWriter::Date(offlineTime);
    j["isOfflineFastAds"] = isOfflineFastAds;
    j["offlineFastCount"] = offlineFastCount;
    return j;
}

void Save_OfflineData::Read(const RecordValue& j, RecordReader& r) {
    // The start is not compared with a clock here; SaveBundle::Restore does that for cloud data.
    r.Date(j, "offlineTime", offlineTime);
    r.Bool(j, "isOfflineFastAds", isOfflineFastAds);
    r.Int(j, "offlineFastCount", offlineFastCount);
}
