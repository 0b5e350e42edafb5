/*
 * Checks how the cloud section of the service settings is read, from the shipped file and from
 * inline JSON. A rejected value has to log one error and leave the default, while good values are
 * taken as written.
 */
#include <gtest/gtest.h>

#include "platform/SafeLogCapture.h"
#include "services/ServiceSettings.h"

namespace {

TEST(CloudSettings, TheShippedFileSetsNoServerSoANewPlayerUsesTheLocalFile) {
    SafeLogCapture log;
    const ServiceSettings s = ServiceSettings::LoadFile(ServiceSettings::ShippedFile());
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(s.cloud.serverAddress, "");
    EXPECT_GT(s.cloud.deadlineSeconds, 0);
    EXPECT_EQ(s.cloud.maxDocumentBytes, 1 << 20);
}

TEST(CloudSettings, ADeadlineOrCapThatIsNotAboveZeroKeepsTheDefault) {
    const ServiceSettings defaults;
    // Wrong types are covered besides zero and negatives: "5" is a string, and 1.5 is no whole
    // number of bytes. Each text has a single bad value, hence exactly one error.
    for (const char* json :
         {R"({"cloud": {"deadline_seconds": 0}})", R"({"cloud": {"deadline_seconds": "5"}})",
          R"({"cloud": {"max_document_bytes": -1}})", R"({"cloud": {"max_document_bytes": 1.5}})"}) {
        SafeLogCapture log;
        const ServiceSettings s = ServiceSettings::Parse(json);
        EXPECT_EQ(log.ErrorCount(), 1) << json;
        EXPECT_EQ(s.cloud.deadlineSeconds, defaults.cloud.deadlineSeconds) << json;
        EXPECT_EQ(s.cloud.maxDocumentBytes, defaults.cloud.maxDocumentBytes) << json;
    }
    const ServiceSettings set =
        ServiceSettings::Parse(R"({"cloud": {"server_address": "127.0.0.1:7000", "deadline_seconds": 2.5}})");
    EXPECT_EQ(set.cloud.serverAddress, "127.0.0.1:7000");
    // Fractions of a second are allowed here, and 2.5 is exact in binary, so plain equality works.
    EXPECT_EQ(set.cloud.deadlineSeconds, 2.5);
}

}  // namespace
