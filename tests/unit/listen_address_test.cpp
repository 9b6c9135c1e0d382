/*
 * Checks, from a table of texts, how a listen address is split into host and port or refused, and
 * then how one is shown as text. A refused text has an empty expected address, so one test body
 * covers both outcomes.
 */
#include "service/listen_address.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace voradial {
namespace {

struct AddressCase {
  const char* text;
  std::optional<std::pair<std::string, int>> address;  // host and port; none: refused
};

class ListenAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ListenAddressTest, ReadsWhatServeTakes) {
  const AddressCase& c = GetParam();
  const std::optional<ListenAddress> got = ParseListenAddress(c.text);
  ASSERT_EQ(got.has_value(), c.address.has_value()) << c.text;
  // Both sides are empty here for a refused text, and reading through either would be undefined.
  if (!got) return;
  EXPECT_EQ(got->host, c.address->first);
  EXPECT_EQ(got->port, c.address->second);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ListenAddressTest,
    ::testing::Values(
        AddressCase{"127.0.0.1:8080", {{"127.0.0.1", 8080}}},
        AddressCase{"[::1]:8081", {{"::1", 8081}}}, AddressCase{"[::1]", {{"::1", 8080}}},
        AddressCase{":8080", {{"", 8080}}},  // every interface, only so
        AddressCase{"9000", {{"127.0.0.1", 9000}}}, AddressCase{"127.0.0.1", {{"127.0.0.1", 8080}}},
        AddressCase{"::1", {{"::1", 8080}}}, AddressCase{"127.0.0.1:0", {{"127.0.0.1", 0}}},
        AddressCase{"localhost:8080", std::nullopt},  // no name looked up
        AddressCase{"127.0.0.1:65536", std::nullopt}, AddressCase{"127.0.0.1:", std::nullopt},
        AddressCase{"[::1", std::nullopt}, AddressCase{"[::1]x", std::nullopt},
        AddressCase{"", std::nullopt}));

TEST(ListenAddressTest, ShowsIpv6InBrackets) {
  EXPECT_EQ(ShowListenAddress({"::1", 80}), "[::1]:80");
  EXPECT_EQ(ShowListenAddress({"127.0.0.1", 8080}), "127.0.0.1:8080");
}

}  // namespace
}  // namespace voradial
