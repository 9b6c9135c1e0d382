/*
 * One fixed entry, varied only in its target, is rendered as a common log line and as a JSON line.
 * Targets with quotes, newlines and bytes that are not UTF-8 check that a request stays within one
 * record.
 */
#include "service/request_log.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace voradial {
namespace {

RequestLogEntry Entry(std::string_view target) {
  RequestLogEntry entry;
  entry.remote = "127.0.0.1";
  entry.method = "GET";
  entry.target = target;
  entry.version = "HTTP/1.1";
  entry.status = 200;
  entry.bytes = 130;
  // The 123 milliseconds show in the JSON time only; the common log line stops at the second.
  entry.time = WallTime(std::chrono::milliseconds(1798925137123));  // 2027-01-02 21:25:37.123
  entry.took = std::chrono::microseconds(215);
  entry.release = "9aed64f1cfd7";
  return entry;
}

TEST(RequestLogTest, WritesTheCommonLogFormat) {
  EXPECT_EQ(CommonLogLine(Entry("/v1/search?area=201&exchange=200")),
            "127.0.0.1 - - [02/Jan/2027:21:25:37 +0000] \"GET /v1/search?area=201&exchange=200 "
            "HTTP/1.1\" 200 130\n");
}

TEST(RequestLogTest, EscapesWhatCouldForgeALine) {
  // Each such byte becomes \x and two uppercase hex digits, so the target can neither close the
  // quoted request nor start a new line.
  EXPECT_EQ(CommonLogLine(Entry("/a\"b\\c\n\x1b\xff")),
            "127.0.0.1 - - [02/Jan/2027:21:25:37 +0000] \"GET /a\\x22b\\x5Cc\\x0A\\x1B\\xFF "
            "HTTP/1.1\" 200 130\n");
}

TEST(RequestLogTest, WritesJsonLines) {
  const std::string line = JsonLogLine(Entry("/a\"\n\xff"));
  ASSERT_EQ(line.back(), '\n');
  // The first newline is also the last byte, so the one in the target went out in another form.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  const auto object = nlohmann::json::parse(line);
  EXPECT_EQ(object["type"], "request");
  EXPECT_EQ(object["time"], "2027-01-02T21:25:37.123Z");
  // Bytes that are not UTF-8 are given as they are, in base64 ("/a\"\n\xff").
  EXPECT_EQ(object["target"], nlohmann::json({{"bytes", "L2EiCv8="}}));
  EXPECT_EQ(object["status"], 200);
  EXPECT_EQ(object["bytes"], 130);
  EXPECT_DOUBLE_EQ(object["duration_ms"].get<double>(), 0.215);
  EXPECT_EQ(object["release"], "9aed64f1cfd7");
}

}  // namespace
}  // namespace voradial
