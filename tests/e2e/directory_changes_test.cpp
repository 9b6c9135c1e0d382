// The directory file changed by another program while the listing waits at a pause with
// it open: the program shows what a reader of 512-byte blocks shows, the rest of the block
// it holds as it was and everything after that block as the file is now.
#include <gtest/gtest.h>

#include <cstdio>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

const std::string kMore = "<<< Press Any Key For More >>>";

// The name of city line `number`; with its "*" and CR LF a line is 16 bytes, so 32 lines
// fill a 512-byte block.
std::string CityName(const char* version, int number) {
  char name[32];  // room for any number; the names used have four digits
  std::snprintf(name, sizeof name, "%s city %04d", version, number);
  return name;
}

std::string CityLines(const char* version, int first, int last) {
  std::string bytes;
  for (int number = first; number <= last; ++number)
    bytes += "*" + CityName(version, number) + "\r\n";
  return bytes;
}

std::string Total(int count) {
  return " " + std::to_string(count) + "  Cities Currently Reachable";
}

class DirectoryChanges : public ::testing::Test {
 protected:
  // Starts the listing of `before` and waits at its first pause, after 24 names.
  std::unique_ptr<TerminalSession> ListingAtFirstPause(const std::string& before) {
    EXPECT_EQ(CityLines("old", 1, 32).size(), 512u);
    directory_.Write("voradial.dat", before);
    auto session = std::make_unique<TerminalSession>(ProgramIn(directory_.Path()));
    EXPECT_TRUE(WaitForMenu(*session)) << session->Dump();
    session->Type("2\r");
    EXPECT_TRUE(ShowsRows(*session, {{22, CityName("old", 24)}, {23, kMore}}));
    return session;
  }
  // Rewrites the file in place: the same file, truncated and written anew.
  void Rewrite(const std::string& after) { directory_.Write("voradial.dat", after); }

  ScratchDirectory directory_;
};

TEST_F(DirectoryChanges, RewrittenDuringAPause) {
  auto session = ListingAtFirstPause(CityLines("old", 1, 100));
  Rewrite(CityLines("new", 1, 100));
  session->Type(" ");
  // Rows 1 to 22 hold names 27 to 48: up to 32 from the block held at the pause.
  Rows page{{23, kMore}};
  for (int row = 1; row <= 22; ++row) {
    const int number = row + 26;
    page[row] = CityName(number <= 32 ? "old" : "new", number);
  }
  ASSERT_TRUE(ShowsRows(*session, page));
}

TEST_F(DirectoryChanges, TruncatedDuringAPause) {
  auto session = ListingAtFirstPause(CityLines("old", 1, 100));
  Rewrite(CityLines("new", 1, 40));
  session->Type(" ");
  Rows page{{23, Total(40)}};
  for (int row = 7; row <= 22; ++row) {
    const int number = row + 18;  // names 25 to 40
    page[row] = CityName(number <= 32 ? "old" : "new", number);
  }
  ASSERT_TRUE(ShowsRows(*session, page));
}

TEST_F(DirectoryChanges, TruncatedWithinTheHeldBlock) {
  auto session = ListingAtFirstPause(CityLines("old", 1, 100));
  Rewrite(CityLines("new", 1, 10));
  session->Type(" ");
  Rows page{{23, Total(32)}};
  for (int row = 15; row <= 22; ++row) page[row] = CityName("old", row + 10);
  ASSERT_TRUE(ShowsRows(*session, page));
}

TEST_F(DirectoryChanges, ExtendedDuringAPause) {
  auto session = ListingAtFirstPause(CityLines("old", 1, 30));
  Rewrite(CityLines("old", 1, 30) + CityLines("new", 31, 40));
  session->Type(" ");
  Rows page{{23, Total(40)}};
  for (int row = 7; row <= 22; ++row) {
    const int number = row + 18;
    page[row] = CityName(number <= 30 ? "old" : "new", number);
  }
  ASSERT_TRUE(ShowsRows(*session, page));
}

// A pause right at the end of a block: the next block is read afresh.
TEST_F(DirectoryChanges, PauseAtABlockEnd) {
  const std::string header = "#201 " + std::string(121, 'h') + "\r\n";  // 128 bytes
  const std::string before = header + CityLines("old", 1, 24) + CityLines("old", 25, 60);
  ASSERT_EQ(header.size() + CityLines("old", 1, 24).size(), 512u);
  auto session = ListingAtFirstPause(before);
  Rewrite(header + CityLines("old", 1, 24) + CityLines("new", 25, 60));
  session->Type(" ");
  Rows page{{23, kMore}};
  for (int row = 1; row <= 22; ++row) page[row] = CityName("new", row + 26);
  ASSERT_TRUE(ShowsRows(*session, page));
}

}  // namespace
}  // namespace voradial::e2e
