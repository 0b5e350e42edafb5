/*
 * Writes events to a log in a temporary folder and reads the file back, checking its JSON lines
 * and how a failed write is reported.
 */
#include "platform/EventLog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/SafeLogCapture.h"
#include "platform/TempDir.h"

namespace {

TEST(EventLog, AppendsOneLinePerEventWithParametersInOrder) {
    TempDir dir;
    platform::EventLog log(dir.path() / "analytics.jsonl");
    log.Append("backend", "buy_gold_300", {{"idx", "7"}, {"b", "1"}, {"a", "2"}});
    log.Append("attribution", "review_yes", {});

    auto lines = ReadJsonLines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["channel"], "backend");
    EXPECT_EQ(lines[0]["name"], "buy_gold_300");
    std::ifstream raw(dir.path() / "analytics.jsonl");
    std::string first;
    std::getline(raw, first);
    // The raw text is searched because a parsed object need not keep its key order. The order idx,
    // b, a is not alphabetical, so sorted keys would fail here.
    EXPECT_NE(first.find(R"("params":{"idx":"7","b":"1","a":"2"})"), std::string::npos) << first;
    EXPECT_TRUE(lines[0]["utc"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(lines[1]["channel"], "attribution");
    EXPECT_TRUE(lines[1]["params"].empty());
}

TEST(EventLog, AFileThatCannotBeWrittenIsReportedOnce) {
    TempDir dir;
    SafeLogCapture capture;
    // The parent folder does not exist, so both appends below fail, yet one error is expected.
    platform::EventLog log(dir.path() / "missing-folder" / "analytics.jsonl");
    log.Append("backend", "one", {});
    log.Append("backend", "two", {});
    EXPECT_EQ(capture.Errors("Cannot write the event log"), 1);
}

}  // namespace
