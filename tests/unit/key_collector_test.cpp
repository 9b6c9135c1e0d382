// The key collector: keys made from bytes as they arrive, and the time rule that takes
// a key sequence cut short as it stands once no further byte has come for a while.
#include "platform/key_collector.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace voradial {
namespace {

using namespace std::chrono_literals;
using TimePoint = KeyCollector::TimePoint;

// Times are handed to the collector, so the cases run without sleeping; a step's time counts from
// here.
const TimePoint kStart = TimePoint{} + 1000s;

Key Char(int code) { return CharacterKey(static_cast<std::uint8_t>(code)); }
Key Scan(int code) { return ScanKey(static_cast<std::uint8_t>(code)); }

// One step of a case: bytes arriving at a time (none: only a look at the keys).
struct Step {
  std::chrono::milliseconds at;
  std::string bytes;
  std::vector<Key> keys;  // the keys taken at that time
};

struct CollectCase {
  const char* name;
  std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const CollectCase& c) { return out << c.name; }

class KeyCollectorTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(KeyCollectorTest, TakesKeysAsTheyArriveAndEscAfterItsTime) {
  KeyCollector collector(true);
  for (const Step& step : GetParam().steps) {
    // Add also runs for steps without bytes. That must not restart the waiting time: in
    // EscAloneWaitsItsTime the empty add at 29 ms still leaves Esc due at 30 ms.
    collector.Add(step.bytes, kStart + step.at);
    // A fresh queue for each step, so that it holds just the keys released at that time.
    std::deque<Key> keys;
    collector.TakeKeys(keys, kStart + step.at);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), step.keys)
        << "at " << step.at.count() << " ms";
  }
}

// The waiting time is 30 ms and counts from the last byte, the limit included: with bytes at 0 and
// 20 ms nothing comes at 49 ms and both keys come at 50 ms. Input that is already whole, such as
// Esc and x together, does not wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCollectorTest,
    ::testing::Values(
        CollectCase{"LettersAtOnce", {{0ms, "ab", {Char('a'), Char('b')}}}},
        CollectCase{"EscAloneWaitsItsTime",
                    {{0ms, "\x1b", {}},
                     {29ms, "", {}},
                     {30ms, "", {Char(control::kEscape)}},
                     {31ms, "", {}}}},
        CollectCase{"EscAloneTakenLongAfter",
                    {{0ms, "\x1b", {}}, {60000ms, "", {Char(control::kEscape)}}}},
        CollectCase{"SequenceInTwoPieces", {{0ms, "\x1b", {}}, {20ms, "[A", {Scan(scan::kUp)}}}},
        CollectCase{"EachByteStartsTheTimeAgain",
                    {{0ms, "\x1b", {}},
                     {20ms, "[", {}},
                     {49ms, "", {}},
                     {50ms, "", {Char(control::kEscape), Char('[')}}}},
        CollectCase{
            "EscThenLetterAfterTheTime",
            {{0ms, "\x1b", {}}, {30ms, "", {Char(control::kEscape)}}, {40ms, "x", {Char('x')}}}},
        CollectCase{"EscAfterKeysWaitsAlone",
                    {{0ms, "a\x1b", {Char('a')}}, {30ms, "", {Char(control::kEscape)}}}},
        CollectCase{"AltLetterAtOnce", {{0ms, "\x1bx", {Scan(scan::kAltX)}}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(KeyCollectorDue, NamesTheTimeOfASequenceCutShortOnly) {
  KeyCollector collector(true);
  EXPECT_FALSE(collector.Due().has_value());
  collector.Add("a", kStart);
  std::deque<Key> keys;
  collector.TakeKeys(keys, kStart);
  EXPECT_FALSE(collector.Due().has_value()) << "a whole key leaves nothing due";
  collector.Add("\x1b", kStart + 5ms);
  ASSERT_TRUE(collector.Due().has_value());
  EXPECT_EQ(*collector.Due(), kStart + 5ms + kKeySequenceTimeout);
  // The second byte moves the due time from 5 ms to 12 ms plus the timeout, since the sequence is
  // still incomplete.
  collector.Add("[", kStart + 12ms);
  EXPECT_EQ(*collector.Due(), kStart + 12ms + kKeySequenceTimeout);
  // Taking the keys at exactly the due time resolves the sequence, so nothing stays due.
  collector.TakeKeys(keys, *collector.Due());
  EXPECT_FALSE(collector.Due().has_value());
}

TEST(KeyCollectorClear, DropsASequenceCutShort) {
  KeyCollector collector(true);
  collector.Add("\x1b[", kStart);
  collector.Clear();
  EXPECT_FALSE(collector.Due().has_value());
  std::deque<Key> keys;
  // One second is well past the timeout, so a leftover Esc and '[' would come out here.
  collector.TakeKeys(keys, kStart + 1s);
  EXPECT_TRUE(keys.empty());
  // After Clear the collector goes on taking keys as before.
  collector.Add("b", kStart + 2s);
  collector.TakeKeys(keys, kStart + 2s);
  EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), std::vector<Key>{Char('b')});
}

}  // namespace
}  // namespace voradial
