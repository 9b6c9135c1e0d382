// What a locale's name tells of whether the terminal's bytes are UTF-8.
#include "platform/locale_name.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace voradial {
namespace {

// An empty utf8 is an answer of its own, neither true nor false: the name says nothing of the
// codeset, as in "en_US", or in "en_US." with nothing behind the point.
struct NameCase {
  const char* name;
  std::optional<bool> utf8;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << (*c.name == '\0' ? "an empty name" : c.name);
}

class LocaleName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LocaleName, TellsTheCodesetWhereTheNameHasOne) {
  EXPECT_EQ(LocaleNameIsUtf8(GetParam().name), GetParam().utf8) << GetParam().name;
}

// Neither case nor the mark between UTF and 8 counts, and "@euro" is no part of the codeset. "C",
// "POSIX" and the empty name must give false although they name no codeset.
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleName,
    ::testing::Values(NameCase{"C", false}, NameCase{"POSIX", false}, NameCase{"", false},
                      NameCase{"C.UTF-8", true}, NameCase{"C.utf8", true},
                      NameCase{"en_US.UTF-8", true}, NameCase{"de_DE.utf8@euro", true},
                      NameCase{"ja_JP.UTF_8", true}, NameCase{"en_US.ISO-8859-1", false},
                      NameCase{"ru_RU.KOI8-R", false}, NameCase{"en_US.UTF-16", false},
                      NameCase{"en_US.utf", false}, NameCase{"en_US", std::nullopt},
                      NameCase{"de_DE@euro", std::nullopt}, NameCase{"en_US.", std::nullopt},
                      NameCase{".UTF-8", true}));

}  // namespace
}  // namespace voradial
