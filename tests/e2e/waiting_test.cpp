// The program asleep at each of its waits: after a long quiet wait a key is still taken,
// a resize draws the screen again, and Esc alone in the search field still counts as Esc
// once its time is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

const std::string kDirectory = DirectoryLines({"#201 Area", "*Town", "  242", "*Village", "  300"});
constexpr char kMore[] = "<<< Press Any Key For More >>>";

// How long the program is left alone at a wait: longer than any wait of its own ever was.
constexpr auto kIdle = 400ms;

std::string ManyCities() {
  std::string bytes = DirectoryLines({"#201 Area"});
  for (int city = 1; city <= 30; ++city) bytes += DirectoryLines({"*City " + std::to_string(city)});
  return bytes;
}

struct WaitCase {
  const char* name;
  std::string directory;                                // empty: no directory file at all
  std::string keys;                                     // typed at the menu to reach the wait
  std::function<bool(const TerminalSession&)> at_wait;  // the whole screen of the wait
  std::string key;                                      // the key that ends the wait
  std::function<bool(const TerminalSession&)> after;    // what the key leads to
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) { return out << c.name; }

bool MenuShown(const TerminalSession& s) {
  return s.RowText(2, true) == kTitle && s.TextAt(7, 10, 15) == kChoicePrompt &&
         s.CursorRow() == 7 && s.CursorColumn() == 25 && s.CursorVisible();
}

bool Exited(const TerminalSession& s, int status) {
  return !s.Running() && s.ExitStatus() == status;
}

const WaitCase kWaits[] = {
    {"Menu", kDirectory, "", [](const TerminalSession& s) { return MenuShown(s); }, "3\r",
     [](const TerminalSession& s) {
       return Exited(s, 0) && s.RowText(7, true) == "         Your Choice  ? 3";
     }},
    {"EntryField", kDirectory, "1\r",
     [](const TerminalSession& s) {
       return s.RowText(4, true) == "Enter area code and exchange to search for" &&
              s.TextAt(5, 1, 3) == "###";
     },
     "2", [](const TerminalSession& s) { return s.TextAt(5, 1, 3) == "2##"; }},
    {"ResultScreen", kDirectory, "1\r201\r242\r",
     [](const TerminalSession& s) {
       return s.RowText(8, true) == "Exchange city: Town" &&
              s.RowText(9, true) == "Area Code: 201 Area" &&
              s.RowText(10, true) == "You may reach this exchange through Telvora!";
     },
     "x", [](const TerminalSession& s) { return MenuShown(s); }},
    {"ListingPause", ManyCities(), "2\r",
     [](const TerminalSession& s) {
       return s.RowText(23, true) == kMore && s.RowText(22, true) == "City 24" &&
              s.RowText(1, true) == "City 3";
     },
     " ",
     [](const TerminalSession& s) {
       return s.RowText(23, true) == " 30  Cities Currently Reachable";
     }},
    {"ReportKeyWait", "", "2\r",
     [](const TerminalSession& s) {
       return IsReportRow(s.RowText(9, true), "File not found") &&
              s.RowText(11, true) == kHitAnyKey && s.RowText(2, true) == kTitle;
     },
     "x", [](const TerminalSession& s) { return Exited(s, 255); }},
    {"BreakKeyWait", kDirectory, "12\x03",
     [](const TerminalSession& s) {
       return s.RowText(7, true) == "         Your Choice  ? 12*Break*" &&
              s.RowText(8, true) == kHitAnyKey && s.RowText(2, true) == kTitle;
     },
     "x", [](const TerminalSession& s) { return Exited(s, 0); }},
};

class Waiting : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waiting, AfterALongQuietWaitAResizeRedrawsAndAKeyIsTaken) {
  const WaitCase& c = GetParam();
  ScratchDirectory directory;
  if (!c.directory.empty()) directory.Write("voradial.dat", c.directory);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  session.Type(c.keys);
  ASSERT_TRUE(session.WaitFor([&] { return c.at_wait(session); })) << session.Dump();
  // Asleep: nothing is written while nobody acts.
  ASSERT_TRUE(session.Quiet(kIdle)) << session.Dump();
  // Smaller, then back: what the smaller terminal lost is drawn again.
  session.Resize(12, 50);
  ASSERT_TRUE(session.Quiet(50ms));
  session.Resize(25, 80);
  ASSERT_TRUE(session.WaitFor([&] { return c.at_wait(session); })) << session.Dump();
  ASSERT_TRUE(session.Quiet(kIdle)) << session.Dump();
  session.Type(c.key);
  ASSERT_TRUE(session.WaitFor([&] { return c.after(session); })) << session.Dump();
}

INSTANTIATE_TEST_SUITE_P(Waits, Waiting, ::testing::ValuesIn(kWaits),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WaitingEsc, AloneInTheSearchFieldAfterAQuietWaitGoesBackToTheMenu) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  session.Type("1\r20");
  ASSERT_TRUE(session.WaitForText(5, 1, "20#")) << session.Dump();
  ASSERT_TRUE(session.Quiet(kIdle));
  // Esc alone: no further byte comes, so it is taken as Esc once its time is up.
  session.Type("\x1b");
  ASSERT_TRUE(session.WaitFor([&] { return MenuShown(session); })) << session.Dump();
  // A whole key sequence typed at once stays one key: Left, which the field ignores.
  session.Type("1\r");
  ASSERT_TRUE(session.WaitForText(5, 1, "###")) << session.Dump();
  session.Type("2\x1b[D3");
  ASSERT_TRUE(session.WaitForText(5, 1, "23#")) << session.Dump();
}

}  // namespace
}  // namespace voradial::e2e
