/*
 * Feeds Format a table of templates and checks both the resulting text and whether a complaint was
 * logged. A malformed placeholder stays as written while the good ones beside it are still filled.
 * Since a malformed text is reported only once, each one here has to be new to the process.
 */
#include <gtest/gtest.h>

#include "core/Format.h"
#include "core/LogCapture.h"

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
    // True when exactly one "Format text" log entry is expected, false when there must be none.
    bool malformed;
};

TEST(Format, FillsAndToleratesDataTexts) {
    // Zero patterns set a minimum width: 123 under {0:00} is not cut, and -5 becomes "-05" because
    // the sign does not count as a digit.
    const std::vector<Case> cases = {
        {"Stage {0}", {3}, "Stage 3", false},
        {"{0:n0}", {1234567}, "1,234,567", false},
        {"{0:n0}", {-99999}, "-99,999", false},
        {"{0:N2}", {1234.5}, "1,234.50", false},
        {"{0:n0}", {2.5}, "3", false},  // half away from zero, not to even
        {"{0:n0}", {BigInt::Parse("123456789012345678901").value()}, "123,456,789,012,345,678,901", false},
        {"{0:00}:{1:00}", {2, 5}, "02:05", false},
        {"{0:0000}", {7}, "0007", false},
        {"{0:00}", {123}, "123", false},
        {"{0:00}", {-5}, "-05", false},
        {"{0:D3}", {7}, "007", false},
        {"{0:F1}", {0.05f}, "0.1", false},
        {"{0}", {2.5f}, "2.5", false},
        {"{0}", {0.1f}, "0.1", false},  // shortest form of the float, not of its double widening
        {"{0}", {100000.0}, "100000", false},
        {"{0}", {1e20}, "1E+20", false},
        {"{1} / {0}", {"a", "b"}, "b / a", false},
        {"{0:n0}", {"text"}, "text", false},  // texts ignore the format part
        {"{{0}} is {0}", {1}, "{0} is 1", false},
        // What the data may get wrong: kept as written, never a failure.
        {"Recover {1}%", {20}, "Recover {1}%", true},
        {"50% {", {1}, "50% {", true},
        {"a } b", {}, "a } b", true},
        {"{x} {0}", {1}, "{x} 1", true},
        {"{0:zz}", {1}, "{0:zz}", true},
        {"{ {0}", {1}, "{ 1", true},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps one case's entries out of the next count.
        LogCapture log;
        EXPECT_EQ(Format::ApplyList(c.format, c.args), c.expected) << c.format;
        EXPECT_EQ(log.Count("Format text"), c.malformed ? 1 : 0) << c.format;
    }
}

TEST(Format, LogsEachMalformedTextOnce) {
    LogCapture log;
    // The wording is used by this test alone; had another test already reported it, the count
    // would be 0 and not 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Format::Apply("Gold {1} only-once-text", 5), "Gold {1} only-once-text");
    EXPECT_EQ(log.Count("only-once-text"), 1);
    // Doubled braces are reduced to single ones even when no arguments are given.
    EXPECT_EQ(Format::Apply("{{literal}}"), "{literal}");
}

}  // namespace
